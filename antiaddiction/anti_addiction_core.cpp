#include "antiaddiction/anti_addiction_core.hpp"

#include "antiaddiction/java_shims.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/user_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

AntiAddictionCore& AntiAddictionCore::getInstance(eng::Engine& engine) { return KitContext::of(engine).core; }

const std::string& AntiAddictionCore::getBundleID() const { return CommonConfig::getInstance(m_engine).bundleId; }

void AntiAddictionCore::requestQuit() {
    if (protectCallBack) protectCallBack->onQuitGameProcess();
}

void AntiAddictionCore::handleExit() { requestQuit(); }

void AntiAddictionCore::handleMessage(int type, const std::string& msg) {
    if (type == AntiAddictionKit::CALLBACK_CODE_LOGIN_SUCCESS && protectCallBack)
        protectCallBack->onAntiAddictionResult(AntiAddictionKit::CALLBACK_CODE_LOGIN_SUCCESS, msg);
}

void AntiAddictionCore::syncServerTime(std::int64_t srvTime) {
    if (srvTime > 0) {
        m_SrvTime = srvTime;
        return;
    }
    m_SrvTime = JavaDate::GetJavaTimeStampMilliSeconds(m_engine.clock(), JavaDate::Now(m_engine.clock())) / 1000;
}

std::int64_t AntiAddictionCore::getServerTime() {
    if (m_SrvTime > 0) return m_SrvTime;
    syncServerTime(0);
    return m_SrvTime;
}

void AntiAddictionCore::setUser(const std::string& userToken, int userType) {
    if (UserService::validateToken(userToken) && userType >= 0 && userType <= 4) {
        if (currentUser) {
            currentUser->accountType = userType;
            return;
        }
        UserData user = UserService::getUserData(m_engine, userToken).value_or(UserData(userToken));
        user.accountType = userType;
        currentUser = std::move(user);
        return;
    }
    eng::log_warning("AntiAddictionKit用户类型非法");
    currentUser.reset();
}

void AntiAddictionCore::resetUserInfo(const std::string& userToken, int accountType, int age) {
    if (currentUser) {
        currentUser->token = userToken;
        currentUser->age = age;
        currentUser->accountType = accountType;
    } else {
        setUser(userToken, accountType);
        if (currentUser) currentUser->age = age;
    }
    if (currentUser) saveUserInfo();
}

void AntiAddictionCore::saveUserInfo() {
    if (!currentUser) return;
    UserService::setCurrentToken(m_engine, currentUser->token);
    UserService::saveUser(m_engine, &*currentUser);
}

}  // namespace vxaddiction
