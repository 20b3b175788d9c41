#pragma once
// The kit's own small typed key-value store, kept in one obfuscated file,
// "aak.dat", in the engine's data folder. The obfuscation is an exclusive-or
// of each UTF-16 unit of the JSON text with a repeating 32-character
// codeword: it keeps the file from being read at a glance, nothing more.
//
// Rules:
// - The first store call of a run loads the file (recovering it from
//   "aak.dat~" when a write was cut short) and caches the model; every
//   change rewrites the whole file at once.
// - A write goes to "aak.dat~" (owner-only), is flushed, renamed over
//   "aak.dat" and the folder flushed; a failed step keeps the old file.
// - A file that cannot be read changes nothing on disk, and changes are not
//   saved until it can be; a file that reads but is no model is moved aside
//   ("aak.dat.broken-<n>") and an empty store takes its place.
// - Lookups ignore the case of keys; Set, Has and Delete match them exactly.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/object.hpp"

namespace eng {
class Engine;
}

namespace vxaddiction {

enum class e_DataType { String = 0, Int = 1, Float = 2, Bool = 3 };

struct StringItem {
    std::string Key, Value;
    const std::string& GetKey() const { return Key; }
    e_DataType GetDataType() const { return e_DataType::String; }
};
struct IntItem {
    std::string Key;
    std::int32_t Value = 0;
    const std::string& GetKey() const { return Key; }
    e_DataType GetDataType() const { return e_DataType::Int; }
};
struct FloatItem {
    std::string Key;
    float Value = 0;
    const std::string& GetKey() const { return Key; }
    e_DataType GetDataType() const { return e_DataType::Float; }
};
struct BoolItem {
    std::string Key;
    bool Value = false;
    const std::string& GetKey() const { return Key; }
    e_DataType GetDataType() const { return e_DataType::Bool; }
};

// A stored value or a default: none, or one of the four types.
using PrefValue = std::variant<std::monostate, std::string, std::int32_t, float, bool>;

class SharedPreferencesSaveFileModel {
public:
    std::vector<StringItem> StringData;
    std::vector<IntItem> IntData;
    std::vector<FloatItem> FloatData;
    std::vector<BoolItem> BoolData;

    // The array searched follows the default's type (none searches strings);
    // keys match ignoring case, the first match wins.
    PrefValue GetValueFromKey(std::string_view key, const PrefValue& defaultValue) const;
    // Strings, then bools, floats, ints.
    std::vector<std::string> Keys() const;
    void UpdateOrAddData(std::string_view key, const PrefValue& value);
    bool HasKeyFromObject(std::string_view key, const PrefValue& value) const;
    void SetValueForExistingKey(std::string_view key, const PrefValue& value);
    void SetValueForNewKey(std::string_view key, const PrefValue& value);
    void DeleteKey(std::string_view key);
    void DeleteString(std::string_view key);
    void DeleteInt(std::string_view key);
    void DeleteFloat(std::string_view key);
    void DeleteBool(std::string_view key);
    bool HasKey(std::string_view key) const;

    // Compact JSON: "StringData", "IntData", "FloatData", "BoolData", each an
    // array of {"Key","Value"}.
    std::string ToJson() const;
    // nullopt when the text is no model; `error` then names the kind and
    // the position (never text from the file).
    static std::optional<SharedPreferencesSaveFileModel> FromJson(std::string_view json, std::string* error);
};

// Where a store write can be made to fail, for tests.
enum class StoreWriteFault { None, OpenTemp, Write, Flush, Rename };

// The file layer alone (no engine), so a crash test can drive it from a
// child process.
namespace aak_file {
// Exclusive-or of each UTF-16 unit with the codeword's unit at i mod its length.
std::u16string scramble(std::u16string_view text, std::string_view codeword);
// The file's bytes for a JSON text, and back.
std::string encode(std::string_view json, std::string_view codeword);
std::string decode(std::string_view bytes, std::string_view codeword);
// The safe write; false (with `error`) when a step failed and the old file stands.
bool write(const std::filesystem::path& file, std::string_view json, std::string_view codeword,
           StoreWriteFault fault = StoreWriteFault::None, std::string* error = nullptr);
}  // namespace aak_file

class SharedPreferences {
public:
    static constexpr const char* SaveFileName = "aak.dat";
    static constexpr bool ScrambleSaveData = true;
    static constexpr bool AutoSaveData = true;
    static constexpr const char* String_Empty = "";
    // Files written by one build must be readable by every other: the setting
    // "aak.store_codeword" exists for that, and keeps this value.
    static constexpr const char* kDefaultCodeword = "7F3A9C2E5B1D8046AE93C7F5D2B8E104";
    static std::string EncryptionCodeword(eng::Engine& engine);

