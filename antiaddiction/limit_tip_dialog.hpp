#pragma once
// The kit's notice: a plain message, the registration prompt, the play-time
// notice, the payment notice or the login retry. At most one is open: while
// a registration prompt, play-time notice or retry notice is open, every
// other notice request is ignored; a plain or payment notice gives way to
// the next one.
#include <functional>
#include <memory>
#include <string>

#include "antiaddiction/base_dialog.hpp"

namespace eng {
class Button;
class Engine;
class Text;
}  // namespace eng

namespace vxaddiction {

class RegisterResponseData;

class LimitTipDialog : public BaseDialog {
public:
    enum class e_DialogType { DEFAULT = 0, REAL_NAME_REGISTER = 1, TIME_LIMIT = 2, PAYMENT_LIMIT = 3, LOGIN_RETRY = 4 };

    class IOnLimitDialogListener {
    public:
        virtual ~IOnLimitDialogListener() = default;
        virtual void onPositiveButtonClicked() = 0;
        virtual void onNegativeButtonClicked() = 0;
    };
    class OnLimitDialogListener : public IOnLimitDialogListener {
    public:
        OnLimitDialogListener(std::function<void()> positive, std::function<void()> negative)
            : m_positive(std::move(positive)), m_negative(std::move(negative)) {}
        void onPositiveButtonClicked() override {
            if (m_positive) m_positive();
        }
        void onNegativeButtonClicked() override {
            if (m_negative) m_negative();
        }
        bool hasNegative() const { return static_cast<bool>(m_negative); }

    private:
        std::function<void()> m_positive, m_negative;
    };
    using Listener = std::shared_ptr<IOnLimitDialogListener>;

    eng::Ref<eng::Button> bt_tip_confirm, bt_tip_quit;
    eng::Ref<eng::Text> tv_content, tv_title, tv_real_tip;
    eng::Ref<eng::Object> ll_bubble_popup, ll_auth_switch, ll_auth_tip;
    std::string title, content;
    int restrictType = 0;
    e_DialogType dialogType = e_DialogType::DEFAULT;
    Listener onResultListener;
    bool forceQuitOnDismiss = false;

    static void showLimitTipDialog(eng::Engine& engine, e_DialogType state, int restrictType, const std::string& title,
                                   const std::string& desc, Listener onResultListener);
    static void forceClose(eng::Engine& engine);
    // The notice open now, or null.
    static LimitTipDialog* current(eng::Engine& engine);

    void Setup(e_DialogType state, int restrictType, const std::string& title, const std::string& desc,
               Listener listener);
    void onCreate();
    void setupByRestrictType();
    void onComfirm_Clicked();
    void onQuit_Clicked();
    void onSwitchAccount_Clicked();
    bool isForceShow() const { return dialogType != e_DialogType::DEFAULT && dialogType != e_DialogType::PAYMENT_LIMIT; }
    static void checkAAKCanvas(eng::Engine& engine);
    static void showToast(eng::Engine& engine, const std::string& text);

    // The label of a user type on the success toasts ("" for no type).
    static std::string userTypeLabel(int accountType, int age);

private:
    void on_dialog_created() override;
    void onRegisterResult(bool isok, const std::shared_ptr<RegisterResponseData>& data);
    void onSwitchResult(bool isok, const std::shared_ptr<RegisterResponseData>& data);
    void layoutButtons();
};

}  // namespace vxaddiction
