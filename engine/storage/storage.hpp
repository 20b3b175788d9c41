#pragma once
// The app's files: one persistent data folder, plain reads and writes, and an
// atomic replace that leaves the old file whole when anything fails.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

namespace fs = std::filesystem;

// Where a replace can be made to fail, for tests of crash safety.
// Faults tests inject into the next replace (or the next move aside).
enum class ReplaceFault { None, OpenTemp, WriteHalf, Flush, Rename, MoveAside };

// The one crash-safe writer of the game's files: `data` goes to the file's
// name plus `temp_suffix`, is flushed to disk, then renamed over `file`.
// Whatever already sits at the temporary name (a planted link included) is
// removed first and never written through. On any failure the old file is
// untouched, the temporary removed, false returned and `error` says why.
struct ReplaceOptions {
    std::string_view temp_suffix = ".tmp";
    unsigned mode = 0644;  // of a newly created file, before the umask
    ReplaceFault fault = ReplaceFault::None;
};
bool replace_file(const fs::path& file, std::string_view data, const ReplaceOptions& options = {},
                  std::string* error = nullptr);

class Storage {
public:
    // The folder is created on first write if missing.
    explicit Storage(fs::path data_dir);
    // $XDG_DATA_HOME/<app> or ~/.local/share/<app>.
    static fs::path default_data_dir(std::string_view app_name);

    const fs::path& data_dir() const { return m_dir; }
    // A path inside the data folder (a relative name is joined to it; an absolute path is kept).
    // Every file argument below goes through it, so read("SaveData") reads the data folder's.
    fs::path path(std::string_view name) const;

    std::optional<std::string> read(const fs::path& file) const;
    bool write(const fs::path& file, std::string_view data) const;
    bool exists(const fs::path& file) const;
    // True when a file was removed (false when there was none).
    bool remove(const fs::path& file) const;
    bool rename(const fs::path& from, const fs::path& to) const;
    // replace_file in the data folder, through file + ".tmp".
    bool atomic_replace(const fs::path& file, std::string_view data, std::string* error = nullptr) const;
    // Moves a damaged file aside to a new, unused name (file + ".broken-<n>")
    // and returns that name; never deletes anything.
    std::optional<fs::path> move_aside(const fs::path& file) const;

    // Test hook: the next atomic_replace fails at this point (then resets).
    void inject_fault(ReplaceFault fault) { m_fault = fault; }

private:
    fs::path m_dir;
    mutable ReplaceFault m_fault = ReplaceFault::None;
};

// The engine's key-value settings store (typed int, float, string), kept in
// one JSON file. Changes are in memory until save(); the engine saves it on
// quit. A missing or damaged file starts empty (and is logged).
class SettingsStore {
public:
    explicit SettingsStore(fs::path file);

    bool has(std::string_view key) const;
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    void clear();
    // Writes the file atomically. Returns false (logged) on failure.
    bool save();
    const fs::path& file() const { return m_file; }

private:
    struct Value;
    fs::path m_file;
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

// The settings file: what may differ between installations without a new
// build (server base addresses, bundle id, switches). A flat JSON object of strings, numbers and
// booleans. Every key can be overridden from the environment: the key
// "server.settings_base" is read from MUSEUM_SERVER_SETTINGS_BASE.
class Config {
public:
    Config() = default;
    // Missing file: empty config (no error). Damaged file: nullopt, error set.
    static std::optional<Config> load(const fs::path& file, std::string* error = nullptr);
    static std::optional<Config> parse(std::string_view json_text, std::string* error = nullptr);

    void set(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    std::string get(std::string_view key, std::string_view fallback = {}) const;
    bool get_bool(std::string_view key, bool fallback) const;  // true/false/1/0/yes/no/on/off, any case
    int get_int(std::string_view key, int fallback) const;
    double get_double(std::string_view key, double fallback) const;
    static std::string env_name(std::string_view key);

    // What kind of value a key held in its file.
    enum class Kind { Text, Boolean, Number };
    // Checks these settings (file and environment) against the kinds of the
    // build's own settings: a switch must read true or false, a number must
    // be a number, and every "*_base" address must be an absolute http(s)
    // address. The first problem, naming its key (and the environment
    // variable when that set it), or empty when all is well.
    std::string check_against(const Config& schema) const;

private:
    std::optional<std::string> lookup(std::string_view key) const;
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::pair<std::string, Kind>> m_kinds;
};

}  // namespace eng
