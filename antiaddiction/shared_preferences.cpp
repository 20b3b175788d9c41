#include "antiaddiction/shared_preferences.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <cstring>

#include "antiaddiction/kit_context.hpp"
#include "engine/core/engine.hpp"
#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWrongFormat = "SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : ";
// "aak.dat" is recovered from "aak.dat~" at most this many times in a row
// before an empty store is written: a file that keeps vanishing must not
// hold the game in a loop.
constexpr int kMaxRecoveries = 3;

// A float the store can write and read back: a value beyond float range
// becomes the largest finite float of its sign (refusing it would cost the
// whole store), and NaN, which JSON cannot hold, becomes 0.
float stored_float(double v) {
    if (std::isnan(v)) return 0.0f;
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

// Folds ASCII letters only; the bytes of other UTF-8 characters must match exactly.
char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// Returns the first match in list order, so with both "Token" and "TOKEN" stored the earlier item
// wins. Only GetValueFromKey looks keys up this way; tests, updates and deletions compare them
// exactly.
template <class Item>
const Item* find_folded(const std::vector<Item>& items, std::string_view key) {
    for (const Item& item : items)
        if (same_ignoring_case(item.Key, key)) return &item;
    return nullptr;
}

template <class Item>
bool has_exact(const std::vector<Item>& items, std::string_view key) {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.Key == key; });
}

template <class Item>
void erase_exact(std::vector<Item>& items, std::string_view key) {
    std::erase_if(items, [&](const Item& i) { return i.Key == key; });
}

// Every item under the exact key takes the value; none: a new item.
template <class Item, class V>
void update_or_add(std::vector<Item>& items, std::string_view key, const V& value) {
    bool found = false;
    for (Item& item : items)
        if (item.Key == key) item.Value = value, found = true;
    if (!found) items.push_back(Item{std::string(key), value});
}

// A key that is absent is left absent; no item is added.
template <class Item, class V>
void set_existing(std::vector<Item>& items, std::string_view key, const V& value) {
    for (Item& item : items)
        if (item.Key == key) item.Value = value;
}

// The name grows without a new folder level, "aak.dat" to "aak.dat~", so both files sit in the
// same folder and rename() can swap them in one step.
fs::path temp_of(const fs::path& file) {
    fs::path temp = file;
    temp += "~";
    return temp;
}

// Only upper-case A to F is accepted; a codeword with lower-case letters is refused.
bool is_hex_codeword(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

// A member of the model read strictly; false names the member in `error`.
template <class Item, class Read>
bool read_items(const eng::Json& root, const char* name, std::vector<Item>& out, std::string* error, Read read) {
    auto it = root.find(name);
    // A missing list is accepted and stays empty; a list that is present must be right in every
    // item.
    if (it == root.end()) return true;
    if (!it->is_array()) return *error = std::string("not a save model: ") + name + " is no array", false;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const eng::Json& entry = (*it)[i];
        Item item;
        auto key = entry.is_object() ? entry.find("Key") : entry.end();
        auto value = entry.is_object() ? entry.find("Value") : entry.end();
        // The last test also fills item.Value, so it has to come after the checks that Key and
        // Value exist.
        if (!entry.is_object() || key == entry.end() || !key->is_string() || value == entry.end() ||
            !read(*value, item)) {
            *error = std::string("not a save model: item ") + std::to_string(i) + " of " + name;
            return false;
        }
        item.Key = key->get<std::string>();
        out.push_back(std::move(item));
    }
    return true;
}

// Appends to out. On failure out may already hold part of the file, so the caller must not use it.
bool read_whole(const fs::path& file, std::string& out) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// The state belongs to the engine's KitContext: the loaded copy, the unreadable flag with its
// empty view, and the pending write fault.
SharedPreferencesState& state(eng::Engine& engine) { return KitContext::of(engine).store; }

}  // namespace

// ---- model ----

