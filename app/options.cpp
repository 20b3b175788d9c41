#include "app/options.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/clock.hpp"
#include "engine/util/codec.hpp"

namespace app {

const char* usage() {
    return "usage: museum [--headless] [--data-dir DIR] [--config FILE] [--clock YYYY-MM-DDTHH:MM:SS]\n"
           "              [--frames N | --seconds S] [--script FILE] [--screenshot FILE]\n"
           "              [--dump-tree FILE] [--log FILE] [--help]\n";
}

const char* help() {
    return "Runs the museum game: in a window, or headless against a simulated clock.\n"
           "\n"
           "  --headless        no window; 60 simulated frames a second, input from --script\n"
           "  --data-dir DIR    the folder of the record and settings (default\n"
           "                    $XDG_DATA_HOME/museum); it must be a folder, not a file\n"
           "  --config FILE     the settings file (default: the build's config/settings.json)\n"
           "  --clock WHEN      headless start time, local, YYYY-MM-DDTHH:MM:SS\n"
           "                    (default 2026-01-01T09:00:00)\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds (at most a day of game time)\n"
           "  --script FILE     headless input: one step a line, '<seconds> <step>'\n"
           "  --screenshot FILE at the end, save the screen as a PNG\n"
           "  --dump-tree FILE  at the end, write the scene and every live object\n"
           "  --log FILE        write the log to FILE too\n"
           "  --help            this text\n"
           "\n"
           "Script steps (points in screen pixels, origin top left, y down, as in a screenshot):\n"
           "  tap NAME               tap the centre of the named object, if a player could:\n"
           "                         it shows, lies on screen and nothing covers it\n"
           "  tap X Y                tap a point\n"
           "  drag X1 Y1 X2 Y2       press at one point, move to the other, release\n"
           "  pinch X Y FROM TO      two fingers about X Y, FROM pixels apart to TO\n"
           "  key escape             the back key\n"
           "  pause | resume         send the game to the background and back\n"
           "  quit                   quit as the player would\n"
           "  type NAME TEXT         type TEXT (the rest of the line, spaces kept) into the\n"
           "                         shown input field NAME, as a player would\n"
           "Lines starting with # are comments. A bad value is one line on stderr and exit 2.\n";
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
            if (o.data_dir.empty()) return error = "--data-dir needs a folder, not an empty name", false;
        } else if (a == "--config") {
            if (!value(o.config_file)) return false;
            if (o.config_file.empty()) return error = "--config needs a settings file, not an empty name", false;
        } else if (a == "--clock") {
            if (!value(o.clock)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            auto n = eng::parse_int64(v);
            if (!n || *n < 0 || *n > kMaxRunFrames)
                return error = "--frames takes a whole number from 0 to " + std::to_string(kMaxRunFrames), false;
            o.frames = static_cast<long>(*n);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            auto s = eng::parse_double(v);
            if (!s || !std::isfinite(*s) || *s < 0 || *s > kMaxRunSeconds)
                return error = "--seconds takes a number of seconds from 0 to " + eng::format_double(kMaxRunSeconds),
                       false;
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
            error = "unknown argument " + a + " (museum --help lists the options)";
            return false;
        }
    }
    return true;
}

std::optional<eng::Config> load_config(const Options& opt, std::string& error) {
    std::string file = opt.config_file;
    // An empty MUSEUM_CONFIG leaves file empty, so it counts as unset.
    if (file.empty())
        if (const char* env = std::getenv("MUSEUM_CONFIG")) file = env;
    // The settings this build ships with.
    if (file.empty() && std::filesystem::exists(MUSEUM_DEFAULT_CONFIG)) file = MUSEUM_DEFAULT_CONFIG;
    // With no file at all the run goes on with a default-made Config.
    std::optional<eng::Config> c = eng::Config{};
    if (!file.empty()) {
        if (!std::filesystem::exists(file)) {
            error = "settings file not found: " + file;
            return std::nullopt;
        }
        if (std::filesystem::is_directory(file)) {
            error = "settings file " + file + " is a folder";
            return std::nullopt;
        }
        c = eng::Config::load(file, &error);
        if (!c) {
            error = "settings file " + file + " is damaged: " + error;
            return c;
        }
    }
    // The build's own settings say what kind of value each key takes.
    std::optional<eng::Config> schema;
    if (std::filesystem::exists(MUSEUM_DEFAULT_CONFIG)) schema = eng::Config::load(MUSEUM_DEFAULT_CONFIG);
    // Without a default file that loads, the settings are checked against themselves.
    const std::string problem = c->check_against(schema ? *schema : *c);
    if (!problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    return c;
}

std::string check_paths(const Options& opt) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!opt.data_dir.empty() && fs::exists(opt.data_dir, ec) && !fs::is_directory(opt.data_dir, ec))
        return "--data-dir " + opt.data_dir + " is a file, not a folder";
    if (!opt.script.empty()) {
        if (!fs::exists(opt.script, ec)) return "script not found: " + opt.script;
        if (!fs::is_regular_file(opt.script, ec)) return "script " + opt.script + " is not a file";
    }
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--screenshot", &opt.screenshot}, {"--dump-tree", &opt.dump_tree}, {"--log", &opt.log_file}};
    for (const auto& [flag, path] : outputs) {
        if (path->empty()) continue;
        if (fs::is_directory(*path, ec)) return std::string(flag) + " " + *path + " is a folder";
        // Written where the player says, never into folders made on a guess.
        const fs::path parent = fs::path(*path).parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec))
            return std::string(flag) + " " + *path + ": the folder " + parent.string() + " does not exist";
    }
    return {};
}

std::string check_clock(const std::string& clock) {
    if (clock.empty() || eng::parse_iso_local(clock)) return {};
    // The shape is right but the date is not one the calendar has.
    const bool shaped = clock.size() == 19 && clock[4] == '-' && clock[7] == '-' && clock[10] == 'T' &&
                        clock[13] == ':' && clock[16] == ':';
    // When parsing fails, 2023-02-30T10:00:00 has 19 characters with its marks in place and is
    // called not real, while 2023-2-30 gets the format message.
    return shaped ? "--clock " + clock + " is not a real date and time"
                  : "--clock takes YYYY-MM-DDTHH:MM:SS, not " + clock;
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
