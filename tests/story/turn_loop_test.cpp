#include <gtest/gtest.h>

#include "engine/util/log.hpp"
#include "publisher/game_ad_manager.hpp"
#include "story/story_fixture.hpp"

namespace story_test {
namespace {

// Turn 1 waits 2 s before its line; turn 2's steps run on after its line.
constexpr std::string_view kFixture = R"(
setup: standard artwork 0
| 0 | Name_1 | K0, K1 | director 9 | index 1: director 11 |
| 1 | Name_5 | K2 | walk swindler to x 2 over 1 s; then swindler 5; wait 1 s; swindler 2 | - |
| 2 | - | K3 | lines; wait 2 s; director 14 | - |
| 3 | Name_4 | K4 | - | - |
)";

class TurnLoopTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        boot();
    }
    void start_fixture(bool tark_ad = false) {
        enter(story::kPrologue, tark_ad);
        ep = replace_episode(kFixture);
        rec = ep->object().add<Recorder>();
        rec->listen(story::kSerifuStart, true);
        rec->listen(story::kAllEnd, false);
    }
    int pose(story::Tark_Actor* a) { return a->pose(); }
    bool bubble(eng::Ref<eng::Object>& b) { return b && b->active_self(); }
    // Completes the shown line, or ends the turn.
    void tap() { h().tap("Tap"); }
    void end_turn() {
        tap();
        tap();
    }
    story::Tark_Episode* ep = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(TurnLoopTest, TurnZeroStartsAfterOneUnscaledSecond) {
    // At scale 0 scaled time stands still, so a line that still appears between 0.9 s and 1.1 s
    // shows that the wait runs on unscaled time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        start_fixture();
        engine().set_time_scale(scale);
        h().run_seconds(0.9);
        EXPECT_FALSE(box_shown());
        EXPECT_FALSE(ep->_serifu_Manager->_canvas->active_self());
        h().run_seconds(0.2);
        EXPECT_TRUE(box_shown());
        EXPECT_TRUE(ep->_serifu_Manager->_canvas->active_self());
        EXPECT_EQ(pose(ep->_kantyou.get()), 9);
        EXPECT_EQ(rec->calls, (std::vector<std::string>{"Serifu_Start:0"}));
        engine().set_time_scale(1);
    }
}

TEST_F(TurnLoopTest, ThePrologueWaitsTwoSeconds) {
    enter(story::kPrologue);
    h().run_seconds(1.9);
    EXPECT_FALSE(box_shown());
    h().run_seconds(0.2);
    EXPECT_TRUE(box_shown());
}

TEST_F(TurnLoopTest, PosesFollowTheLineIndex) {
    start_fixture();
    h().run_seconds(1.1);
    EXPECT_EQ(pose(ep->_kantyou.get()), 9);
    tap();  // line 0 complete
    EXPECT_EQ(pose(ep->_kantyou.get()), 9);
    tap();  // line 1 starts
    EXPECT_EQ(pose(ep->_kantyou.get()), 11);
}

TEST_F(TurnLoopTest, AWalkAndAWaitHoldTheLinesWhichStartOnce) {
    start_fixture();
    h().run_seconds(1.1);
    for (int i = 0; i < 4; ++i) tap();  // through turn 0's two lines
    EXPECT_EQ(ep->_turn_cnt, 1);
    EXPECT_FALSE(box_shown());
    EXPECT_FALSE(bubble(ep->_hukidashi_kantyou)) << "bubbles go between turns";
    // The 1 s walk is over and the 1 s wait has begun: the pose set on arrival shows, but the line
    // is still held back.
    h().run_seconds(1.05);
    EXPECT_EQ(pose(ep->_sagishi.get()), 5) << "arrived";
    EXPECT_NEAR(ep->_sagishi->object().local_position().x, 2, 1e-4);
    EXPECT_FALSE(box_shown());
    // Taps while the box is hidden change nothing.
    tap();
    // Now 2.05 s into the turn, past walk and wait together, so the last pose is set and the line
    // starts.
    h().run_seconds(1.0);
    EXPECT_TRUE(box_shown());
    EXPECT_EQ(pose(ep->_sagishi.get()), 2);
    EXPECT_TRUE(bubble(ep->_hukidashi_sagishi));
    // Extra time in which a second start of the same line would show up in the record.
    h().run_seconds(3);
    // One for turn 0 and one for turn 1. All_End stands at 1 because only turn 0 has been tapped
    // to its end.
    EXPECT_EQ(rec->count("Serifu_Start:0"), 2) << "once per turn";
    EXPECT_EQ(rec->count("All_End"), 1);
}

