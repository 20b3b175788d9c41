/*
 * Covers number parsing, number formatting and small text helpers. A parser returns a value only
 * if the whole text, apart from surrounding blanks, is a number in range. The formatters write the
 * shortest text that the parsers turn back into the same value, and neither direction may depend
 * on the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "engine/util/codec.hpp"

namespace eng {
namespace {

TEST(ParseNumber, AcceptsSpacesAndSignsRejectsTrailingText) {
    EXPECT_EQ(parse_int(" 42 "), 42);
    EXPECT_EQ(parse_int("-7"), -7);
    EXPECT_EQ(parse_int("+7"), 7);
    EXPECT_EQ(parse_int64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parse_int64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parse_double("\t2.5\n"), 2.5);
    EXPECT_EQ(parse_float("1e3"), 1000.0f);

    // 2147483648 is one more than the largest int; it must be refused, not wrapped or clamped.
    const std::string_view bad_ints[] = {"", " ", "+", "+-1", "12a", "1.5", "0x10", "2147483648", "1 2"};
    for (std::string_view t : bad_ints) EXPECT_FALSE(parse_int(t).has_value()) << '"' << t << '"';
    // 1e999 is beyond the range of a double and is refused rather than read as infinity.
    const std::string_view bad_floats[] = {"", "1,5", "1.5f", ".", "--1", "1e999"};
    for (std::string_view t : bad_floats) EXPECT_FALSE(parse_double(t).has_value()) << '"' << t << '"';
}

TEST(FormatNumber, ShortestTextThatReadsBack) {
    EXPECT_EQ(format_float(0.1f), "0.1");
    EXPECT_EQ(format_float(3.0f), "3");
    EXPECT_EQ(format_float(-2.5f), "-2.5");
    EXPECT_EQ(format_double(0.1), "0.1");
    EXPECT_EQ(format_double(1.0 / 3.0), "0.3333333333333333");
    for (float f : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, 3.4e38f}) {
        EXPECT_EQ(parse_float(format_float(f)), f) << format_float(f);
    }
}

// A player whose phone uses a decimal comma must read "0.5" as one half.
TEST(ParseNumber, IgnoresTheProcessLocale) {
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"};
    // Copied into a string because later setlocale calls may overwrite the text the pointer refers
    // to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    for (const char* name : candidates) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::locale previous_global = std::locale::global(std::locale(chosen));

    // These checks use EXPECT, not ASSERT, since an early return would skip the restore below and
    // leave later tests in the foreign locale.
    EXPECT_EQ(parse_double("0.5"), 0.5);
    EXPECT_EQ(parse_float("1234.25"), 1234.25f);
    EXPECT_FALSE(parse_double("0,5").has_value());
    EXPECT_EQ(format_double(0.5), "0.5");

    std::locale::global(previous_global);
    // Comes last because std::locale::global may itself set the C locale.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(Text, TrimSplitAndCase) {
    EXPECT_EQ(trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(trim("   "), "");
    // Three separators give four fields, empty ones included; by the same rule an empty text gives
    // one empty field.
    EXPECT_EQ(split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(to_lower_ascii("YES \xC3\x89"), "yes \xC3\x89");  // bytes of non-ASCII untouched
    EXPECT_TRUE(starts_with("Bijyutu_4", "Bijyutu_"));
    EXPECT_FALSE(ends_with("a", "ab"));
}

}  // namespace
}  // namespace eng
