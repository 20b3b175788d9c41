#include "antiaddiction/user_data.hpp"

#include "antiaddiction/java_shims.hpp"
#include "engine/core/clock.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

void UserData::updateTimestamp(const eng::Clock& clock) { lastLoginDay = TimeUtil::getMonthWeekCode(clock); }

std::string UserData::toJsonString() const {
    eng::Json j = eng::Json::object();
    j["token"] = token;
    j["accountType"] = accountType;
    j["onlineTime"] = onlineTime;
    j["payMonthNum"] = payMonthNum;
    j["saveTimeStamp"] = saveTimeStamp;
    j["lastLoginDay"] = lastLoginDay;
    j["age"] = age;
    // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
    // would throw.
    return j.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

std::optional<UserData> UserData::getUserFromJson(std::string_view jsonString) {
    eng::Json j;
    try {
        j = eng::Json::parse(jsonString.begin(), jsonString.end());
    } catch (const eng::Json::exception& e) {
        // A number beyond double range is an out_of_range, not a parse_error.
        eng::log_error("[AntiAddictionKit] user record: parse error " + std::to_string(e.id));
        return std::nullopt;
    }
    auto token = j.is_object() ? j.find("token") : j.end();
    if (token == j.end() || !token->is_string()) {
        eng::log_error("[AntiAddictionKit] user record: no token");
        return std::nullopt;
    }
    UserData user(token->get<std::string>());
    eng::json_get(j, "accountType", user.accountType);
    eng::json_get(j, "onlineTime", user.onlineTime);
    eng::json_get(j, "payMonthNum", user.payMonthNum);
    eng::json_get(j, "lastLoginDay", user.lastLoginDay);
    eng::json_get(j, "age", user.age);
    eng::json_get(j, "saveTimeStamp", user.saveTimeStamp);
    return user;
}

}  // namespace vxaddiction
