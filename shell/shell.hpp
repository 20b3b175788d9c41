#pragma once
// The shell: the boot scenes and the screens around the game. Call
// register_shell after frame::register_frame; it replaces the frame's plain
// "Logo" scene and gives "Loding" its screen.
//
// "Logo" (the first scene): the frame's persistent objects plus the
// LocalizationManager, then the remote settings reader, the language starter
// and the Logo_Manager that opens the prologue or the title.
// "Loding" (scene 0): reloads the language table and returns to the title.
// "Title" (scene 1): the title and its small screens (title_scene.hpp).
#include "engine/core/engine.hpp"
#include "shell/logo_manager.hpp"
#include "shell/loding_manager.hpp"
#include "shell/settings_address.hpp"
#include "shell/title_scene.hpp"
#include "shell/www_chk_manager.hpp"

namespace shell {

void register_shell(eng::Engine& engine);

}  // namespace shell
