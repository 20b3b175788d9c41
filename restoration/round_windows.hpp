#pragma once
// What every panel of the restoration room does with its sounds. Its windows
// go through frame/window_list.hpp: each panel keeps its own, newest last.
#include <string_view>

namespace eng {
class Engine;
}  // namespace eng

namespace restoration {

// Plays a sound effect by name (nothing without the scene's sound manager).
void play_se(eng::Engine& engine, std::string_view name);

}  // namespace restoration
