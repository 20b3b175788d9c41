#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/sprite_renderer.hpp"
#include "restoration/artwork_data.hpp"
#include "story/story_fixture.hpp"

namespace story_test {
namespace {

class PlayTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        boot();
    }
};

TEST_F(PlayTest, ThePrologueChangesTheStageUnderTheBlackAndGivesTheFirstArtwork) {
    enter(story::kPrologue);
    h().step();
    story::Tark_Episode* ep = running();
    ASSERT_EQ(ep->object().name(), "Tark_Story_0");
    EXPECT_TRUE(ep->_kyaku_obj->active_self());
    EXPECT_TRUE(ep->_bijyutu_Gloop_Tark->_bijyutu_open->active_self());
    ASSERT_TRUE(play_to_turn(21));
    EXPECT_FALSE(box_shown());
    // Follow turn 21 frame by frame: the exit, the blackout, the swap, the line.
    eng::Image& overlay = *ep->_anten_image;
    double arrived = -1, swapped = -1, line = -1;
    float alpha_at_swap = -1;
    bool overlay_at_line = true;
    h().run_until(
        [&] {
            const double now = engine().time().unscaled_time;
            if (arrived < 0 && ep->_sagishi->object().local_position().x >= story::kExitX - 1e-4f) arrived = now;
            if (swapped < 0 && !ep->_kyaku_obj->active_self()) {
                swapped = now;
                alpha_at_swap = overlay.alpha();
                EXPECT_TRUE(ep->_bijyutu_Gloop_Tark->_obj[0]->active_self());
                EXPECT_TRUE(ep->_bijyutu_Gloop_Tark->_damaged[0]->active_self()) << "a wreck, nothing restored yet";
                EXPECT_EQ(ep->_dontyou_L->local_scale().x, 1);
            }
            if (line < 0 && box_shown()) {
                line = now;
                overlay_at_line = overlay.object().active_self();
            }
            return line >= 0;
        },
        10);
    EXPECT_NEAR(arrived - swapped, -1, 0.1);
    EXPECT_NEAR(line - arrived, 2, 0.1);
    EXPECT_FLOAT_EQ(alpha_at_swap, 1) << "the swap happens in the dark";
    EXPECT_FALSE(overlay_at_line) << "the line starts once the stage is clear";
    EXPECT_FALSE(ep->_tark_Manager->_nameObj->active_self()) << "narration";

    EXPECT_TRUE(tap_through());
    EXPECT_EQ(world().active_scene(), "Game_Bijyutukan");
    EXPECT_EQ(frame::SaveData::Instance().My_Get_Bijyutu, 0);
    EXPECT_EQ(saved()["My_Get_Bijyutu"], 0);
}

// The pictures the stage draws for artwork `n` right now.
std::vector<std::string> shown(story::Tark_Episode& ep, int n) {
    std::vector<std::string> out;
    for (auto* s : ep._bijyutu_Gloop_Tark->_obj[static_cast<std::size_t>(n)]->get_all_in_children<eng::SpriteRenderer>(false))
        if (s->picture()) out.push_back(s->picture()->path);
    std::sort(out.begin(), out.end());
    return out;
}

// Episode 6 reveals artwork 5 just bought; the ending shows it again after
// all twenty are restored. The reveal draws what the round will ask to
// repair, the ending the finished piece.
TEST_F(PlayTest, ThePieceOnStageIsAWreckUntilRestored) {
    const auto record = restoration::load_artwork(engine().resources(), 5);
    ASSERT_TRUE(record);
    std::vector<std::string> as_bought{record->base};
    for (auto& spot : record->spots) as_bought.push_back(spot.damage);
    std::sort(as_bought.begin(), as_bought.end());

    frame::SaveData::Instance().My_Get_Bijyutu = 5;
    frame::SaveData::Instance().My_Lv = 4;
    enter(6, true, 1);
    story::Tark_Episode* ep = running();
    ASSERT_TRUE(play_to_turn(2));  // past the curtain reveal of turn 1
    h().run_seconds(0.6);
    ASSERT_NEAR(ep->_dontyou_L->local_scale().x, 0.3f, 1e-4) << "the curtain is open";
    EXPECT_EQ(shown(*ep, 5), as_bought);

    frame::SaveData::Instance().My_Get_Bijyutu = 19;
    frame::SaveData::Instance().My_Lv = 19;
    enter(story::kEnding);
    ep = running();
    ASSERT_TRUE(play_to_turn(7));
    EXPECT_EQ(shown(*ep, 5), std::vector<std::string>{"Bijyutuhin/Picture/Bijyutu_5"});
}

TEST_F(PlayTest, TheSwindlerWalksOffDuringTheEndingAndTheReviewIsArmed) {
    enter(story::kEnding);
    h().step();
    story::Tark_Episode* ep = running();
    ASSERT_TRUE(play_to_turn(4));
    ASSERT_TRUE(h().run_until([&] { return box_shown(); }, 5));
    h().tap("Tap");  // line 0 complete
    h().tap("Tap");  // line 1 starts: pose 15, the walk-off 1 s later
    EXPECT_EQ(ep->_sagishi->pose(), 15);
    EXPECT_TRUE(ep->_hukidashi_sagishi->active_self());
    h().run_seconds(1.05);
    EXPECT_FALSE(ep->_hukidashi_sagishi->active_self());
    EXPECT_EQ(ep->_sagishi->pose(), 1);
    EXPECT_TRUE(box_shown()) << "the line goes on";
    h().run_seconds(0.5);
    // Past 0.85 but short of the exit means he is still on his way.
    const float x = ep->_sagishi->object().local_position().x;
    EXPECT_GT(x, 0.85f);
    EXPECT_LT(x, story::kExitX);
    h().tap("Tap");
    h().tap("Tap");
    EXPECT_EQ(ep->_turn_cnt, 5) << "the turn ends while he walks";
    EXPECT_LT(ep->_sagishi->object().local_position().x, story::kExitX);
    EXPECT_TRUE(tap_through());
    EXPECT_EQ(world().active_scene(), "Game_Bijyutukan");
    EXPECT_EQ(saved()["Review_On"], true) << "in the record the scene change wrote";
}

}  // namespace
}  // namespace story_test
