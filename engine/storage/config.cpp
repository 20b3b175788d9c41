/*
 * Reads a flat JSON object into pairs of key and text, which the typed getters convert anew at
 * each call. All reads go through lookup(), so an environment variable overrides the file for
 * has(), the getters and check_against() alike. parse() also records the kind each value had.
 * check_against() takes the kinds from another Config, the schema, and the values from this one.
 */
#include <cstdlib>
#include <system_error>

#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"

namespace eng {

std::optional<Config> Config::load(const fs::path& file, std::string* error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return Config{};
    // An absolute name, so a relative one is not joined to its own folder again.
    const fs::path whole = fs::absolute(file, ec);
    const std::optional<std::string> text = Storage(whole.parent_path()).read(whole);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return parse(*text, error);
}

// Every scalar is kept as its text; a null leaves the key unset, and a nested
// object or array makes the file damaged.
std::optional<Config> Config::parse(std::string_view json_text, std::string* error) {
    // Lets each error path set the message, if the caller wants one, and return nullopt in one
    // statement.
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
            config.m_kinds.emplace_back(key, Kind::Text);
        } else if (value.is_boolean()) {
            config.set(key, value.get<bool>() ? "true" : "false");
            config.m_kinds.emplace_back(key, Kind::Boolean);
        } else if (value.is_number_unsigned()) {
            // Unsigned values are tested before is_number_integer, which is true for them as well,
            // so numbers above the signed 64-bit maximum keep their digits.
            config.set(key, std::to_string(value.get<std::uint64_t>()));
            config.m_kinds.emplace_back(key, Kind::Number);
        } else if (value.is_number_integer()) {
            config.set(key, std::to_string(value.get<std::int64_t>()));
            config.m_kinds.emplace_back(key, Kind::Number);
        } else if (value.is_number_float()) {
            config.set(key, format_double(value.get<double>()));
            config.m_kinds.emplace_back(key, Kind::Number);
        } else if (!value.is_null()) {
            return fail("setting \"" + key + "\" is not a single value");
        }
    }
    return config;
}

// Replaces the text of a known key in place, so a key has one entry at most. The kind recorded by
// parse() is not touched, and a key added here has none.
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
    // A variable that is set but empty still counts as found: has() is true and get() returns an
    // empty text, not the fallback.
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

// Case and surrounding blanks do not matter. A text that is none of the known words, such as
// "maybe", gives the fallback and not false.
bool Config::get_bool(std::string_view key, bool fallback) const {
    const std::optional<std::string> raw = lookup(key);
    if (!raw) return fallback;
    const std::string v = to_lower_ascii(trim(*raw));
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    return fallback;
}

// A text that parse_int rejects is treated like a missing key; get_double does the same with
// parse_double.
int Config::get_int(std::string_view key, int fallback) const {
    const std::optional<std::string> raw = lookup(key);
    return raw ? parse_int(*raw).value_or(fallback) : fallback;
}

double Config::get_double(std::string_view key, double fallback) const {
    const std::optional<std::string> raw = lookup(key);
    return raw ? parse_double(*raw).value_or(fallback) : fallback;
}

namespace {
// These words must stay the same as in get_bool, or a value could pass the check and still be read
// as the fallback.
bool reads_as_bool(std::string_view raw) {
    const std::string v = to_lower_ascii(trim(raw));
    for (const char* word : {"true", "false", "1", "0", "yes", "no", "on", "off"})
        if (v == word) return true;
    return false;
}
bool absolute_address(std::string_view raw) {
    for (std::string_view scheme : {"http://", "https://"})
        if (raw.size() > scheme.size() && to_lower_ascii(raw.substr(0, scheme.size())) == scheme &&
            raw[scheme.size()] != '/')
            return true;
    return false;
}
}  // namespace

std::string Config::check_against(const Config& schema) const {
    // The schema's keys come first, so a setting given only in the environment is checked too. A
    // key in both lists is checked twice, with the same result.
    std::vector<std::string> keys;
    for (const auto& [k, v] : schema.m_values) keys.push_back(k);
    for (const auto& [k, v] : m_values) keys.push_back(k);
    for (const std::string& key : keys) {
        const std::optional<std::string> raw = lookup(key);
        // A key set nowhere is no problem here; the getters have fallbacks for it.
        if (!raw) continue;
        const bool from_env = std::getenv(env_name(key).c_str()) != nullptr;
        const std::string where = "setting " + key + (from_env ? " (" + env_name(key) + ")" : std::string());
        // Keys the schema recorded no kind for count as text, which leaves only the "_base" rule
        // to apply.
        Kind kind = Kind::Text;
        for (const auto& [k, kd] : schema.m_kinds)
            if (k == key) kind = kd;
        if (kind == Kind::Boolean && !reads_as_bool(*raw)) return where + " must be true or false, not \"" + *raw + "\"";
        if (kind == Kind::Number && !parse_double(trim(*raw))) return where + " must be a number, not \"" + *raw + "\"";
        // The kind does not matter for this rule, only the ending: "server.settings_base" is
        // checked, a key that is just "_base" is not.
        if (key.size() > 5 && key.compare(key.size() - 5, 5, "_base") == 0 && !absolute_address(*raw))
            return where + " must be an absolute http or https address, not \"" + *raw + "\"";
    }
    return {};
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
            // Works byte by byte, so a multi-byte character gives several underscores. Different
            // keys can share a variable: "a.b" and "a-b" both become MUSEUM_A_B.
            name += '_';
        }
    }
    return name;
}

}  // namespace eng
