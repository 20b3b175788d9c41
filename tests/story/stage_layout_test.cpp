// Where the stage puts its figures: the player, at the mark the prologue
// walks him to, stands wholly on the screen with his bubble.
#include <gtest/gtest.h>

#include "engine/ui/camera.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "story/story_fixture.hpp"

namespace story_test {
namespace {

class StageLayout : public StoryTest {};

TEST_F(StageLayout, ThePlayerAtHisPrologueMarkIsWhollyOnScreenWithHisBubble) {
    boot();
    enter(story::kPrologue);
    h().run_seconds(0.5);
    eng::Object* player = engine().world().find("Plyaer");
    ASSERT_NE(player, nullptr);
    // The prologue's walk ends here, in the stage's own units.
    player->set_local_position({-2.86f, player->local_position().y, 0});
    h().step();
    eng::Camera* camera = eng::Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    const float width = engine().input().screen_size().x;
    for (eng::Object* o : {player, player->find_child("Hukidashi")}) {
        ASSERT_NE(o, nullptr);
        SCOPED_TRACE(o->name());
        const auto* sprite = o->get<eng::SpriteRenderer>();
        ASSERT_GT(sprite->size().x, 0);
        const eng::Vec3 at = o->world_position();
        const float half = sprite->size().x * o->world_scale().x / 2;
        EXPECT_GE(camera->world_to_screen({at.x - half, at.y, 0}).x, 0);
        EXPECT_LE(camera->world_to_screen({at.x + half, at.y, 0}).x, width);
    }
}

}  // namespace
}  // namespace story_test
