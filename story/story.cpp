/*
 * Hands the frame build_story_scene as the builder of the kSceneStory screen.
 */
#include "story/story.hpp"

#include "frame/scene_table.hpp"
#include "story/stage.hpp"

namespace story {

void register_story(eng::Engine& engine) { frame::register_screen(engine, frame::kSceneStory, build_story_scene); }

}  // namespace story
