#pragma once
// The kit's own canvas, "AAKCanvas", drawn above the game and kept across
// scene loads: a dimming shadow behind open dialogs, the wait layer of a
// server request, the dialog, alert and toast layers, the remaining-time
// tip bubble and the countdown label. Made on demand from the template
// "AAKCanvas" (aak_canvas_template.hpp); destroyed after an adult's login
// and made again when next needed.
#include <functional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Engine;
class Text;
}  // namespace eng

namespace vxaddiction {

class BaseDialog;
class PopCountTimeTipView;

class AAKRoot : public eng::Component {
public:
    static constexpr const char* kTemplate = "AAKCanvas";
    // Above every canvas of the game.
    static constexpr int kSortOrder = 30000;

    eng::Ref<eng::Object> m_ShadowLayer;
    eng::Ref<eng::Object> m_ProgressWaitLayer;
    eng::Ref<eng::Object> m_LayerDialogView;
    eng::Ref<eng::Object> m_LayerAlertView;
    eng::Ref<eng::Object> m_LayerToastView;
    std::string m_LimitTipDialogTemplate;
    std::string m_RealNameDialogTemplate;
    std::string m_AlertDialogTemplate;
    std::string m_ToastViewTemplate;
    eng::Ref<PopCountTimeTipView> m_PopCountTimeTipView;
    eng::Ref<eng::Text> m_LabelCountDown;

    // The live canvas root, made on demand.
    static AAKRoot* GetInstance(eng::Engine& engine);
    // The live one, or null; never makes one.
    static AAKRoot* Live(eng::Engine& engine);

    eng::Object* LayerDialogView() const { return m_LayerDialogView.get(); }
    const std::string& LimitTipDialogTemplate() const { return m_LimitTipDialogTemplate; }
    const std::string& RealNameDialogTemplate() const { return m_RealNameDialogTemplate; }

    void showProgressLayer(bool b);
    // The shadow is on exactly while an active, not dismissing dialog stands
    // in the dialog layer; alerts and toasts never count.
    void UpdateLayers();
    void showToastView(const std::string& text);
    static void showToast(eng::Engine& engine, const std::string& text);
    void showAlertDialog(const std::string& title, const std::string& message, const std::string& bt1,
                         const std::string& bt2, std::function<void()> onPositiveClicked,
                         std::function<void()> onNegativeClicked);
    void updatePopupTip(const std::string& v, const std::string& showDesc);
    void popupTipAnimate();
    void dismissCountTimePop();
    // The countdown label: hidden for n <= 0, else minutes above 120 s, seconds below.
    static void updateCountDownTips(eng::Engine& engine, int secondsLeft);
    void ShadowOn();
    void ShadowOff();
    void AddView(BaseDialog* dialog);
    void ByeBye();
    // Destroys the canvas once no toast is left on it (a success toast is
    // read to its end); until then only the toasts show.
    void ByeByeAfterToasts();

private:
    void on_create() override;
    eng::Routine bye_after_toasts();
    bool m_leaving = false;  // only finishing its toasts before it goes
};

// The countdown label's text for n > 0.
std::string count_down_text(int secondsLeft);

}  // namespace vxaddiction
