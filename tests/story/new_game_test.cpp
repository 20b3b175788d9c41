#include <gtest/gtest.h>

#include "story/story_fixture.hpp"

namespace story_test {
namespace {

// A player's first minutes: the boot, the whole prologue tapped through,
// then the museum with the first artwork owned.
TEST_F(StoryTest, ANewGameGoesFromTheBootThroughThePrologueToTheMuseum) {
    boot_game();
    ASSERT_TRUE(h().run_until([&] { return world().active_scene() == "Tark"; }, 60));
    h().step();
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->object().name(), "Tark_Story_0");
    EXPECT_NE(box()._text_serifu, nullptr);
    int turns_seen = 0;
    int last = -1;
    ASSERT_TRUE(h().run_until(
        [&] {
            if (world().active_scene() != "Tark") return true;
            if (auto* ep = running(); ep && ep->_turn_cnt != last) {
                last = ep->_turn_cnt;
                ++turns_seen;
            }
            if (box_shown()) h().tap("Tap");
            return false;
        },
        900, 0.05f));
    EXPECT_EQ(turns_seen, 34) << "turns 0 to 32, then the end";
    EXPECT_EQ(world().active_scene(), "Game_Bijyutukan");
    EXPECT_EQ(saved()["My_Get_Bijyutu"], 0);
}

}  // namespace
}  // namespace story_test
