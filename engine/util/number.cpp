/*
 * Turns text into numbers and numbers into text, with one template for each direction that the
 * public functions use for their own type. Parsing trims the text and then has to use up all that
 * is left, so bad input gives an empty optional and never a partial value. Formatting writes the
 * shortest text that reads back as the same value.
 */
#include <charconv>
#include <system_error>

#include "engine/util/codec.hpp"

namespace eng {

namespace {

// from_chars never looks at the locale, so "0.5" reads the same everywhere.
// A single leading '+' is allowed, as hand-written settings often carry one.
template <typename T>
std::optional<T> parse_number(std::string_view text) {
    const std::string trimmed = trim(text);
    std::string_view s = trimmed;
    // from_chars takes no plus sign, so "+5" is read as "5"; "+-5" keeps its plus and fails.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "12px" stops at the 'p' and is refused, as is a value too large for the type.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

template <typename T>
std::string format_number(T value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string();
}

}  // namespace

std::optional<int> parse_int(std::string_view text) { return parse_number<int>(text); }
std::optional<std::int64_t> parse_int64(std::string_view text) { return parse_number<std::int64_t>(text); }
std::optional<float> parse_float(std::string_view text) { return parse_number<float>(text); }
std::optional<double> parse_double(std::string_view text) { return parse_number<double>(text); }

std::string format_float(float value) { return format_number(value); }
std::string format_double(double value) { return format_number(value); }

}  // namespace eng
