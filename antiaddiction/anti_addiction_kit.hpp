#pragma once
// The kit's host API and its vocabulary: user types, play and payment
// restriction types and callback codes. The host calls init once, then
// login; every quit the kit asks for reaches the host's onQuitGameProcess.
#include <cstdint>
#include <string>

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
};

}  // namespace vxaddiction
