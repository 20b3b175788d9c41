/*
 * Checks the random generator by its visible behaviour: repeatable sequences per seed, and ranges
 * that keep their limits. Integer ranges leave out the upper end, while float ranges may reach it.
 * The statistical checks use loose limits, so a sound generator practically never fails them.
 */
#include "engine/util/codec.hpp"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    Random c(1235);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range_int(0, 1000000);
        EXPECT_EQ(x, b.range_int(0, 1000000));
        // Adds 1 for each differing draw; with a million possible values, chance matches between
        // two seeds are rare.
        differ += x != c.range_int(0, 1000000);
    }
    EXPECT_GT(differ, 90);

    a.seed(99);
    const float first = a.value01();
    a.seed(99);
    EXPECT_EQ(a.value01(), first);
}

TEST(Random, ZeroSeedIsNotStuck) {
    Random r(0);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) seen.insert(r.range_int(0, 1000));
    // Fifty draws from 1000 values should repeat about once, so over 40 distinct values is an easy
    // mark unless the state is stuck.
    EXPECT_GT(seen.size(), 40u);
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    Random r;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range_int(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The seven values are -3 to 3.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.range_int(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.range_int(5, 2), 5);
    EXPECT_EQ(r.range_int(7, 8), 7);
    // The widest span must not overflow.
    for (int i = 0; i < 100; ++i) r.range_int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random r(7);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = r.range_float(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        const float u = r.value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(r.range_float(2.0f, 2.0f), 2.0f);
    // Reversed float ends still give a value between the two, unlike the integer version.
    const float swapped = r.range_float(3.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 3.0f);
}

}  // namespace
}  // namespace eng