PrefValue SharedPreferencesSaveFileModel::GetValueFromKey(std::string_view key, const PrefValue& defaultValue) const {
    // The type of the default picks the list that is searched; its content matters only if nothing
    // is found. A default without a type searches the strings. An integer stored under the key is
    // therefore not found with a string default.
    switch (defaultValue.index()) {
        case 0:
        case 1:
            if (auto* i = find_folded(StringData, key)) return i->Value;
            return defaultValue;
        case 2:
            if (auto* i = find_folded(IntData, key)) return i->Value;
            return defaultValue;
        case 3:
            if (auto* i = find_folded(FloatData, key)) return i->Value;
            return defaultValue;
        case 4:
            if (auto* i = find_folded(BoolData, key)) return i->Value;
            return defaultValue;
    }
    return defaultValue;
}

// The lists are joined without merging, so a key held both as a string and as an integer appears
// twice.
std::vector<std::string> SharedPreferencesSaveFileModel::Keys() const {
    std::vector<std::string> keys;
    for (auto& i : StringData) keys.push_back(i.Key);
    for (auto& i : BoolData) keys.push_back(i.Key);
    for (auto& i : FloatData) keys.push_back(i.Key);
    for (auto& i : IntData) keys.push_back(i.Key);
    return keys;
}

// The value's type picks the list and the other lists are not touched. Setting "a" to 1 and then
// to "x" leaves an integer item and a string item under the same key.
void SharedPreferencesSaveFileModel::UpdateOrAddData(std::string_view key, const PrefValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) update_or_add(StringData, key, *s);
    else if (auto* n = std::get_if<std::int32_t>(&value)) update_or_add(IntData, key, *n);
    else if (auto* f = std::get_if<float>(&value)) update_or_add(FloatData, key, *f);
    else if (auto* b = std::get_if<bool>(&value)) update_or_add(BoolData, key, *b);
    else StringData.push_back(StringItem{std::string(key), {}});
}

// The value serves only to name a type; its content is ignored, and a value without a type gives
// false.
bool SharedPreferencesSaveFileModel::HasKeyFromObject(std::string_view key, const PrefValue& value) const {
    switch (value.index()) {
        case 1: return has_exact(StringData, key);
        case 2: return has_exact(IntData, key);
        case 3: return has_exact(FloatData, key);
        case 4: return has_exact(BoolData, key);
    }
    return false;
}

void SharedPreferencesSaveFileModel::SetValueForExistingKey(std::string_view key, const PrefValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) set_existing(StringData, key, *s);
    else if (auto* n = std::get_if<std::int32_t>(&value)) set_existing(IntData, key, *n);
    else if (auto* f = std::get_if<float>(&value)) set_existing(FloatData, key, *f);
    else if (auto* b = std::get_if<bool>(&value)) set_existing(BoolData, key, *b);
}

// Appends without looking for the key, so the caller has to know that it is new. A value without a
// type becomes an empty string item.
void SharedPreferencesSaveFileModel::SetValueForNewKey(std::string_view key, const PrefValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) StringData.push_back({std::string(key), *s});
    else if (auto* n = std::get_if<std::int32_t>(&value)) IntData.push_back({std::string(key), *n});
    else if (auto* f = std::get_if<float>(&value)) FloatData.push_back({std::string(key), *f});
    else if (auto* b = std::get_if<bool>(&value)) BoolData.push_back({std::string(key), *b});
    else StringData.push_back({std::string(key), {}});
}

// Clears the key from all four lists, since each type may hold its own item under it.
void SharedPreferencesSaveFileModel::DeleteKey(std::string_view key) {
    DeleteString(key);
    DeleteInt(key);
    DeleteFloat(key);
    DeleteBool(key);
}
void SharedPreferencesSaveFileModel::DeleteString(std::string_view key) { erase_exact(StringData, key); }
void SharedPreferencesSaveFileModel::DeleteInt(std::string_view key) { erase_exact(IntData, key); }
void SharedPreferencesSaveFileModel::DeleteFloat(std::string_view key) { erase_exact(FloatData, key); }
void SharedPreferencesSaveFileModel::DeleteBool(std::string_view key) { erase_exact(BoolData, key); }

bool SharedPreferencesSaveFileModel::HasKey(std::string_view key) const {
    return has_exact(StringData, key) || has_exact(IntData, key) || has_exact(FloatData, key) ||
           has_exact(BoolData, key);
}

