#pragma once
// The kit's login state machine and the current user. One per kit
// (KitContext); AntiAddictionCore::getInstance(engine) reaches it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "antiaddiction/anti_addiction_kit.hpp"
#include "antiaddiction/user_data.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

class ISrvLoginListener;
class ISrvCheckPayListener;
class LoginResponseData;

class AntiAddictionCore {
public:
    using Callback = std::shared_ptr<AntiAddictionKit::IAntiAddictionCallback>;

    explicit AntiAddictionCore(eng::Engine& engine) : m_engine(engine) {}
    static AntiAddictionCore& getInstance(eng::Engine& engine);

    std::optional<UserData> currentUser;
    Callback protectCallBack;
    bool inited = false;
    bool isForeign = false;
    std::int64_t m_SrvTime = 0;

    void init(Callback callback);
    void login(std::shared_ptr<ISrvLoginListener> loginListener);
    void firstRegister(std::shared_ptr<ISrvLoginListener> loginListener);
    void logout();
    void setForeign(bool foreign);
    bool isChineseUser() const;
    void syncServerTime(std::int64_t srvTime);
    std::int64_t getServerTime();
    void resetUserInfo(const std::string& userToken, int accountType, int age);
    void setUser(const std::string& userToken, int userType);
    void saveUserInfo();
    UserData* getCurrentUser() { return currentUser ? &*currentUser : nullptr; }
    const std::string& getBundleID() const;
    void showLoginMessage(int accountType, int age, int restrictType);
    void startCountDown(int restrictType);
    void checkPayLimit(int num, std::shared_ptr<ISrvCheckPayListener> listener);
    void handleExit();
    void handleMessage(int type, const std::string& msg);
    void setAntiAddictionCallback(Callback callback) { protectCallBack = std::move(callback); }

    // Forgets the user held in memory without saving it.
    void forgetUser() { currentUser.reset(); }
    // The host's onQuitGameProcess, when there is a host callback.
    void requestQuit();

private:
    void onServerLogin(const std::shared_ptr<ISrvLoginListener>& loginListener, const std::string& recordToken,
                       std::shared_ptr<LoginResponseData> data);
    eng::Engine& m_engine;
    int m_refusedTypeAnswers = 0;  // login answers in a row whose account type was refused
};

}  // namespace vxaddiction