    static void SetString(eng::Engine& engine, std::string_view key, std::string_view value);
    static void SetInt(eng::Engine& engine, std::string_view key, std::int32_t value);
    static void SetFloat(eng::Engine& engine, std::string_view key, float value);
    static void SetBool(eng::Engine& engine, std::string_view key, bool value);
    static std::string GetString(eng::Engine& engine, std::string_view key, std::string_view defaultValue = {});
    static std::int32_t GetInt(eng::Engine& engine, std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(eng::Engine& engine, std::string_view key, float defaultValue = 0);
    static bool GetBool(eng::Engine& engine, std::string_view key, bool defaultValue = false);
    static PrefValue GetDataFromSaveFile(eng::Engine& engine, std::string_view key, const PrefValue& defaultValue);
    static bool HasKey(eng::Engine& engine, std::string_view key);
    static bool HasKeyForString(eng::Engine& engine, std::string_view key);
    static bool HasKeyForInt(eng::Engine& engine, std::string_view key);
    static bool HasKeyForFloat(eng::Engine& engine, std::string_view key);
    static bool HasKeyForBool(eng::Engine& engine, std::string_view key);
    static void DeleteKey(eng::Engine& engine, std::string_view key);
    static void DeleteString(eng::Engine& engine, std::string_view key);
    static void DeleteInt(eng::Engine& engine, std::string_view key);
    static void DeleteFloat(eng::Engine& engine, std::string_view key);
    static void DeleteBool(eng::Engine& engine, std::string_view key);
    static std::vector<std::string> Keys(eng::Engine& engine);
    static void DeleteAll(eng::Engine& engine);
    static void Save(eng::Engine& engine);
    static void SaveSaveFile(eng::Engine& engine, bool manualSave);
    static void OverwriteLocalSaveFile(eng::Engine& engine, std::string_view data);
    static SharedPreferencesSaveFileModel& GetSaveFile(eng::Engine& engine);
    static std::filesystem::path GetSaveFilePath(eng::Engine& engine);
    static std::string GetSaveFileAsJson(eng::Engine& engine);
    static bool DoesSaveFileExist(eng::Engine& engine);
    static bool DoesTempSaveFileExist(eng::Engine& engine);
    static void CheckSaveFileExists(eng::Engine& engine);
    static void CreateNewSaveFile(eng::Engine& engine);
    static bool WriteToSaveFile(eng::Engine& engine, std::string_view data);
    static std::string DataScrambler(eng::Engine& engine, std::string_view data);

    // Test hook: the next write fails at this step.
    static void InjectWriteFault(eng::Engine& engine, StoreWriteFault fault);
    // Test hook: the next `count` renames of "aak.dat~" back to "aak.dat" fail.
    static void InjectRecoveryFaults(eng::Engine& engine, int count);

private:
    // An empty store in the file and in memory, the broken copies left alone.
    static void ReplaceWithEmpty(eng::Engine& engine);
    static void AddDataToSaveFile(eng::Engine& engine, std::string_view key, const PrefValue& value);
    template <class F>
    static void Change(eng::Engine& engine, F change);
};

// What the store keeps between calls, one per kit.
struct SharedPreferencesState {
    std::optional<SharedPreferencesSaveFileModel> latest;
    // The file exists but could not be read: lookups see an empty store and
    // nothing is written over the file.
    bool unreadable = false;
    SharedPreferencesSaveFileModel unreadable_view;
    // The file is damaged and could not be moved aside: it is left alone for
    // the rest of the run, as an unreadable one.
    bool damaged_in_place = false;
    StoreWriteFault fault = StoreWriteFault::None;
    int recovery_faults = 0;
};

// Writes the cached store to "aak.dat" each time the application gains or
// loses focus. The kit creates none itself; it works where a scene carries
// one. The first of a run is the instance and survives scene loads; a later
// one removes its own object.
class SharedPreferencesQuitListener : public eng::Component {
public:
    static SharedPreferencesQuitListener* Instance(eng::Engine& engine);

private:
    void on_create() override;
    void on_destroy() override;
    void on_focus(bool focused) override;
};

}  // namespace vxaddiction