TEST_F(TurnLoopTest, StepsAfterTheLinesRunIntoTheNextTurn) {
    start_fixture();
    h().run_seconds(1.1);
    for (int i = 0; i < 4; ++i) tap();
    // Covers turn 1's walk and wait, 1 s each, so that its line is up before the taps.
    h().run_seconds(2.1);
    end_turn();  // turn 1
    EXPECT_EQ(ep->_turn_cnt, 2);
    EXPECT_TRUE(box_shown()) << "narration starts at once";
    EXPECT_FALSE(ep->_tark_Manager->_nameObj->active_self());
    EXPECT_FALSE(bubble(ep->_hukidashi_kantyou) || bubble(ep->_hukidashi_player) || bubble(ep->_hukidashi_sagishi));
    end_turn();  // turn 2, before its wait is over
    EXPECT_EQ(ep->_turn_cnt, 3);
    EXPECT_TRUE(bubble(ep->_hukidashi_kantyou) && bubble(ep->_hukidashi_player)) << "two speak together";
    EXPECT_NE(pose(ep->_kantyou.get()), 14);
    // Turn 2's 2 s wait runs out during turn 3, and its pose still arrives.
    h().run_seconds(2.1);
    EXPECT_EQ(pose(ep->_kantyou.get()), 14);
}

TEST_F(TurnLoopTest, PastTheLastRowTheEpisodeEndsOnce) {
    start_fixture();
    const bool done = tap_through(60);
    EXPECT_TRUE(done);
    EXPECT_EQ(world().active_scene(), "Game_Bijyutukan");
    // The end is logged a single time even though the taps went on until the scene changed.
    EXPECT_EQ(logged("ADInterstital_End"), 1);
}

TEST_F(TurnLoopTest, EndingDropsPendingWaitsAndWalks) {
    // After an interstitial the scene stays half a second: turn 1's line falls due in it.
    for (const auto& [tark_ad, into_turn] : {std::pair{false, 0.0}, std::pair{true, 1.7}}) {
        SCOPED_TRACE(tark_ad);
        start_fixture(tark_ad);
        h().run_seconds(1.1);
        for (int i = 0; i < 4; ++i) tap();  // turn 1's walk is under way
        h().run_seconds(into_turn);
        const auto lines = rec->calls;
        ep->Tark_End();
        ep->Tark_End();
        h().run_seconds(0.05);
        EXPECT_FALSE(box_shown());
        EXPECT_FALSE(ep->_btn_skip->active_self());
        const eng::Ref<Recorder> kept(rec);
        h().run_seconds(0.4);
        if (tark_ad) {  // the direct exit has taken the scene down by now
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->calls, lines) << "no line starts after the end";
            EXPECT_FALSE(box_shown());
        }
        h().run_until([&] { return world().active_scene() != "Tark"; }, 5);
        EXPECT_EQ(logged("ADInterstital_End"), 1) << "the direct case's one exit; the interstitial logs none";
    }
}

TEST_F(TurnLoopTest, TheSceneKeepsTheChosenEpisodeAndStartsItsMusic) {
    struct Case {
        int sel;
        const char* kept;
        const char* music;
    };
    const Case cases[] = {{story::kPrologue, "Tark_Story_0", "Bgm_Bijyutu"},
                          {7, "Tark_Story_7", "Bgm_Tark"},
                          {story::kEnding, "Tark_Story_100", "Bgm_Tark"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sel);
        enter(c.sel);
        h().step();
        std::vector<std::string> left;
        for (auto* e : world().find_components<story::Tark_Episode>(true))
            if (!e->is_destroying() && !e->object().is_destroying()) left.push_back(e->object().name());
        EXPECT_EQ(left, std::vector<std::string>{c.kept});
        h().run_seconds(0.2);
        EXPECT_FALSE(engine().audio().music_playing());
        h().run_seconds(0.15);
        EXPECT_EQ(frame::AudioManager::Instance(engine())->bgm_name(), c.music);
    }
}

TEST_F(TurnLoopTest, CurtainSoundsBlipsAndTheWalkOff) {
    enter(story::kPrologue);
    ep = replace_episode(R"(
setup: standard artwork 0
| 0 | Name_1 | K0 | curtain reveal | - |
| 1 | Name_3 | K1 | curtain reveal without Jyajan | - |
| 2 | Name_5 | K2 | - | - |
| 3 | Name_5 | K3 | walk-off without waiting | - |
)");
    struct Case {
        int katen, jyajan;
        const char* blip;
    };
    const Case turns[] = {{1, 1, "Kaiwa_0"}, {1, 0, "Kaiwa_2"}, {0, 0, "Kaiwa_3"}};
    h().run_seconds(0.9);
    engine().audio().clear_played();
    for (const Case& c : turns) {
        SCOPED_TRACE(c.blip);
        h().run_seconds(0.5);  // the turn's steps and part of its line
        EXPECT_EQ(played("KatenOpen"), c.katen);
        EXPECT_EQ(played("Jyajan"), c.jyajan);
        for (const char* blip : {"Kaiwa_0", "Kaiwa_1", "Kaiwa_2", "Kaiwa_3"})
            EXPECT_EQ(played(blip) > 0, std::string_view(blip) == c.blip) << blip;
        engine().audio().clear_played();
        end_turn();  // the next turn's steps run at once
    }
    // The walk-off eases out: three quarters of the way at half its 3 s.
    const float from = ep->_sagishi->object().local_position().x;
    h().run_seconds(1.5);
    const float done = (ep->_sagishi->object().local_position().x - from) / (story::kExitX - from);
    EXPECT_NEAR(done, 0.75f, 0.05f);
}

