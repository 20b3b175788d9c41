#pragma once
// The real-name form: the player's name and resident identity number,
// checked on the device, then sent for registration. The result goes to
// whoever opened it; only the newest form stays open. The two fields are
// emptied as soon as the form goes.
#include <functional>
#include <memory>
#include <string>

#include "antiaddiction/base_dialog.hpp"
#include "engine/core/clock.hpp"

namespace eng {
class Button;
class Engine;
class InputField;
class Text;
}  // namespace eng

namespace vxaddiction {

class RegisterResponseData;

class RealNameDialog : public BaseDialog {
public:
    enum class e_DialogStrictType { ForceRealName = 0, Cancelable = 1, NotCancelable = 2, ByApi = 3 };

    class IRealNameCallbackListener {
    public:
        virtual ~IRealNameCallbackListener() = default;
        virtual void OnCallback(bool isok, std::shared_ptr<RegisterResponseData> responseData) = 0;
    };
    class RealNameCallbackListener : public IRealNameCallbackListener {
    public:
        explicit RealNameCallbackListener(std::function<void(bool, std::shared_ptr<RegisterResponseData>)> fn)
            : m_fn(std::move(fn)) {}
        void OnCallback(bool isok, std::shared_ptr<RegisterResponseData> data) override {
            if (m_fn) m_fn(isok, std::move(data));
        }

    private:
        std::function<void(bool, std::shared_ptr<RegisterResponseData>)> m_fn;
    };
    class IBackPressListener {
    public:
        virtual ~IBackPressListener() = default;
        virtual void onBack() = 0;
    };
    class BackPressListener : public IBackPressListener {
    public:
        explicit BackPressListener(std::function<void()> onback) : m_fn(std::move(onback)) {}
        void onBack() override {
            if (m_fn) m_fn();
        }

    private:
        std::function<void()> m_fn;
    };

    static constexpr const char* kHint =
        "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》，游戏用户账号需要实名注册和登录，请登记实名认证信息。";

    eng::Ref<eng::Button> bt_sumbit, bt_close, bt_back;
    eng::Ref<eng::Text> tv_title, tv_tip;
    eng::Ref<eng::InputField> et_name, et_identify;
    eng::Ref<eng::Object> m_waitLayer;
    std::shared_ptr<IRealNameCallbackListener> onResultListener;
    std::shared_ptr<IBackPressListener> backPressListener;
    e_DialogStrictType strict = e_DialogStrictType::ForceRealName;

    static RealNameDialog* openRealNameDialog(eng::Engine& engine, e_DialogStrictType forceStrict,
                                              std::shared_ptr<IRealNameCallbackListener> onResultListener,
                                              std::shared_ptr<IBackPressListener> backPressListener = nullptr);
    static RealNameDialog* current(eng::Engine& engine);

    void setup(e_DialogStrictType strict, std::shared_ptr<IRealNameCallbackListener> listener,
               std::shared_ptr<IBackPressListener> backPressListener = nullptr);
    void SetWait(bool on);
    void onCreate();
    void onSubmit(const std::string& name, const std::string& identify);
    static void saveDialogReference(eng::Engine& engine, RealNameDialog* dialog);

    // Trimmed, longer than one character, only U+4E00 to U+9FA5 and "·".
    static bool isValidName(const std::string& name);

private:
    void on_dialog_created() override;
    void on_dismiss() override;
    void on_update(const eng::FrameTime&) override;
    void onClose();
    void onSubmitClicked();
    void onRegisterAnswer(const std::shared_ptr<RegisterResponseData>& data);
    void onRegisterFailure(const std::string& message);
    void callback(bool isok, std::shared_ptr<RegisterResponseData> data);
};

class UnitUtils {
public:
    // The resident identity number test: the pattern searched anywhere in
    // the upper-cased text, then the check character of its first 18.
    static bool checkIdentify(const std::string& identify);
    // Whole years from the birth date of an identity number to the device's
    // local date; -1 when the number does not pass checkIdentify or its date
    // is none or in the future.
    static int getAgetFromIdentify(const std::string& identify, const eng::Clock& clock);
    // Whole years from a birth date "YYYYMMDD" to a civil date; -1 for a text
    // that is no real date, or a date after `today`.
    static int getAgeByDate(const std::string& yyyymmdd, const eng::CivilTime& today);
};

}  // namespace vxaddiction
