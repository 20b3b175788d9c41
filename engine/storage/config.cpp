#include <cstdlib>
#include <system_error>

#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"

namespace eng {

std::optional<Config> Config::load(const fs::path& file, std::string* error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return Config{};
    const std::optional<std::string> text = Storage(file.parent_path()).read(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return parse(*text, error);
}

// Every scalar is kept as its text; a null leaves the key unset, and a nested
// object or array makes the file damaged.
std::optional<Config> Config::parse(std::string_view json_text, std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<Config> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::string parse_error;
    const std::optional<Json> root = parse_json(json_text, &parse_error);
    if (!root) return fail(parse_error);
    if (!root->is_object()) return fail("settings must be a JSON object");

    Config config;
    for (const auto& [key, value] : root->items()) {
        if (value.is_string()) {
            config.set(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            config.set(key, value.get<bool>() ? "true" : "false");
        } else if (value.is_number_unsigned()) {
            config.set(key, std::to_string(value.get<std::uint64_t>()));
        } else if (value.is_number_integer()) {
            config.set(key, std::to_string(value.get<std::int64_t>()));
        } else if (value.is_number_float()) {
            config.set(key, format_double(value.get<double>()));
        } else if (!value.is_null()) {
            return fail("setting \"" + key + "\" is not a single value");
        }
    }
    return config;
}

void Config::set(std::string_view key, std::string_view value) {
    for (auto& [k, v] : m_values) {
        if (k == key) {
            v = value;
            return;
        }
    }
    m_values.emplace_back(std::string(key), std::string(value));
}

// The environment wins over the file, even when it holds an empty text.
std::optional<std::string> Config::lookup(std::string_view key) const {
    if (const char* env = std::getenv(env_name(key).c_str())) return std::string(env);
    for (const auto& [k, v] : m_values) {
        if (k == key) return v;
    }
    return std::nullopt;
}

bool Config::has(std::string_view key) const { return lookup(key).has_value(); }

std::string Config::get(std::string_view key, std::string_view fallback) const {
    return lookup(key).value_or(std::string(fallback));
}

bool Config::get_bool(std::string_view key, bool fallback) const {
    const std::optional<std::string> raw = lookup(key);
    if (!raw) return fallback;
    const std::string v = to_lower_ascii(trim(*raw));
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    return fallback;
}

int Config::get_int(std::string_view key, int fallback) const {
    const std::optional<std::string> raw = lookup(key);
    return raw ? parse_int(*raw).value_or(fallback) : fallback;
}

double Config::get_double(std::string_view key, double fallback) const {
    const std::optional<std::string> raw = lookup(key);
    return raw ? parse_double(*raw).value_or(fallback) : fallback;
}

// Letters are upper-cased and anything a shell name cannot hold ('.', '-', ...)
// becomes '_': "server.settings_base" -> MUSEUM_SERVER_SETTINGS_BASE.
std::string Config::env_name(std::string_view key) {
    std::string name = "MUSEUM_";
    for (const char c : key) {
        if (c >= 'a' && c <= 'z') {
            name += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            name += c;
        } else {
            name += '_';
        }
    }
    return name;
}

}  // namespace eng
