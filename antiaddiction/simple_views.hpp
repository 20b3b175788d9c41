#pragma once
// The kit's small views: the two-button alert, the toast and the
// remaining-time tip bubble.
#include <functional>
#include <string>

#include "antiaddiction/base_dialog.hpp"

namespace eng {
class Button;
class CanvasGroup;
class Text;
}  // namespace eng

namespace vxaddiction {

class AlertDialog : public BaseDialog {
public:
    eng::Ref<eng::Text> tv_title, tv_message;
    eng::Ref<eng::Button> bt_confirm, bt_cancel;
    std::string m_title, m_message, m_bt1, m_bt2;
    std::function<void()> m_onPositiveClicked, m_onNegativeClicked;

    // No negative action: the cancel button is hidden. bt2 is only kept:
    // the cancel button keeps its own label.
    void setup(const std::string& title, const std::string& message, const std::string& bt1, const std::string& bt2,
               std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked);

private:
    void on_dialog_created() override;
};

// A short notice: 0.2 s in, 3.6 s of real time, 0.2 s out. Toasts stack:
// a new one goes on top of those still showing.
class ToastView : public BaseDialog {
public:
    static constexpr float kShowSeconds = 3.6f;
    eng::Ref<eng::Text> tv_title;
    std::string m_title;

    void setup(const std::string& title);
    void show() override;

private:
    void on_dialog_created() override;
};

class PopCountTimeTipView : public eng::Component {
public:
    static constexpr float kShowSeconds = 10.0f;
    eng::Ref<eng::Text> m_title;
    TweenRunner m_TweenRunner;

    eng::CanvasGroup* CanvasGroup();
    // The label reads v + " : " + showDesc.
    void updatePopupTip(const std::string& v, const std::string& showDesc);
    // Fades in, stays 10 s, fades out (the object stays active at alpha 0).
    void popupTipAnimate();
    bool isShowing() const { return object().active_self(); }

private:
    void on_create() override;
    void on_destroy() override { m_TweenRunner.StopTween(); }
    void Fade(float to, std::function<void()> onComplete);
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
};

}  // namespace vxaddiction
