#pragma once
// Where the game meets the engine: every scene and template of the game is
// registered here, and the first scene named.
#include "engine/core/engine.hpp"

namespace app {

// Registers the game's scenes, templates and plugin stand-ins.
void register_game(eng::Engine& engine);
// The scene the app starts in.
const char* first_scene();

}  // namespace app
