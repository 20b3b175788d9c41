#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/util/json.hpp"

TEST(Clock, LocalTicksAreExactAndFollowTheZone) {
    struct Case {
        const char* local;
        int tz;
        std::int64_t ticks;
    };
    // Ticks of well-known instants: 1970-01-01 and 2000-01-01 00:00 local.
    const Case cases[] = {
        {"1970-01-01T00:00:00", 0, 621355968000000000LL},
        {"2000-01-01T00:00:00", 0, 630822816000000000LL},
        {"2000-01-01T00:00:00", 540, 630822816000000000LL},
        {"2026-12-26T12:34:56", -300, 639338852960000000LL},
    };
    for (const auto& c : cases) {
        eng::FakeClock clock(0, c.tz);
        ASSERT_TRUE(clock.set_local(c.local));
        EXPECT_EQ(clock.local_ticks(), c.ticks) << c.local;
        // UTC is local time minus the offset: at 540 minutes it is 32400 s behind local, at -300
        // it is 18000 s ahead.
        EXPECT_EQ(clock.utc_ticks(), c.ticks - c.tz * 60LL * eng::kTicksPerSecond) << c.local;
    }
}

TEST(Clock, StampUnixSecondsAndAdvance) {
    eng::FakeClock clock(0, 480);
    ASSERT_TRUE(clock.set_local("2026-03-04T05:06:07"));
    EXPECT_EQ(clock.local_stamp(), "20260304050607");
    const auto s = clock.unix_seconds();
    // 0.4 ms and 0.7 ms make 1.1 ms, which reads as 1. Dropping each fraction would leave 0.
    clock.advance_seconds(0.0004);
    clock.advance_seconds(0.0007);
    EXPECT_EQ(clock.unix_ms() % 1000, 1);  // fractions add up
    clock.advance_seconds(60);
    EXPECT_EQ(clock.unix_seconds(), s + 60);
    EXPECT_FALSE(clock.set_local("2026-13-01T00:00:00"));
}

TEST(Clock, TicksSurviveJsonExactly) {
    eng::FakeClock clock(0, 0);
    clock.set_local("2026-12-26T23:59:59");
    // Ticks run to about 6.4e17, beyond the 2^53 up to which a double holds every integer, so they
    // must stay integers in the text.
    eng::Json j{{"t", clock.local_ticks()}};
    auto back = eng::parse_json(eng::dump_json(j));
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["t"].get<std::int64_t>(), clock.local_ticks());
}

TEST(Clock, TimesBefore1970AndDatesThatDoNotExist) {
    // One millisecond before 1970 must round down, to second -1 and millisecond 999, not towards
    // zero.
    eng::FakeClock clock(-1, 0);
    EXPECT_EQ(clock.local_stamp(), "19691231235959");
    EXPECT_EQ(clock.unix_seconds(), -1);
    EXPECT_EQ(clock.local_civil().millisecond, 999);
    // A new offset keeps the instant and shifts the local reading.
    clock.set_tz_offset_minutes(60);
    EXPECT_EQ(clock.local_stamp(), "19700101005959");
    clock.set_tz_offset_minutes(0);
    ASSERT_TRUE(clock.set_local("1969-07-20T20:17:40"));
    EXPECT_EQ(clock.unix_seconds(), -14182940);
    EXPECT_TRUE(clock.set_local("2024-02-29T00:00:00"));
    for (const char* bad : {"2025-02-29T00:00:00", "2026-04-31T00:00:00", "2026-01-01T-1:00:00",
                            "2026-01-01T09:-5:00", "2026-01-00T00:00:00"})
        EXPECT_FALSE(clock.set_local(bad)) << bad;
}

TEST(Clock, CivilArithmeticAtTheEndsOfTheRangeNeitherWrapsNorOverflows) {
    // Checked under the sanitizers: the old forms negated INT64_MIN and multiplied past 2^63.
    const eng::CivilTime low = eng::civil_from_unix_ms(INT64_MIN);
    EXPECT_GE(low.hour, 0);
    EXPECT_LT(low.hour, 24);
    EXPECT_EQ(eng::unix_ms_from_civil({300000000, 1, 1, 0, 0, 0, 0}), INT64_MAX);
    EXPECT_EQ(eng::unix_ms_from_civil({-300000000, 1, 1, 0, 0, 0, 0}), INT64_MIN);
    const eng::CivilTime last = eng::civil_from_unix_ms(253402300799999LL);
    EXPECT_EQ(last.year, 9999);
    EXPECT_EQ(eng::unix_ms_from_civil(last), 253402300799999LL);
    EXPECT_EQ(eng::civil_from_unix_ms(-1).year, 1969);
    EXPECT_EQ(eng::civil_from_unix_ms(-1).millisecond, 999);
}
