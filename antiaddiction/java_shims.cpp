#include "antiaddiction/java_shims.hpp"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/util/log.hpp"

namespace vxaddiction {

const DateTime JavaDate::Jan1st1970{eng::CivilTime{}, DateTime::Kind::Utc};

std::int64_t JavaDate::GetSystemCurrentTimeMillis(const eng::Clock& clock) { return clock.unix_ms(); }

std::int64_t JavaDate::GetJavaTimeStampMilliSeconds(const eng::Clock& clock, const DateTime& dt) {
    std::int64_t ms = eng::unix_ms_from_civil(dt.civil);
    if (dt.kind == DateTime::Kind::Local &&
        __builtin_sub_overflow(ms, static_cast<std::int64_t>(clock.tz_offset_minutes()) * 60000, &ms))
        return ms < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return ms;
}

DateTime JavaDate::FromUnixTimestamp(const DateTime&, std::int64_t seconds) {
    const std::int64_t clamped = std::clamp(seconds, kFirstCivilSecond, kLastCivilSecond);
    return {eng::civil_from_unix_ms(clamped * 1000), DateTime::Kind::Utc};
}

DateTime JavaDate::FromUnixTimestampMilliSeconds(const DateTime& dt, std::int64_t ms) {
    // Integer division drops the milliseconds: 1999 gives second 1.
    return FromUnixTimestamp(dt, ms / 1000);
}

int TimeUtil::getTimeSeconds(const std::string& hhmm) {
    auto digit = [&](std::size_t i) { return hhmm[i] >= '0' && hhmm[i] <= '9'; };
    if (hhmm.size() != 5 || hhmm[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return -1;
    const int hour = (hhmm[0] - '0') * 10 + (hhmm[1] - '0');
    const int minute = (hhmm[3] - '0') * 10 + (hhmm[4] - '0');
    if (hour > 23 || minute > 59) return -1;
    return hour * 3600 + minute * 60;
}

int TimeUtil::getMonthWeekCode(const eng::Clock& clock) {
    const eng::CivilTime now = clock.local_civil();
    const std::int64_t days = eng::days_from_civil(now.year, now.month, now.day);
    // 1970-01-01 was a Thursday.
    const int weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return now.month * 100 + weekday;
}

DateTime JavaDate::Now(const eng::Clock& clock) { return {clock.local_civil(), DateTime::Kind::Local}; }

void JSharpLangUtils::printStackTrace(const std::exception& error) {
    // typeid on the reference gives the thrown object's actual class, not std::exception.
    eng::log_error(std::string("[AntiAddictionKit] ") + typeid(error).name());
}

}  // namespace vxaddiction
