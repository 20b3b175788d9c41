#include "engine/util/json.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng {

std::optional<Json> parse_json(std::string_view text, std::string* error) {
    // Some editors save a byte-order mark; the parser would call it garbage.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string dump_json(const Json& value) {
    // Replace rather than throw on invalid UTF-8: a stray byte in a player's
    // name must not cost the whole save.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json json_float(float value) {
    constexpr float kExactIntLimit = 16777216.0f;  // 2^24: every whole float below is exact
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExactIntLimit) {
        return Json(static_cast<std::int64_t>(value));
    }
    if (!std::isfinite(value)) return Json(static_cast<double>(value));  // dumps as null
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double wide = value;
    if (ec == std::errc{}) std::from_chars(buf, end, wide);
    return Json(wide);
}

namespace {

const Json* find(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Whole JSON numbers in the range of T; floats and out-of-range values are refused.
template <typename T>
bool get_integer(const Json& obj, std::string_view key, T& out) {
    const Json* v = find(obj, key);
    if (!v) return false;
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (v->is_number_integer()) {
        auto i = v->get<std::int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(i);
        return true;
    }
    return false;
}

template <typename T>
bool get_floating(const Json& obj, std::string_view key, T& out) {
    const Json* v = find(obj, key);
    if (!v || !v->is_number()) return false;
    const auto wide = v->get<double>();
    // A double beyond the float range has no float to become.
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(wide);
    return true;
}

}  // namespace

bool json_get(const Json& obj, std::string_view key, bool& out) {
    const Json* v = find(obj, key);
    if (!v || !v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}

bool json_get(const Json& obj, std::string_view key, int& out) { return get_integer(obj, key, out); }
bool json_get(const Json& obj, std::string_view key, std::int64_t& out) { return get_integer(obj, key, out); }
bool json_get(const Json& obj, std::string_view key, float& out) { return get_floating(obj, key, out); }
bool json_get(const Json& obj, std::string_view key, double& out) { return get_floating(obj, key, out); }

bool json_get(const Json& obj, std::string_view key, std::string& out) {
    const Json* v = find(obj, key);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

}  // namespace eng
