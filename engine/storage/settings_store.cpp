/*
 * Keeps typed settings in a map that the constructor fills from a JSON file and save() writes back
 * whole. Getters and setters touch only the map, so a change reaches the disk at the next save().
 * The variant inside each value decides its type: a setter replaces value and type together, and a
 * getter of another type returns its fallback. The map sits behind a shared pointer, so copies of
 * a store see each other's changes.
 */
#include <map>
#include <variant>

#include "engine/storage/storage.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"

namespace eng {

// On disk each key keeps its type, so a float never comes back as an int:
// {"bgm_volume_key": {"t": "float", "v": 0.5}, "runs": {"t": "int", "v": 3}}
struct SettingsStore::Value {
    std::variant<int, float, std::string> data;
};

struct SettingsStore::Impl {
    // std::less<> allows lookups by string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
};

namespace {

constexpr std::string_view kTag = "[Settings] ";

// Gives null both for a missing key and for a value of another type. Nothing is converted: an int
// read as a float yields the fallback.
template <typename T, typename Map>
const T* find_typed(const Map& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second.data);
}

}  // namespace

namespace {
// Fixes the location at construction, so a later change of the current folder does not move the
// file. If that fails, the name is used as given.
fs::path absolute_file(fs::path file) {
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    return ec ? file : abs;
}
}  // namespace

SettingsStore::SettingsStore(fs::path file) : m_file(absolute_file(std::move(file))), m_impl(std::make_shared<Impl>()) {
    const Storage storage(m_file.parent_path());
    if (!storage.exists(m_file)) {
        log_info(std::string(kTag) + "no settings file yet at " + m_file.string());
        return;
    }
    const std::optional<std::string> text = storage.read(m_file);
    std::string error = "cannot read the file";
    std::optional<Json> root = text ? parse_json(*text, &error) : std::nullopt;
    if (root && !root->is_object()) {
        // Valid JSON of the wrong shape, such as an array, is treated as damaged from here on.
        root.reset();
        error = "not a JSON object";
    }
    if (!root) {
        // Kept aside, never overwritten: the volumes and the preference
        // backup in it may still be read by hand.
        if (text) {
            const auto aside = storage.move_aside(m_file);
            log_warning(std::string(kTag) + "damaged settings file " + m_file.string() + " (" + error + "), " +
                        (aside ? "kept as " + aside->string() : std::string("could not be kept aside")) +
                        ", starting empty");
        } else {
            log_warning(std::string(kTag) + "unreadable settings file " + m_file.string() + ", starting empty");
        }
        return;
    }
    for (const auto& [key, entry] : root->items()) {
        std::string type;
        json_get(entry, "t", type);
        int i = 0;
        float f = 0.0f;
        std::string s;
        // The tag and the value must both fit. An entry that fails is skipped alone while the
        // others load, and as it never enters the map, the next save() drops it from the file.
        if (type == "int" && json_get(entry, "v", i)) {
            m_impl->values[key].data = i;
        } else if (type == "float" && json_get(entry, "v", f)) {
            m_impl->values[key].data = f;
        } else if (type == "string" && json_get(entry, "v", s)) {
            m_impl->values[key].data = std::move(s);
        } else {
            log_warning(std::string(kTag) + "skipping unreadable setting \"" + key + "\"");
        }
    }
}

// Ignores the type, so has() can be true while a getter of another type still returns its
// fallback.
bool SettingsStore::has(std::string_view key) const { return m_impl->values.find(key) != m_impl->values.end(); }

int SettingsStore::get_int(std::string_view key, int fallback) const {
    const int* v = find_typed<int>(m_impl->values, key);
    return v ? *v : fallback;
}

float SettingsStore::get_float(std::string_view key, float fallback) const {
    const float* v = find_typed<float>(m_impl->values, key);
    return v ? *v : fallback;
}

std::string SettingsStore::get_string(std::string_view key, std::string_view fallback) const {
    const std::string* v = find_typed<std::string>(m_impl->values, key);
    return v ? *v : std::string(fallback);
}

// The new type replaces the old one: after set_float("runs", 3), get_int("runs", 0) returns 0.
void SettingsStore::set_int(std::string_view key, int value) { m_impl->values[std::string(key)].data = value; }
void SettingsStore::set_float(std::string_view key, float value) { m_impl->values[std::string(key)].data = value; }
void SettingsStore::set_string(std::string_view key, std::string_view value) {
    m_impl->values[std::string(key)].data = std::string(value);
}

void SettingsStore::remove(std::string_view key) {
    // Erasing through the found iterator needs no string copy of the key, and a missing key is
    // simply left alone.
    if (auto it = m_impl->values.find(key); it != m_impl->values.end()) m_impl->values.erase(it);
}

void SettingsStore::clear() { m_impl->values.clear(); }

// Builds the whole document from the map, so whatever is in the file but not in the map is gone
// afterwards.
bool SettingsStore::save() {
    Json root = Json::object();
    for (const auto& [key, value] : m_impl->values) {
        Json entry = Json::object();
        if (const int* i = std::get_if<int>(&value.data)) {
            // The tags written here must match the ones the constructor compares with, or the
            // entries are skipped at the next start.
            entry["t"] = "int";
            entry["v"] = *i;
        } else if (const float* f = std::get_if<float>(&value.data)) {
            entry["t"] = "float";
            entry["v"] = json_float(*f);
        } else {
            entry["t"] = "string";
            entry["v"] = std::get<std::string>(value.data);
        }
        root[key] = std::move(entry);
    }
    std::string error;
    // On failure the map is unchanged, so save() can be called again.
    if (!Storage(m_file.parent_path()).atomic_replace(m_file, dump_json(root), &error)) {
        log_error(std::string(kTag) + "cannot save settings: " + error);
        return false;
    }
    return true;
}

}  // namespace eng
