#pragma once
// The kit's host API and its vocabulary: user types, play and payment
// restriction types and callback codes. The host calls init once, then
// login; every quit the kit asks for reaches the host's onQuitGameProcess.
#include <cstdint>
#include <memory>
#include <string>

#include "plugin/names.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

class ISrvLoginListener;
class ISrvCheckPayListener;
class UserData;

class AntiAddictionKit {
public:
    // What the host implements. Every quit button and every forced logout
    // ends in onQuitGameProcess; before quitting, the host saves what the
    // player has.
    class IAntiAddictionCallback {
    public:
        virtual ~IAntiAddictionCallback() = default;
        virtual void onAntiAddictionResult(int resultCode, const std::string& msg) = 0;
        virtual void onQuitGameProcess() = 0;
    };

    static constexpr std::int32_t USER_TYPE_UNKNOWN = 0;
    static constexpr std::int32_t USER_TYPE_CHILD = 1;
    static constexpr std::int32_t USER_TYPE_TEEN = 2;
    static constexpr std::int32_t USER_TYPE_YOUNG = 3;
    static constexpr std::int32_t USER_TYPE_ADULT = 4;

    static constexpr std::int32_t USER_RESTRICT_TYPE_NO_LIMIT = 0;
    static constexpr std::int32_t USER_RESTRICT_TYPE_DENY = 1;
    static constexpr std::int32_t USER_RESTRICT_TYPE_LIMIT = 2;

    static constexpr std::int32_t PAYMENT_RESTRICT_TYPE_NO_LIMIT = 0;
    static constexpr std::int32_t PAYMENT_RESTRICT_TYPE_SINGLE = 1;
    static constexpr std::int32_t PAYMENT_RESTRICT_TYPE_MONTH = 2;
    static constexpr std::int32_t PAYMENT_RESTRICT_TYPE_LIMIT = 3;

    static constexpr std::int32_t CALLBACK_CODE_LOGIN_SUCCESS = 500;
    static constexpr std::int32_t CALLBACK_CODE_SWITCH_ACCOUNT = 1000;
    static constexpr std::int32_t CALLBACK_CODE_TIME_LIMIT = 1030;
    static constexpr std::int32_t CALLBACK_CODE_USER_TYPE_CHANGED = 1500;
    static constexpr std::int32_t CALLBACK_CODE_AAK_WINDOW_SHOWN = 2000;
    static constexpr std::int32_t CALLBACK_CODE_AAK_WINDOW_DISMISS = 2500;

    static constexpr const char* DEBUG_LOG_TAG = "AntiAddictionKit";

    // The kit's API for the host, all on the main thread. The kit's state
    // belongs to the engine given (one kit per run).
    //
    // init: the bundle id on every call; the rest (the lifecycle forwarder,
    // the region check) once. A null callback drops every quit request.
    static void init(eng::Engine& engine, const std::string& bundleId,
                     std::shared_ptr<IAntiAddictionCallback> protectCallBack);
    // The result reaches the host through loginListener->onResponse only.
    static void login(eng::Engine& engine, std::shared_ptr<ISrvLoginListener> loginListener);
    // Forgets every stored user and the one in memory.
    static void DeleteData(eng::Engine& engine);
    static void checkPayLimit(eng::Engine& engine, int num, std::shared_ptr<ISrvCheckPayListener> listener);
    static UserData* getCurrentUser(eng::Engine& engine);
    static void setForeign(eng::Engine& engine, bool isForeign);
    static void onResume(eng::Engine& engine);
    static void onPause(eng::Engine& engine);
    static bool isinitialized(eng::Engine& engine);
};

// The device's region code through the kit's region plugin; "" when the
// plugin is missing or fails (which counts as overseas).
class RegionDection {
public:
    static constexpr const char* kPluginClass = plugin::region::kClass;
    static constexpr const char* kPlayerClass = plugin::player::kClass;
    static std::string GetCurrentLocale(eng::Engine& engine);
};

}  // namespace vxaddiction