std::string SharedPreferencesSaveFileModel::ToJson() const {
    eng::Json root = eng::Json::object();
    auto items = [](const auto& list, auto value) {
        eng::Json array = eng::Json::array();
        for (const auto& item : list) {
            eng::Json entry = eng::Json::object();
            entry["Key"] = item.Key;
            entry["Value"] = value(item.Value);
            array.push_back(std::move(entry));
        }
        return array;
    };
    root["StringData"] = items(StringData, [](const std::string& v) { return eng::Json(v); });
    root["IntData"] = items(IntData, [](std::int32_t v) { return eng::Json(v); });
    root["FloatData"] = items(FloatData, [](float v) { return eng::json_float(stored_float(v)); });
    root["BoolData"] = items(BoolData, [](bool v) { return eng::Json(v); });
    return root.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

std::optional<SharedPreferencesSaveFileModel> SharedPreferencesSaveFileModel::FromJson(std::string_view json,
                                                                                      std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    eng::Json root;
    try {
        root = eng::Json::parse(json.begin(), json.end());
    } catch (const eng::Json::exception& e) {
        // A number beyond double range is an out_of_range, not a parse_error.
        *error = "parse error " + std::to_string(e.id);
        return std::nullopt;
    }
    if (!root.is_object()) {
        *error = "not a save model: the text is no object";
        return std::nullopt;
    }
    SharedPreferencesSaveFileModel model;
    const bool ok =
        read_items(root, "StringData", model.StringData, error,
                   [](const eng::Json& v, StringItem& i) { return v.is_string() ? (i.Value = v.get<std::string>(), true) : false; }) &&
        read_items(root, "IntData", model.IntData, error,
                   [](const eng::Json& v, IntItem& i) {
                       if (!v.is_number_integer()) return false;
                       const auto n = v.get<std::int64_t>();
                       if (n < INT32_MIN || n > INT32_MAX) return false;
                       i.Value = static_cast<std::int32_t>(n);
                       return true;
                   }) &&
        read_items(root, "FloatData", model.FloatData, error,
                   [](const eng::Json& v, FloatItem& i) { return v.is_number() ? (i.Value = stored_float(v.get<double>()), true) : false; }) &&
        read_items(root, "BoolData", model.BoolData, error,
                   [](const eng::Json& v, BoolItem& i) { return v.is_boolean() ? (i.Value = v.get<bool>(), true) : false; });
    if (!ok) return std::nullopt;
    return model;
}

// ---- file ----

namespace aak_file {

// XORs each UTF-16 unit with one codeword character, starting over at the codeword's end: with 32
// characters, unit 32 uses character 0 again. Under the character '3' (0x33), '{' (0x7B) becomes
// 'H' (0x48), and a second pass turns it back. An empty codeword leaves the text unchanged.
std::u16string scramble(std::u16string_view text, std::string_view codeword) {
    std::u16string out(text);
    if (codeword.empty()) return out;
    // The codeword character fills only the low eight bits, so a surrogate keeps its high byte and
    // remains a surrogate of the same kind. That lets the scrambled text pass through UTF-8 and
    // back.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(out[i] ^ static_cast<char16_t>(static_cast<unsigned char>(codeword[i % codeword.size()])));
    return out;
}

std::string encode(std::string_view json, std::string_view codeword) {
    return eng::utf16_to_utf8(scramble(eng::utf8_to_utf16(json), codeword));
}

// XOR undoes itself, so decoding is the same operation with the same codeword.
std::string decode(std::string_view bytes, std::string_view codeword) { return encode(bytes, codeword); }

bool write(const fs::path& file, std::string_view json, std::string_view codeword, StoreWriteFault fault,
           std::string* error) {
    eng::ReplaceOptions options;
    options.temp_suffix = "~";
    options.mode = 0600;  // owner-only: the store holds tokens of the player's identity check
    switch (fault) {
        case StoreWriteFault::None: break;
        case StoreWriteFault::OpenTemp: options.fault = eng::ReplaceFault::OpenTemp; break;
        case StoreWriteFault::Write: options.fault = eng::ReplaceFault::WriteHalf; break;
        case StoreWriteFault::Flush: options.fault = eng::ReplaceFault::Flush; break;
        case StoreWriteFault::Rename: options.fault = eng::ReplaceFault::Rename; break;
    }
    // The rename replaces the old file in one step: there is never a moment
    // without a whole "aak.dat" once one existed.
    return eng::replace_file(file, encode(json, codeword), options, error);
}

}  // namespace aak_file

// ---- store ----

std::string SharedPreferences::EncryptionCodeword(eng::Engine& engine) {
    // The value must stay the same from run to run, because a store is decoded with the codeword
    // it was written with. A configured value of the wrong form falls back to the default with a
    // warning.
    const std::string value = engine.config().get("aak.store_codeword", kDefaultCodeword);
    if (is_hex_codeword(value)) return value;
    eng::log_warning("[AntiAddictionKit] aak.store_codeword is not 32 hexadecimal characters; the built-in one is used");
    return kDefaultCodeword;
}

fs::path SharedPreferences::GetSaveFilePath(eng::Engine& engine) { return engine.storage().path(SaveFileName); }

bool SharedPreferences::DoesSaveFileExist(eng::Engine& engine) {
    // With an error_code, a failed query counts as "does not exist" instead of throwing.
    std::error_code ec;
    return fs::exists(GetSaveFilePath(engine), ec);
}

bool SharedPreferences::DoesTempSaveFileExist(eng::Engine& engine) {
    std::error_code ec;
    return fs::exists(temp_of(GetSaveFilePath(engine)), ec);
}

// Works in both directions: plain JSON comes out scrambled, scrambled text comes out as JSON.
std::string SharedPreferences::DataScrambler(eng::Engine& engine, std::string_view data) {
    return aak_file::encode(data, EncryptionCodeword(engine));
}

// Writes the text to the file only; the copy in memory is not touched, so callers keep the two in
// step themselves.
bool SharedPreferences::WriteToSaveFile(eng::Engine& engine, std::string_view data) {
    auto& s = state(engine);
    const StoreWriteFault fault = s.fault;
    // Cleared before the write, so an injected fault hits exactly one save.
    s.fault = StoreWriteFault::None;
    std::string error;
    if (aak_file::write(GetSaveFilePath(engine), data, EncryptionCodeword(engine), fault, &error)) return true;
    eng::log_error("[AntiAddictionKit] aak.dat not saved, the old file is kept: " + error);
    return false;
}

void SharedPreferences::InjectWriteFault(eng::Engine& engine, StoreWriteFault fault) { state(engine).fault = fault; }

void SharedPreferences::InjectRecoveryFaults(eng::Engine& engine, int count) { state(engine).recovery_faults = count; }

void SharedPreferences::CreateNewSaveFile(eng::Engine& engine) {
    WriteToSaveFile(engine, SharedPreferencesSaveFileModel{}.ToJson());
}

void SharedPreferences::CheckSaveFileExists(eng::Engine& engine) {
    const fs::path file = GetSaveFilePath(engine);
    for (int i = 0; i < kMaxRecoveries && !DoesSaveFileExist(engine); ++i) {
        if (!DoesTempSaveFileExist(engine)) break;
        std::error_code ec;
        // Only a file the store wrote is taken back: a link planted at the
        // temporary name would become the store itself.
        if (fs::symlink_status(temp_of(file), ec).type() != fs::file_type::regular) {
            fs::remove(temp_of(file), ec);
            break;
        }
        if (auto& faults = state(engine).recovery_faults; faults > 0) {
            --faults;
            continue;
        }
        fs::rename(temp_of(file), file, ec);
    }
    if (!DoesSaveFileExist(engine)) CreateNewSaveFile(engine);
}

SharedPreferencesSaveFileModel& SharedPreferences::GetSaveFile(eng::Engine& engine) {
    auto& s = state(engine);
    CheckSaveFileExists(engine);
    if (s.latest) return *s.latest;
    if (s.damaged_in_place) return s.unreadable_view;
    const fs::path file = GetSaveFilePath(engine);
    std::string bytes;
    if (!read_whole(file, bytes)) {
        // Not a format error: the file may be whole and only out of reach now.
        eng::log_error("[AntiAddictionKit] aak.dat cannot be read; the kit's data is left as it is");
        s.unreadable = true;
        s.unreadable_view = {};
        return s.unreadable_view;
    }
    s.unreadable = false;
    std::string error;
    auto model = SharedPreferencesSaveFileModel::FromJson(aak_file::decode(bytes, EncryptionCodeword(engine)), &error);
    if (model) {
        s.latest = std::move(*model);
        return *s.latest;
    }
    eng::log_error(kWrongFormat + error);
    auto aside = engine.storage().move_aside(file);
    if (!aside) {
        // Writing an empty store now would destroy the only copy.
        eng::log_error("[AntiAddictionKit] the damaged aak.dat cannot be moved aside; it is left as it is");
        s.unreadable = true;
        s.damaged_in_place = true;
        s.unreadable_view = {};
        return s.unreadable_view;
    }
    eng::log_warning("[AntiAddictionKit] the damaged aak.dat was kept as " + aside->filename().string());
    ReplaceWithEmpty(engine);
    return *s.latest;
}

template <class F>
void SharedPreferences::Change(eng::Engine& engine, F change) {
    SharedPreferencesSaveFileModel& model = GetSaveFile(engine);
    // Tested after GetSaveFile, which sets the flag. Without this stop, an empty model holding
    // just the one change would replace a file that may be whole.
    if (state(engine).unreadable) {
        eng::log_error("[AntiAddictionKit] aak.dat cannot be read; the change is not saved");
        return;
    }
    change(model);
    // The model is written in full each time. If the write fails, the change stays in memory and
    // goes out with the next successful save.
    WriteToSaveFile(engine, model.ToJson());
}

void SharedPreferences::AddDataToSaveFile(eng::Engine& engine, std::string_view key, const PrefValue& value) {
    Change(engine, [&](SharedPreferencesSaveFileModel& m) { m.UpdateOrAddData(key, value); });
}

void SharedPreferences::SetString(eng::Engine& e, std::string_view key, std::string_view value) {
    AddDataToSaveFile(e, key, std::string(value));
}
void SharedPreferences::SetInt(eng::Engine& e, std::string_view key, std::int32_t value) { AddDataToSaveFile(e, key, value); }
void SharedPreferences::SetFloat(eng::Engine& e, std::string_view key, float value) { AddDataToSaveFile(e, key, value); }
void SharedPreferences::SetBool(eng::Engine& e, std::string_view key, bool value) { AddDataToSaveFile(e, key, value); }

std::string SharedPreferences::GetString(eng::Engine& e, std::string_view key, std::string_view defaultValue) {
    auto v = GetSaveFile(e).GetValueFromKey(key, std::string(defaultValue));
    // The string default makes the lookup search the string list, so the result is a string: the
    // stored one or the default.
    auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string(defaultValue);
}
std::int32_t SharedPreferences::GetInt(eng::Engine& e, std::string_view key, std::int32_t defaultValue) {
    // std::get throws on another type, but the integer default sends the lookup to the integer
    // list, so the result holds an integer. GetFloat and GetBool rest on the same rule.
    return std::get<std::int32_t>(GetSaveFile(e).GetValueFromKey(key, defaultValue));
}
float SharedPreferences::GetFloat(eng::Engine& e, std::string_view key, float defaultValue) {
    return std::get<float>(GetSaveFile(e).GetValueFromKey(key, defaultValue));
}
bool SharedPreferences::GetBool(eng::Engine& e, std::string_view key, bool defaultValue) {
    return std::get<bool>(GetSaveFile(e).GetValueFromKey(key, defaultValue));
}
PrefValue SharedPreferences::GetDataFromSaveFile(eng::Engine& e, std::string_view key, const PrefValue& defaultValue) {
    return GetSaveFile(e).GetValueFromKey(key, defaultValue);
}

bool SharedPreferences::HasKey(eng::Engine& e, std::string_view key) { return GetSaveFile(e).HasKey(key); }
bool SharedPreferences::HasKeyForString(eng::Engine& e, std::string_view key) {
    // The empty string only selects the string list; the three tests below pass a zero or false in
    // the same way.
    return GetSaveFile(e).HasKeyFromObject(key, std::string());
}
bool SharedPreferences::HasKeyForInt(eng::Engine& e, std::string_view key) {
    return GetSaveFile(e).HasKeyFromObject(key, std::int32_t{0});
}
bool SharedPreferences::HasKeyForFloat(eng::Engine& e, std::string_view key) {
    return GetSaveFile(e).HasKeyFromObject(key, 0.0f);
}
bool SharedPreferences::HasKeyForBool(eng::Engine& e, std::string_view key) {
    return GetSaveFile(e).HasKeyFromObject(key, false);
}

void SharedPreferences::DeleteKey(eng::Engine& e, std::string_view key) {
    Change(e, [&](SharedPreferencesSaveFileModel& m) { m.DeleteKey(key); });
}
void SharedPreferences::DeleteString(eng::Engine& e, std::string_view key) {
    Change(e, [&](SharedPreferencesSaveFileModel& m) { m.DeleteString(key); });
}
void SharedPreferences::DeleteInt(eng::Engine& e, std::string_view key) {
    Change(e, [&](SharedPreferencesSaveFileModel& m) { m.DeleteInt(key); });
}
void SharedPreferences::DeleteFloat(eng::Engine& e, std::string_view key) {
    Change(e, [&](SharedPreferencesSaveFileModel& m) { m.DeleteFloat(key); });
}
void SharedPreferences::DeleteBool(eng::Engine& e, std::string_view key) {
    Change(e, [&](SharedPreferencesSaveFileModel& m) { m.DeleteBool(key); });
}

std::vector<std::string> SharedPreferences::Keys(eng::Engine& e) { return GetSaveFile(e).Keys(); }

void SharedPreferences::ReplaceWithEmpty(eng::Engine& e) {
    auto& s = state(e);
    WriteToSaveFile(e, SharedPreferencesSaveFileModel{}.ToJson());
    s.unreadable = false;
    s.latest = SharedPreferencesSaveFileModel{};
}

void SharedPreferences::DeleteAll(eng::Engine& e) {
    auto& s = state(e);
    GetSaveFile(e);
    if (s.unreadable) {
        // A file that could be neither read nor moved aside is never written over.
        eng::log_error("[AntiAddictionKit] aak.dat cannot be read; it is not deleted");
        s.unreadable_view = {};
        return;
    }
    // The copies of damaged stores may hold tokens: they go with the rest.
    const fs::path file = GetSaveFilePath(e);
    const std::string prefix = file.filename().string() + ".broken-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
    }
    ReplaceWithEmpty(e);
}

