#pragma once
// Small time and text helpers the kit's flows share. Every clock reading
// goes through the engine's one Clock, so tests set the device time and
// its zone; the zone is a fixed offset (no summer time).
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/clock.hpp"

namespace vxaddiction {

// A calendar date-time, either in UTC or on the device's local wall clock.
struct DateTime {
    enum class Kind { Utc, Local };
    eng::CivilTime civil;
    Kind kind = Kind::Utc;
};

class JavaDate {
public:
    static const DateTime Jan1st1970;
    // The Unix seconds a clock text can show: 0001-01-01 to 9999-12-31T23:59:59 UTC.
    // A server time outside them is not a time the kit can count with.
    static constexpr std::int64_t kFirstCivilSecond = -62135596800;
    static constexpr std::int64_t kLastCivilSecond = 253402300799;
    static bool InCivilRange(std::int64_t seconds) { return seconds >= kFirstCivilSecond && seconds <= kLastCivilSecond; }

    // The device clock now, UTC milliseconds since 1970 (fraction dropped).
    static std::int64_t GetSystemCurrentTimeMillis(const eng::Clock& clock);
    // dt as UTC milliseconds since 1970; a local dt is converted with the
    // device's zone first, so the instant is the same in every zone.
    static std::int64_t GetJavaTimeStampMilliSeconds(const eng::Clock& clock, const DateTime& dt);
    // 1970-01-01 UTC plus the seconds (of ms: its whole seconds); dt is ignored.
    static DateTime FromUnixTimestamp(const DateTime& dt, std::int64_t seconds);
    static DateTime FromUnixTimestampMilliSeconds(const DateTime& dt, std::int64_t ms);
    // The device's local date-time now.
    static DateTime Now(const eng::Clock& clock);
};

// Clock texts and day codes of the kit's utilities.
class TimeUtil {
public:
    // "HH:mm" (00:00 to 23:59) as seconds since midnight; -1 for any other text.
    static int getTimeSeconds(const std::string& hhmm);
    // Today's month × 100 plus its weekday (0 Sunday to 6 Saturday), by the device's local date.
    static int getMonthWeekCode(const eng::Clock& clock);
};

class TextUtils {
public:
    static bool isEmpty(const std::string* text) { return !text || text->empty(); }
    static bool isEmpty(const std::string& text) { return text.empty(); }
};

class JSharpLangUtils {
public:
    // Logs the kind of the error only: the kit's errors may carry identity data.
    static void printStackTrace(const std::exception& error);
};

}  // namespace vxaddiction
