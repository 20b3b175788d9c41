#pragma once
// The game's scenes as the frame knows them: the first scene "Logo", which
// builds the persistent root objects, and the five numbered scenes that
// Data_Manager::ScreenChange goes to. Later parts of the game register their
// real builders under the same names (a new registration replaces the old).
#include <array>

#include "engine/core/engine.hpp"

namespace frame {

inline constexpr const char* kLogoScene = "Logo";
inline constexpr int kLogoSceneNumber = -1;
// By number: 0 language reload, 1 title, 2 museum, 3 restoration, 4 story.
inline constexpr std::array<const char*, 5> kSceneNames{"Loding", "Title", "Game_Bijyutukan", "Game_Syuhuku", "Tark"};
// Label of the scene object the fade curtain and the windows hang under.
inline constexpr const char* kCanvasLabel = "Canvas";

// Registers "Logo" (-1) and the five numbered scenes, each with its "Canvas".
void register_frame(eng::Engine& engine);
// The persistent objects of the first scene: the root Data_Manager, the
// AudioManager and the FadeInOut. A second call builds copies that remove
// themselves.
void build_root_objects(eng::Engine& engine);
// An object named and labelled "Canvas" with a screen canvas, as every scene has.
eng::Object* build_canvas(eng::Engine& engine);

// Forgets every process-wide value of the frame (the record, the constants'
// run-time fields), as a new process would start.
void reset_process_state();

}  // namespace frame
