#include "app/game.hpp"

namespace app {

void register_game(eng::Engine& engine) {
    // Until the game's own scenes exist, the app boots an empty first scene.
    if (!engine.world().has_scene("Logo")) engine.world().register_scene("Logo", -1, [](eng::Engine&) {});
}

const char* first_scene() { return "Logo"; }

}  // namespace app
