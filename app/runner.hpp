#pragma once
// Running the game: headless (simulated frames, scripted input, a tree dump
// at exit) or in a window.
#include <string>
#include <vector>

#include "app/options.hpp"
#include "engine/core/engine.hpp"

namespace app {

int run_headless(const Options& opt);
int run_window(const Options& opt);

// One line of a --script file: at `at` seconds, do `action` with `args`.
struct ScriptStep {
    double at = 0;
    std::string action;  // tap, drag, pinch, type, key, pause, resume, quit
    std::vector<std::string> args;
};
// Blank lines and lines starting with '#' are skipped; a bad line fails the whole script.
bool parse_script(const std::string& text, std::vector<ScriptStep>& out, std::string& error);

// First line: the active scene; then every live object, one a line:
// path, label, active flag, world position and any text it shows.
std::string dump_tree(eng::Engine& engine);

}  // namespace app