TEST_F(TurnLoopTest, AnEpisodeTheSceneDoesNotHoldLeavesForTheMuseum) {
    enter(55);
    EXPECT_TRUE(h().run_until([&] { return world().active_scene() == "Game_Bijyutukan"; }, 5));
}

TEST_F(TurnLoopTest, TheTwoExits) {
    struct Case {
        const char* name;
        bool tark_ad;
        int screen_nex;
        bool t_moyougae;
        const char* scene;
        bool leaves_at_once;
        int ad_clock_reads;
    };
    // Without a payment, screen_nex chooses the scene and the fade starts inside story_end. After
    // a payment the museum follows although screen_nex is 1, half a second later, and the ad clock
    // is read only when T_Moyougae is set.
    const Case cases[] = {
        {"new game", false, 0, false, "Game_Bijyutukan", true, 0},
        {"to the restoration", false, 1, true, "Game_Syuhuku", true, 0},
        {"after a payment, tutorial not done", true, 1, false, "Game_Bijyutukan", false, 0},
        {"after a payment", true, 1, true, "Game_Bijyutukan", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(story::kPrologue, c.tark_ad, c.screen_nex);
        frame::SaveData::Instance().T_Moyougae = c.t_moyougae;
        int reads = 0;
        auto& ads = veltrix::PersistentSingleton<veltrix::GameAdManager>::Instance(engine());
        // The fixed clock counts its calls, which shows whether the ad manager asked for the time.
        ads.set_clock([&reads] {
            ++reads;
            return 1000.0;
        });
        // fading() serves below as the sign that the scene is being left, so an unfinished fade-in
        // would be mistaken for it.
        h().run_seconds(0.5);  // the fade-in is over
        running()->story_end();
        EXPECT_EQ(frame::FadeInOut::Instance(engine())->fading(), c.leaves_at_once);
        if (!c.leaves_at_once) {
            h().run_seconds(0.45);
            EXPECT_FALSE(frame::FadeInOut::Instance(engine())->fading()) << "half a second first";
            EXPECT_EQ(reads, 0);
        }
        EXPECT_TRUE(h().run_until([&] { return world().active_scene() == c.scene; }, 5));
        EXPECT_EQ(reads, c.ad_clock_reads);
    }
}

TEST_F(TurnLoopTest, SkipRunsTheEndEffects) {
    struct Case {
        int sel;
        bool prologue;
    };
    for (const Case& c : {Case{story::kPrologue, true}, Case{story::kEnding, false}}) {
        SCOPED_TRACE(c.sel);
        enter(c.sel);
        // Past the prologue's 2 s opening wait, so the skip comes in the middle of play.
        h().run_seconds(3);
        EXPECT_TRUE(h().tap("Btn_Skip"));
        EXPECT_TRUE(h().run_until([&] { return world().active_scene() == "Game_Bijyutukan"; }, 5));
        eng::Json rec = saved();
        if (c.prologue)
            EXPECT_EQ(rec["My_Get_Bijyutu"], 0);
        else
            EXPECT_EQ(rec["Review_On"], true);
    }
}

TEST_F(TurnLoopTest, ANewBlackoutReplacesTheRunningOne) {
    start_fixture();
    h().step();
    // The fade-out would finish at 1 s. The blackout starts at 0.5 s and is full at 1.5 s, and the
    // check comes at 2 s, after both.
    ep->Anten_End(1);
    h().run_seconds(0.5);
    ep->Anten_Start(1);
    h().run_seconds(1.5);
    ASSERT_TRUE(ep->_anten_image->object().active_self()) << "the old fade-out does not hide it";
    EXPECT_FLOAT_EQ(ep->_anten_image->alpha(), 1);
    // A later fade-out must still work and hide the overlay once its second is over.
    ep->Anten_End(1);
    h().run_seconds(1.1);
    EXPECT_FALSE(ep->_anten_image->object().active_self());
}

TEST_F(TurnLoopTest, TheStageShowsNothingForAnArtworkItDoesNotHold) {
    start_fixture();
    h().step();
    auto& prop = *ep->_bijyutu_Gloop_Tark;
    // Shows a valid artwork first, so that the loop proves it is cleared and not merely absent
    // from the start.
    prop.Syoki_Set(3);
    EXPECT_TRUE(prop._obj[3]->active_self());
    // Numbers beyond either end: each must hide the artworks and both curtain objects without
    // stopping the test.
    for (int n : {20, 24, -5}) {
        SCOPED_TRACE(n);
        prop.Syoki_Set(n);
        for (auto& o : prop._obj) EXPECT_FALSE(o->active_self());
        EXPECT_FALSE(prop._bijyutu_open->active_self());
        EXPECT_FALSE(prop._bijyutu_open_end->active_self());
    }
    EXPECT_TRUE(eng::Log::get().captured_contains("The stage holds no artwork 24"));
}

}  // namespace
}  // namespace story_test
