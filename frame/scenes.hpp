#pragma once
// The first scene "Logo", which builds the persistent root objects, and the
// five numbered scenes of the scene table. A numbered scene that no folder has
// registered a builder for (frame::register_screen) is an empty scene with its
// "Canvas".
#include "engine/core/engine.hpp"
#include "frame/scene_table.hpp"

namespace frame {

// Label of the scene object the fade curtain and the windows hang under.
inline constexpr const char* kCanvasLabel = "Canvas";

// Registers "Logo" (-1) and every numbered scene without a screen builder.
void register_frame(eng::Engine& engine);
// The persistent objects of the first scene: the root Data_Manager, the
// AudioManager and the FadeInOut. A second call builds copies that remove
// themselves.
void build_root_objects(eng::Engine& engine);
// An object named and labelled "Canvas" with a screen canvas, as every scene has.
eng::Object* build_canvas(eng::Engine& engine);

// Forgets every process-wide value of the game (the record, the constants'
// run-time fields, the framework's stores), as a new process would start.
// A new engine does this by itself; tests call it to clean up after.
void reset_process_state();

}  // namespace frame
