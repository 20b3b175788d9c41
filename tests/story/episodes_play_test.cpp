#include <gtest/gtest.h>

#include <algorithm>

#include "story/story_fixture.hpp"

namespace story_test {
namespace {

int ep_turns(int n) { return static_cast<int>(story::episode(n)->turns.size()); }
int ep_keys(int n) { return story::episode(n)->key_count(); }

class EpisodesPlay : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        boot();
    }
};

// Each episode a hand-over can name, from its first turn to its exit, with a
// tap whenever the box waits: every line is typed once and the episode leaves
// the way its hand-over says.
TEST_F(EpisodesPlay, EveryEpisodePlaysToItsExit) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        // Episode 1 follows a restoration in a process without a payment;
        // the others follow a payment, which leaves through the interstitial step.
        const bool paid = n >= 2;
        enter(n, paid, paid ? 1 : 0);
        story::Tark_Episode* ep = running();
        ASSERT_NE(ep, nullptr);
        ASSERT_EQ(ep->object().name(), "Tark_Story_" + std::to_string(n));
        auto* rec = ep->object().add<Recorder>();
        rec->listen(story::kSerifuStart, true);
        rec->listen(story::kAllEnd, false);
        auto record = rec->record;
        ASSERT_TRUE(tap_through(600));
        EXPECT_EQ(world().active_scene(), "Game_Bijyutukan");
        EXPECT_EQ(static_cast<int>(record->size()), ep_keys(n) + ep_turns(n));
        EXPECT_EQ(std::count(record->begin(), record->end(), "All_End"), ep_turns(n));
    }
}

TEST_F(EpisodesPlay, EpisodeEightBringsTheSwindlerBackForOneLine) {
    enter(8, true, 1);
    story::Tark_Episode* ep = running();
    ASSERT_TRUE(play_to_turn(8));
    // 3 s exit, 0.5 s back to x 4, then the line; 4 s later he leaves in 0.5 s.
    h().run_seconds(3.4);
    EXPECT_FALSE(box_shown());
    h().run_seconds(0.2);
    EXPECT_TRUE(box_shown());
    EXPECT_NEAR(ep->_sagishi->object().local_position().x, 4, 1e-3);
    EXPECT_EQ(ep->_sagishi->pose(), 11);
    h().tap("Tap");
    h().tap("Tap");
    EXPECT_EQ(ep->_turn_cnt, 9) << "the player may tap on before he leaves";
    h().run_seconds(4.2);
    EXPECT_EQ(ep->_sagishi->pose(), 1);
    h().run_seconds(0.5);
    EXPECT_NEAR(ep->_sagishi->object().local_position().x, story::kExitX, 1e-3);
}

TEST_F(EpisodesPlay, EpisodeFourPosesHalfASecondIntoTheReveal) {
    enter(4, true, 1);
    story::Tark_Episode* ep = running();
    ASSERT_TRUE(play_to_turn(5));
    EXPECT_TRUE(box_shown()) << "the line starts with the reveal";
    EXPECT_EQ(ep->_sagishi->pose(), 15);
    EXPECT_NE(ep->_kantyou->pose(), 5);
    h().run_seconds(0.55);
    EXPECT_EQ(ep->_kantyou->pose(), 5);
    EXPECT_EQ(ep->_plyaer->pose(), 8);
}

}  // namespace
}  // namespace story_test
