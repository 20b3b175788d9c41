/*
 * Holds the byte and text conversions to fixed answers, then to each other. Base64 and UTF-16
 * lengths run from tables of input and expected result, while the checksum, digest and
 * percent-encoding tests state known values directly. Malformed input matters as much as good
 * input: strict Base64 decoding returns no value, whereas UTF conversion and percent decoding
 * always give a result, with a replacement character or the original text in place of the broken
 * part.
 */
#include "engine/util/codec.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Rfc4648Case {
    std::string_view plain;
    std::string_view encoded;
};

TEST(Base64, Rfc4648VectorsBothWays) {
    // Lengths 0 to 6 meet every remainder modulo three: one byte left over gives "==", two give
    // "=", none gives no padding.
    const Rfc4648Case cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64_encode(c.plain), c.encoded) << c.plain;
        const auto decoded = base64_decode(c.encoded);
        ASSERT_TRUE(decoded.has_value()) << c.encoded;
        EXPECT_EQ(to_string(*decoded), c.plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    // 256 is 85 groups of three plus one byte, so this also ends in padding.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    const auto back = base64_decode(base64_encode(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Base64, StrictDecodeRejectsStructuralErrors) {
    // Some entries also break the length rule; "Zm-v" and "Zm_v" are four characters long, so only
    // the alphabet check can refuse them.
    const std::string_view bad[] = {
        "Zg",        // not a multiple of four
        "Zg=",       // same, with padding
        "Zm9v\n",    // line break
        " Zm9v",     // space
        "Zm9v Yg==", // space inside
        "Zm-v",      // URL-safe alphabet is another alphabet
        "Zm_v",
        "Z===",      // three padding characters
        "====",
        "Zg=a",      // padding in the middle
        "=Zm9",
        "Zm==Zm9v",  // padding before the end
    };
    for (std::string_view text : bad) EXPECT_FALSE(base64_decode(text).has_value()) << '"' << text << '"';
}

TEST(Base64, SloppyTrailingBitsAreAccepted) {
    // "Zh==" has non-zero bits after the 'f'; the byte is still clear.
    const auto decoded = base64_decode("Zh==");
    // Z is 25 (011001) and h is 33 (100001): the first eight bits, 01100110, are 'f', and the
    // remaining 0001 is dropped. "Zg==" therefore decodes to the same byte.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(to_string(*decoded), "f");
}

TEST(Crc32, StandardCheckValues) {
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Crc32, PiecesChainToTheWholeValue) {
    const std::string text = "123456789";
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    // The third argument is the checksum of the bytes before: "1234" first, then "56789" continues
    // from it.
    EXPECT_EQ(crc32(p + 4, 5, crc32(p, 4)), 0xCBF43926u);
}

TEST(Md5, KnownDigests) {
    EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5_hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    const Bytes raw = md5_raw("abc");
    ASSERT_EQ(raw.size(), 16u);
    EXPECT_EQ(hex_lower(raw.data(), raw.size()), md5_hex("abc"));
}

struct Utf16Case {
    const char* name;
    std::string_view utf8;
    // Counts UTF-16 code units, not characters, so a code point above U+FFFF counts as two.
    std::size_t units;
};

TEST(Utf, Utf16Lengths) {
    const Utf16Case cases[] = {
        {"empty", "", 0},
        {"ascii", "Hello", 5},
        {"japanese, 3 bytes each", "\xE7\xBE\x8E\xE8\xA1\x93\xE9\xA4\xA8", 3},  // 美術館
        {"latin, 2 bytes", "caf\xC3\xA9", 4},
        {"emoji, 4 bytes -> pair", "\xF0\x9F\x8E\xA8", 2},  // U+1F3A8
        {"mixed", "a\xF0\x9F\x8E\xA8\xE7\xBE\x8E", 4},
        {"stray continuation byte", "a\x80" "b", 3},
        {"cut-off sequence", "\xE7\xBE", 2},
        {"overlong slash", "\xC0\xAF", 2},
        {"encoded surrogate", "\xED\xA0\x80", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf16_length(c.utf8), c.units) << c.name;
        // Both functions must treat bad bytes alike: each invalid byte here becomes one unit, so
        // the cut-off E7 BE gives 2, not 1.
        EXPECT_EQ(utf8_to_utf16(c.utf8).size(), c.units) << c.name;
    }
}

TEST(Utf, InvalidBytesBecomeReplacementCharacters) {
    // The literal is split because 'b' is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(utf8_code_points("a\xFF" "b"), (std::vector<char32_t>{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(utf16_to_utf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(Utf, RoundTripsThroughUtf16) {
    const std::string text = "Mus\xC3\xA9\x65 \xE7\xBE\x8E\xE8\xA1\x93 \xF0\x9F\x8E\xA8!";
    EXPECT_EQ(utf16_to_utf8(utf8_to_utf16(text)), text);
    // 0x1F3A8 - 0x10000 = 0xF3A8, which splits into the pair D83C DFA8.
    EXPECT_EQ(utf8_to_utf16("\xF0\x9F\x8E\xA8"), u"\U0001F3A8");
    std::string rebuilt;
    for (char32_t cp : utf8_code_points(text)) rebuilt += code_point_to_utf8(cp);
    EXPECT_EQ(rebuilt, text);
}

TEST(PercentEncoding, UnreservedStayEverythingElseIsUpperHex) {
    EXPECT_EQ(percent_encode("AZaz09-_.~"), "AZaz09-_.~");
    // A space becomes %20, never '+', which is why decoding can leave a '+' alone.
    EXPECT_EQ(percent_encode("a b+c&d=e/f?"), "a%20b%2Bc%26d%3De%2Ff%3F");
    EXPECT_EQ(percent_encode("\xE7\xBE\x8E"), "%E7%BE%8E");
    EXPECT_EQ(percent_encode("eyJhIjoxfQ=="), "eyJhIjoxfQ%3D%3D");
}

TEST(PercentEncoding, DecodeReversesAndKeepsBrokenEscapes) {
    EXPECT_EQ(percent_decode("a%20b%2Bc%e7%be%8e"), "a b+c\xE7\xBE\x8E");
    EXPECT_EQ(percent_decode("100%"), "100%");
    // An escape needs two hex digits; "%zz" has none and "%4" only one, so both stay as text.
    EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
    EXPECT_EQ(percent_decode("a+b"), "a+b");
}

}  // namespace
}  // namespace eng
