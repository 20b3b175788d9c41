#pragma once
// The command line of the game binary, and where its files come from.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/storage.hpp"

namespace app {

// The longest run a command line or a script may ask for: a day of game time
// (a headless day takes well under a minute).
inline constexpr double kMaxRunSeconds = 24 * 60 * 60;
inline constexpr long kMaxRunFrames = static_cast<long>(kMaxRunSeconds * 60);

struct Options {
    bool help = false;
    bool headless = false;
    std::string data_dir;
    std::string config_file;
    std::string clock;  // local wall clock at start, YYYY-MM-DDTHH:MM:SS
    long frames = -1;
    double seconds = -1;
    std::string script;
    std::string screenshot;
    std::string dump_tree;
    std::string log_file;
};

bool parse_options(int argc, char** argv, Options& out, std::string& error);
const char* usage();
// What --help prints: the usage, then what each option and script step does.
const char* help();

// The settings file (--config, else MUSEUM_CONFIG, else config/settings.json
// of the source tree) with its environment overrides.
std::optional<eng::Config> load_config(const Options& opt, std::string& error);
// The files named on the command line: the script must be a readable file,
// and every output must go into a folder that exists. The first problem, or empty.
std::string check_paths(const Options& opt);
// Empty when --clock is unset or a real local date and time.
std::string check_clock(const std::string& clock);
// "engine.assets_dir", else the folder the build was made from.
std::filesystem::path assets_dir(const eng::Config& config);
// --data-dir, else "engine.data_dir", else the XDG data home.
std::filesystem::path data_dir(const Options& opt, const eng::Config& config);

}  // namespace app
