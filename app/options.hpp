#pragma once
// The command line of the game binary, and where its files come from.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/storage.hpp"

namespace app {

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

// The settings file (--config, else MUSEUM_CONFIG, else config/settings.json
// of the source tree) with its environment overrides.
std::optional<eng::Config> load_config(const Options& opt, std::string& error);
// "engine.assets_dir", else the folder the build was made from.
std::filesystem::path assets_dir(const eng::Config& config);
// --data-dir, else "engine.data_dir", else the XDG data home.
std::filesystem::path data_dir(const Options& opt, const eng::Config& config);

}  // namespace app