void SharedPreferences::Save(eng::Engine& e) {
    // An empty change still writes the model, which makes this a plain save of what is in memory.
    Change(e, [](SharedPreferencesSaveFileModel&) {});
}

void SharedPreferences::SaveSaveFile(eng::Engine& e, bool) { Save(e); }

// The text is written as given, without a check. Dropping the copy makes the next access read the
// file again, and text that does not parse is then handled there like any damaged store.
void SharedPreferences::OverwriteLocalSaveFile(eng::Engine& e, std::string_view data) {
    WriteToSaveFile(e, data);
    state(e).latest.reset();
}

// Returns the file's bytes as stored, still scrambled; DataScrambler turns them into JSON. If the
// read fails, the result is empty.
std::string SharedPreferences::GetSaveFileAsJson(eng::Engine& e) {
    CheckSaveFileExists(e);
    return e.storage().read(GetSaveFilePath(e)).value_or("");
}

SharedPreferencesQuitListener* SharedPreferencesQuitListener::Instance(eng::Engine& engine) {
    return KitContext::of(engine).quitListener.get();
}

void SharedPreferencesQuitListener::on_create() {
    KitContext& kit = KitContext::of(engine());
    if (SharedPreferencesQuitListener* first = kit.quitListener.get(); first && first != this) {
        object().destroy();
        return;
    }
    kit.quitListener = this;
    object().set_persistent();
}

void SharedPreferencesQuitListener::on_destroy() {
    KitContext& kit = KitContext::of(engine());
    if (kit.quitListener.get() == this) kit.quitListener.reset();
}

void SharedPreferencesQuitListener::on_focus(bool) {
    // Only what is cached: a store never read, or one that cannot be read, is left as it is.
    const SharedPreferencesState& s = KitContext::of(engine()).store;
    if (s.latest && !s.unreadable) SharedPreferences::WriteToSaveFile(engine(), s.latest->ToJson());
}

}  // namespace vxaddiction
