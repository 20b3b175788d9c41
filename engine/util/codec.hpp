#pragma once
// Small codecs and text helpers shared by every layer. All are locale-free.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;

Bytes to_bytes(std::string_view text);
std::string to_string(const Bytes& bytes);

// Base64, standard alphabet with padding. Decoding is strict: a wrong
// character, a wrong length or bad padding yields nullopt.
std::string base64_encode(const std::uint8_t* data, std::size_t size);
std::string base64_encode(std::string_view data);
std::string base64_encode(const Bytes& data);
std::optional<Bytes> base64_decode(std::string_view text);

// CRC-32 (IEEE 802.3, the zlib one).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t start = 0);
std::uint32_t crc32(std::string_view data);
// MD5 as 32 lower-case hex digits.
std::string md5_hex(std::string_view data);
Bytes md5_raw(std::string_view data);
std::string hex_lower(const std::uint8_t* data, std::size_t size);

// UTF-8 <-> UTF-16. Invalid UTF-8 bytes become U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);
// Length of a text in 16-bit units (a character outside the BMP counts 2).
std::size_t utf16_length(std::string_view utf8);
// Code points of a UTF-8 text (invalid bytes become U+FFFD).
std::vector<char32_t> utf8_code_points(std::string_view text);
std::string code_point_to_utf8(char32_t cp);

// Percent-encoding of a query value: unreserved characters (A-Z a-z 0-9 - _ . ~)
// stay, every other byte becomes %XX (upper-case hex).
std::string percent_encode(std::string_view text);
std::string percent_decode(std::string_view text);

// Number parsing that ignores the process locale and accepts surrounding
// spaces. The whole text must be the number.
std::optional<int> parse_int(std::string_view text);
std::optional<std::int64_t> parse_int64(std::string_view text);
std::optional<float> parse_float(std::string_view text);
std::optional<double> parse_double(std::string_view text);
// Shortest text that reads back as the same value ("0.1", "3", "-2.5").
std::string format_float(float value);
std::string format_double(double value);

std::string trim(std::string_view text);
std::vector<std::string> split(std::string_view text, char sep);
bool starts_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);
std::string to_lower_ascii(std::string_view text);

// A seedable random source. Ranges follow the usual game-engine rules:
// range_int(min, max) is max-exclusive (and returns min when max <= min),
// range_float(min, max) is max-inclusive, and so is value01() (0 to 1).
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EED);
    void seed(std::uint64_t seed);
    int range_int(int min, int max_exclusive);
    float range_float(float min, float max_inclusive);
    float value01();

private:
    std::uint64_t m_state[2];
    std::uint64_t next();
};

}  // namespace eng
