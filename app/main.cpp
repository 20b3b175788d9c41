// The game binary: parses the command line, builds the engine on the chosen
// backend, registers the game and runs it until it quits.
#include <cstdio>
#include <filesystem>

#include "app/options.hpp"
#include "app/runner.hpp"
#include "engine/util/log.hpp"

int main(int argc, char** argv) {
    app::Options opt;
    std::string error;
    if (!app::parse_options(argc, argv, opt, error)) {
        std::fprintf(stderr, "museum: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(app::usage(), stdout);
        std::fputs("\n", stdout);
        std::fputs(app::help(), stdout);
        return 0;
    }
    for (const std::string& problem : {app::check_paths(opt), app::check_clock(opt.clock)})
        if (!problem.empty()) {
            std::fprintf(stderr, "museum: %s\n", problem.c_str());
            return 2;
        }
    if (!opt.log_file.empty()) eng::Log::get().set_file(opt.log_file);
    return opt.headless ? app::run_headless(opt) : app::run_window(opt);
}
