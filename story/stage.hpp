#pragma once
// The story scene "Tark", built by code: the stage in the world (wall and
// floor, the artwork prop, the curtain, the visitors, the three actors with
// their shadows and speech bubbles) and on the scene's canvas the dialogue
// canvas with the text box, the spare choice panel, the skip button and the
// black overlay; then one object per episode and the scene's root.
#include "engine/core/engine.hpp"

namespace story {

void build_story_scene(eng::Engine& engine, eng::Object& canvas);

}  // namespace story
