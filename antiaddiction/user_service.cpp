/*
 * Keeps player records and the last token in SharedPreferences, one record per token under a
 * prefixed key. Writers set the value and then call Save; reading a record hands its text to
 * UserData for parsing.
 */
#include "antiaddiction/user_service.hpp"

#include "antiaddiction/java_shims.hpp"
#include "antiaddiction/shared_preferences.hpp"
#include "engine/core/engine.hpp"
#include "engine/util/codec.hpp"

namespace vxaddiction {

bool UserService::validateToken(std::string_view token) {
    return !token.empty() && eng::utf16_length(token) == 32;
}

std::string UserService::getLastestToken(eng::Engine& engine) {
    return SharedPreferences::GetString(engine, kTokenKey, "");
}

void UserService::setCurrentToken(eng::Engine& engine, std::string_view token) {
    SharedPreferences::SetString(engine, kTokenKey, token);
    SharedPreferences::Save(engine);
}

std::optional<UserData> UserService::getUserData(eng::Engine& engine, std::string_view userId) {
    if (userId.empty()) return std::nullopt;
    const std::string json = SharedPreferences::GetString(engine, std::string(kUserKeyPrefix) + std::string(userId), "");
    // A missing key comes back as the empty default and stops here, without the parse error that
    // empty text would log.
    if (json.empty()) return std::nullopt;
    return UserData::getUserFromJson(json);
}

void UserService::saveUser(eng::Engine& engine, UserData* user) {
    if (!user || user->token.empty()) return;
    // Stamped before toJsonString runs so the stored text carries the new time; the caller's
    // record changes too.
    user->saveTimeStamp = JavaDate::GetSystemCurrentTimeMillis(engine.clock());
    SharedPreferences::SetString(engine, kUserKeyPrefix + user->token, user->toJsonString());
    SharedPreferences::Save(engine);
}

std::int32_t UserService::getUserTypeByAge(std::int32_t age) {
    // Tested first because 0 is also below 8. The upper bounds are exclusive: 7 gives 1, 8 gives
    // 2, 16 gives 3 and 18 gives 4.
    if (age == 0) return 0;
    if (age < 8) return 1;
    if (age < 16) return 2;
    if (age < 18) return 3;
    return 4;
}

void UserService::clearLocalUsers(eng::Engine& engine) { SharedPreferences::DeleteAll(engine); }

}  // namespace vxaddiction
