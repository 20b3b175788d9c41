/*
 * Pins down how JSON text is read, written and queried. Most tests parse a text, then dump it or
 * fetch fields with json_get, so reader and writer check each other. Parsing reports failure
 * through an empty result and an optional error string, and json_get returns false without
 * touching its output when the kind or range does not fit. Numbers get the closest attention:
 * 64-bit integers must stay exact, and floats must be written in their shortest form.
 */
#include "engine/util/json.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

// The record's clock ticks are 100 ns steps since year 1: about 6.4e17 today,
// past the 2^53 a double holds exactly.
TEST(Json, SixtyFourBitIntegersStayExact) {
    // Near 6.4e17 neighbouring doubles are 128 apart, so a detour through double would turn the
    // final 1 of the first text into 0. The last text is 2^64 - 1, which fits only an unsigned
    // integer.
    const std::string_view texts[] = {
        R"({"t":638400000000000001})",
        R"({"t":640000000000000000})",
        R"({"t":9223372036854775807})",
        R"({"t":-9223372036854775808})",
        R"({"t":18446744073709551615})",
    };
    for (std::string_view text : texts) {
        const auto parsed = parse_json(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(dump_json(*parsed), text);
    }

    const auto ticks = parse_json(R"({"a":638400000000000001,"b":9223372036854775807,"c":-9223372036854775808})");
    ASSERT_TRUE(ticks.has_value());
    std::int64_t v = 0;
    ASSERT_TRUE(json_get(*ticks, "a", v));
    EXPECT_EQ(v, 638400000000000001);
    ASSERT_TRUE(json_get(*ticks, "b", v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::max());
    ASSERT_TRUE(json_get(*ticks, "c", v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());

    Json out = Json::object();
    // The minimum has no positive counterpart in 64 bits, so a writer that negated it before
    // printing would overflow.
    out["k"] = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(dump_json(out), R"({"k":-9223372036854775808})");
}

TEST(Json, KeysKeepTheirOrderAndOutputIsCompact) {
    const auto parsed = parse_json("{ \"z\" : 1,\n \"a\" : [ true , null ], \"m\" : \"x\" }");
    ASSERT_TRUE(parsed.has_value());
    // A sorted map would give a, m, z instead.
    EXPECT_EQ(dump_json(*parsed), R"({"z":1,"a":[true,null],"m":"x"})");
}

TEST(Json, LeadingByteOrderMarkIsSkipped) {
    const auto parsed = parse_json("\xEF\xBB\xBF{\"Flg\":true}");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(dump_json(*parsed), R"({"Flg":true})");
    // Only a leading one: elsewhere it is still garbage.
    EXPECT_FALSE(parse_json("{\"Flg\":true}\xEF\xBB\xBF").has_value());
}

TEST(Json, BrokenTextGivesAnErrorNotAnException) {
    for (std::string_view text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} x"}) {
        // Fresh for each text, so a message from an earlier failure cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parse_json(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Json, InvalidUtf8IsReplacedOnDump) {
    Json j = Json::object();
    j["name"] = std::string("A\xFF" "B");
    EXPECT_EQ(dump_json(j), "{\"name\":\"A\xEF\xBF\xBD" "B\"}");
}

struct FloatCase {
    float value;
    std::string_view dumped;
};

TEST(Json, FloatsDumpAsTheirShortestText) {
    // Widened to double, 0.1f would print as 0.10000000149011612. Whole values lose their
    // fraction, so 1.0f is written as the integer 1.
    const FloatCase cases[] = {
        {0.1f, "0.1"},   {0.5f, "0.5"},         {1.0f, "1"},     {-3.0f, "-3"},         {0.0f, "0"},
        {2.75f, "2.75"}, {1.0f / 3.0f, "0.33333334"}, {16777216.0f, "16777216"}, {1e30f, "1e+30"},
        {123.456f, "123.456"},
    };
    for (const auto& c : cases) EXPECT_EQ(dump_json(json_float(c.value)), c.dumped) << c.value;
}

TEST(Json, FloatsReadBackAsTheSameFloat) {
    for (float f : {0.1f, 1.0f / 3.0f, 1.0f, 123.456f, -0.3f, 1e-8f}) {
        Json j = Json::object();
        j["f"] = json_float(f);
        const auto back = parse_json(dump_json(j));
        ASSERT_TRUE(back.has_value());
        float read = 0.0f;
        // For 1.0f the text holds an integer, so this works only because a floating-point get also
        // accepts integers.
        ASSERT_TRUE(json_get(*back, "f", read));
        EXPECT_EQ(read, f);
    }
}

TEST(Json, TypedGetsTakeOnlyTheirOwnKind) {
    // "whole_f" is refused as an int despite its whole value, "big" exceeds 2147483647, and "huge"
    // exceeds the largest float, about 3.4e38.
    const auto obj = parse_json(
        R"({"i":3,"neg":-4,"f":2.5,"whole_f":2.0,"b":true,"s":"x","big":3000000000,"huge":1e300})");
    ASSERT_TRUE(obj.has_value());

    int i = -1;
    EXPECT_TRUE(json_get(*obj, "i", i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(json_get(*obj, "neg", i));
    EXPECT_EQ(i, -4);
    for (const char* key : {"f", "whole_f", "b", "s", "big", "missing"}) {
        // Reset for each key so that one wrong write cannot show up under the next key.
        i = -1;
        EXPECT_FALSE(json_get(*obj, key, i)) << key;
        EXPECT_EQ(i, -1) << key;  // left untouched
    }

    std::int64_t wide = 0;
    EXPECT_TRUE(json_get(*obj, "big", wide));
    EXPECT_EQ(wide, 3000000000);

    double d = 0.0;
    EXPECT_TRUE(json_get(*obj, "i", d));
    EXPECT_EQ(d, 3.0);
    EXPECT_TRUE(json_get(*obj, "f", d));
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(json_get(*obj, "b", d));
    float f = -1.0f;
    EXPECT_FALSE(json_get(*obj, "huge", f));
    EXPECT_EQ(f, -1.0f);

    bool b = false;
    EXPECT_TRUE(json_get(*obj, "b", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(json_get(*obj, "i", b));

    std::string s;
    EXPECT_TRUE(json_get(*obj, "s", s));
    EXPECT_EQ(s, "x");
    EXPECT_FALSE(json_get(*obj, "i", s));

    EXPECT_FALSE(json_get(Json::array({1}), "i", i));  // not an object
}

}  // namespace
}  // namespace eng
