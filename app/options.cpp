#include "app/options.hpp"

#include <cstdlib>
#include <cstring>

#include "engine/util/codec.hpp"

namespace app {

const char* usage() {
    return "usage: museum [--headless] [--data-dir DIR] [--config FILE] [--clock YYYY-MM-DDTHH:MM:SS]\n"
           "              [--frames N | --seconds S] [--script FILE] [--screenshot FILE]\n"
           "              [--dump-tree FILE] [--log FILE]\n";
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return false;
        } else if (a == "--config") {
            if (!value(o.config_file)) return false;
        } else if (a == "--clock") {
            if (!value(o.clock)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            auto n = eng::parse_int64(v);
            if (!n || *n < 0) return error = "--frames takes a whole number", false;
            o.frames = static_cast<long>(*n);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            auto s = eng::parse_double(v);
            if (!s || *s < 0) return error = "--seconds takes a number of seconds", false;
            o.seconds = *s;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--dump-tree") {
            if (!value(o.dump_tree)) return false;
        } else if (a == "--log") {
            if (!value(o.log_file)) return false;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

std::optional<eng::Config> load_config(const Options& opt, std::string& error) {
    std::string file = opt.config_file;
    if (file.empty())
        if (const char* env = std::getenv("MUSEUM_CONFIG")) file = env;
    // The settings this build ships with.
    if (file.empty() && std::filesystem::exists(MUSEUM_DEFAULT_CONFIG)) file = MUSEUM_DEFAULT_CONFIG;
    if (file.empty()) return eng::Config{};
    if (!std::filesystem::exists(file)) {
        error = "settings file not found: " + file;
        return std::nullopt;
    }
    auto c = eng::Config::load(file, &error);
    if (!c) error = "settings file " + file + " is damaged: " + error;
    return c;
}

std::filesystem::path assets_dir(const eng::Config& config) {
    const std::string dir = config.get("engine.assets_dir", "");
    return dir.empty() ? std::filesystem::path(MUSEUM_ASSETS_DIR) : std::filesystem::path(dir);
}

std::filesystem::path data_dir(const Options& opt, const eng::Config& config) {
    if (!opt.data_dir.empty()) return opt.data_dir;
    const std::string dir = config.get("engine.data_dir", "");
    return dir.empty() ? eng::Storage::default_data_dir("museum") : std::filesystem::path(dir);
}

}  // namespace app
