#pragma once
// The kit's record of one player, stored under "aak.user." + token.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Clock;
}

namespace vxaddiction {

class UserData {
public:
    UserData() = default;
    explicit UserData(std::string userToken) : token(std::move(userToken)) {}

    std::string token;
    std::int32_t accountType = 0;
    std::int32_t age = 0;
    std::int32_t onlineTime = 0;
    std::int32_t payMonthNum = 0;
    std::int64_t saveTimeStamp = 0;
    std::int32_t lastLoginDay = 0;

    const std::string& getUserToken() const { return token; }
    void setUserToken(std::string t) { token = std::move(t); }
    std::int32_t getAccountType() const { return accountType; }
    void setAccountType(std::int32_t t) { accountType = t; }
    std::int32_t getAge() const { return age; }
    void setAge(std::int32_t a) { age = a; }
    std::int32_t getOnlineTime() const { return onlineTime; }
    void setOnlineTime(std::int32_t t) { onlineTime = t; }
    std::int32_t getPayMonthNum() const { return payMonthNum; }
    void setPayMonthNum(std::int32_t n) { payMonthNum = n; }
    std::int64_t getSaveTimeStamp() const { return saveTimeStamp; }
    void setSaveTimeStamp(std::int64_t t) { saveTimeStamp = t; }
    std::int32_t getLastLoginDay() const { return lastLoginDay; }
    void setLastLoginDay(std::int32_t d) { lastLoginDay = d; }

    void updateOnlineTime(std::int32_t time) { onlineTime += time; }
    void updatePayMonthNum(std::int32_t num) { payMonthNum += num; }
    // Today's month × 100 + weekday (0 Sunday to 6 Saturday), local time.
    void updateTimestamp(const eng::Clock& clock);

    // {"token","accountType","onlineTime","payMonthNum","saveTimeStamp","lastLoginDay","age"}
    std::string toJsonString() const;
    // None (logged by kind only) for text that is no record or has no text "token".
    static std::optional<UserData> getUserFromJson(std::string_view jsonString);
};

}  // namespace vxaddiction
