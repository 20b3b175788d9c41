#pragma once
// The story scenes: the scene "Tark" that plays one episode of the story,
// its text box, its three actors and the one episode engine that runs every
// episode from its table.
#include "engine/core/engine.hpp"
#include "story/actors.hpp"
#include "story/bijyutu_gloop_tark.hpp"
#include "story/episode_script.hpp"
#include "story/episode_tables.hpp"
#include "story/s_tark.hpp"
#include "story/serect_manager.hpp"
#include "story/serifu_manager.hpp"
#include "story/tark.hpp"
#include "story/tark_episode.hpp"
#include "story/tark_manager.hpp"
#include "story/tark_story.hpp"
#include "story/tark_test.hpp"

namespace story {

// Declares the scene "Tark" with the frame.
void register_story(eng::Engine& engine);

}  // namespace story
