#pragma once
// The one wall clock of the game. Every wall-clock reading (the record's
// 100 ns ticks, the kit's milliseconds, the server's Unix seconds) comes from
// here, so tests can set and move time. Frame time is separate (time.hpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Ticks of 100 ns between 0001-01-01 and 1970-01-01.
inline constexpr std::int64_t kTicksAt1970 = 621355968000000000LL;
inline constexpr std::int64_t kTicksPerSecond = 10000000LL;
inline constexpr std::int64_t kTicksPerMs = 10000LL;

struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // UTC milliseconds since 1970.
    virtual std::int64_t unix_ms() const = 0;
    // Local time zone offset from UTC in minutes (east positive).
    virtual int tz_offset_minutes() const = 0;

    std::int64_t unix_seconds() const;
    // 100 ns ticks since 0001-01-01 on the local wall clock, exact.
    std::int64_t local_ticks() const;
    std::int64_t utc_ticks() const;
    CivilTime local_civil() const;
    // "yyyyMMddHHmmss" of the local time.
    std::string local_stamp() const;
};

class SystemClock : public Clock {
public:
    std::int64_t unix_ms() const override;
    int tz_offset_minutes() const override;
};

// A clock that only moves when told to. The headless backend advances it with
// every simulated frame.
class FakeClock : public Clock {
public:
    explicit FakeClock(std::int64_t unix_ms = 1767225600000LL /* 2026-01-01T00:00:00Z */, int tz_minutes = 0);
    std::int64_t unix_ms() const override { return m_ms; }
    int tz_offset_minutes() const override { return m_tz; }
    void set_unix_ms(std::int64_t ms) { m_ms = ms; }
    void set_tz_offset_minutes(int minutes) { m_tz = minutes; }
    // Sets the local wall clock to "YYYY-MM-DDTHH:MM:SS" (in the clock's zone).
    bool set_local(std::string_view iso);
    void advance_seconds(double seconds);
    void advance_ms(std::int64_t ms) { m_ms += ms; }

private:
    std::int64_t m_ms;
    double m_fraction = 0;  // sub-millisecond remainder of advance_seconds
    int m_tz;
};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t days_from_civil(int year, int month, int day);
CivilTime civil_from_unix_ms(std::int64_t ms);
std::optional<CivilTime> parse_iso_local(std::string_view iso);
std::int64_t unix_ms_from_civil(const CivilTime& t);

}  // namespace eng
