#pragma once
// The kit's users in its store: the last token under "aak.userToken" and
// each record under "aak.user." + token.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "antiaddiction/user_data.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

class UserService {
public:
    static constexpr const char* USER_PREFIX = "AAKUser";
    static constexpr const char* kTokenKey = "aak.userToken";
    static constexpr const char* kUserKeyPrefix = "aak.user.";

    // Not empty and exactly 32 UTF-16 units.
    static bool validateToken(std::string_view token);
    static std::string getLastestToken(eng::Engine& engine);
    static void setCurrentToken(eng::Engine& engine, std::string_view token);
    static std::optional<UserData> getUserData(eng::Engine& engine, std::string_view userId);
    // Stamps saveTimeStamp with the device clock and stores the record;
    // nothing for a record without a token.
    static void saveUser(eng::Engine& engine, UserData* user);
    static std::int32_t getUserTypeByAge(std::int32_t age);
    static void clearLocalUsers(eng::Engine& engine);
};

}  // namespace vxaddiction
