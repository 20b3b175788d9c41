#include "engine/core/clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace eng {

std::int64_t days_from_civil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last. For 2026-01-01, y is 2025, era
    // 5, yoe 25, doy 306 and doe 9437, giving 730485 + 9437 - 719468 = 20454 days.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilTime civil_from_unix_ms(std::int64_t ms) {
    // Floor division without negating ms (its most negative value has no negation).
    std::int64_t days = ms / 86400000;
    if (ms % 86400000 < 0) --days;
    std::int64_t rem = ms % 86400000;
    if (rem < 0) rem += 86400000;
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rem / 3600000);
    t.minute = static_cast<int>(rem / 60000 % 60);
    t.second = static_cast<int>(rem / 1000 % 60);
    t.millisecond = static_cast<int>(rem % 1000);
    return t;
}

std::int64_t unix_ms_from_civil(const CivilTime& t) {
    // Checked: a date far beyond any clock saturates instead of wrapping around.
    const std::int64_t day_ms = t.hour * 3600000LL + t.minute * 60000LL + t.second * 1000LL + t.millisecond;
    std::int64_t ms = 0;
    const std::int64_t days = days_from_civil(t.year, t.month, t.day);
    if (__builtin_mul_overflow(days, std::int64_t{86400000}, &ms) || __builtin_add_overflow(ms, day_ms, &ms))
        return days < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return ms;
}

std::optional<CivilTime> parse_iso_local(std::string_view iso) {
    CivilTime t;
    std::string s(iso);
    // All six numbers are required; text after the seconds is ignored.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second) != 6)
        return std::nullopt;
    // Second 60 is let through for leap seconds and converts to the start of the next minute.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 60)
        return std::nullopt;
    // "02-30" would silently become March.
    const std::int64_t month_days = t.month == 12 ? 31
                                                  : days_from_civil(t.year, t.month + 1, 1) -
                                                        days_from_civil(t.year, t.month, 1);
    if (t.day > month_days) return std::nullopt;
    return t;
}

std::int64_t Clock::unix_seconds() const {
    const std::int64_t ms = unix_ms();
    // Plain division would round -1 ms up to second 0; this gives -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::int64_t Clock::utc_ticks() const { return kTicksAt1970 + unix_ms() * kTicksPerMs; }

std::int64_t Clock::local_ticks() const {
    return kTicksAt1970 + (unix_ms() + static_cast<std::int64_t>(tz_offset_minutes()) * 60000) * kTicksPerMs;
}

CivilTime Clock::local_civil() const {
    return civil_from_unix_ms(unix_ms() + static_cast<std::int64_t>(tz_offset_minutes()) * 60000);
}

std::string Clock::local_stamp() const {
    const CivilTime t = local_civil();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::int64_t SystemClock::unix_ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::tz_offset_minutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time.
    return static_cast<int>(local.tm_gmtoff / 60);
}

FakeClock::FakeClock(std::int64_t unix_ms, int tz_minutes) : m_ms(unix_ms), m_tz(tz_minutes) {}

bool FakeClock::set_local(std::string_view iso) {
    auto t = parse_iso_local(iso);
    if (!t) return false;
    // Local to UTC: with an offset of 540, 09:00 is stored as 00:00 UTC.
    m_ms = unix_ms_from_civil(*t) - static_cast<std::int64_t>(m_tz) * 60000;
    m_fraction = 0;
    return true;
}

void FakeClock::advance_seconds(double seconds) {
    const double total = seconds * 1000.0 + m_fraction;
    // The remainder is carried over so short frames do not lose time: two steps of 1/60 second
    // move the clock by 16 and then 17 ms. Rounding down keeps it from going negative.
    const double whole = std::floor(total);
    m_ms += static_cast<std::int64_t>(whole);
    m_fraction = total - whole;
}

}  // namespace eng
