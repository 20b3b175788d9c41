// The restoration round: entry, countdown, taps, time over, dialogs, clear and hand-over.
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "restoration/round_fixture.hpp"

namespace restoration_test {

using restoration::Hart_Manager;
using restoration::RoundState;

namespace {

// The gauge shows a fraction of the artwork's full time, not seconds. The fixture argument is
// unused; the engine alone is enough to reach the slider.
float gauge_value(RoundTest&, eng::Engine& engine) {
    return engine.world().find("Canvas/Round_Bar/Time_Gauge")->get<eng::Slider>()->value();
}

// Reads the label on screen, so a check with it covers the displayed text as well as the counter
// behind it. The label has to exist, as nothing here tests the lookup.
std::string time_text(eng::Engine& engine) {
    return engine.world().find("Canvas/Round_Bar/Text_Time")->get<eng::Text>()->text();
}

// Compares whole entries, so "Clear 5" is not counted in a longer line such as "Clear 50". A
// count, unlike a plain contains check, can show that something was logged exactly once.
int logged_count(std::string_view line) {
    int n = 0;
    for (const eng::LogEntry& e : eng::Log::get().captured())
        if (e.text == line) ++n;
    return n;
}

}  // namespace

// Indexes 0, 1 and 2 have their own times; the other rows, with -1 for no artwork among them,
// expect 120 seconds. Both functions are called on the class, so no scene is needed.
TEST(CountdownTable, SecondsByArtworkAndTheLabel) {
    struct Case {
        int index;
        float seconds;
    } cases[] = {{0, 240}, {1, 180}, {2, 150}, {3, 120}, {11, 120}, {19, 120}, {-1, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Hart_Manager::round_seconds(c.index), c.seconds);
    }
    // Fractions are cut, not rounded: 59.5 stays at 00:59, and 125.9 becomes 125 seconds, which is
    // 2 * 60 + 5 and so 02:05.
    struct Label {
        float seconds;
        const char* text;
    } labels[] = {{240, "04:00"}, {59.5f, "00:59"}, {0, "00:00"}, {125.9f, "02:05"}, {600, "10:00"}};
    for (const Label& l : labels) {
        SCOPED_TRACE(l.seconds);
        EXPECT_EQ(Hart_Manager::time_label(l.seconds), l.text);
    }
}

// Artwork 2 has 150 seconds, which the label shows as 02:30. Entry builds both pictures and fills
// the clock but leaves the round in SetUp with input closed.
TEST_F(RoundTest, EntryStartsTheCountdownOfTheOwnedArtwork) {
    enter_round(2);
    EXPECT_EQ(hart()._time_cnt, 150);
    EXPECT_EQ(time_text(engine()), "02:30");
    EXPECT_EQ(chk().state(), RoundState::SetUp);
    EXPECT_NE(find("Target_Put/B_Top"), nullptr);
    EXPECT_NE(find("Target_Put/B_Down"), nullptr);
    // The reference copy has no spots; the damaged one has three, with three unlit marks.
    EXPECT_EQ(find("Target_Put/B_Top/Bijyutu/Hit_Eria"), nullptr);
    EXPECT_EQ(chk()._down_nam, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(find("Canvas/Round_Bar/Hude_Manager/Obj_2"), nullptr);
    // Nothing counts down until the start banner has stood its two seconds.
    h->run_seconds(1.9);
    EXPECT_TRUE(chk()._move_chk);
    EXPECT_EQ(hart()._time_cnt, 150);
    // Brings the total to 2.1 seconds, just past the banner's two, so the round has been playing
    // for about a tenth of a second here.
    h->run_seconds(0.2);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_FALSE(chk()._move_chk);
    EXPECT_TRUE(find("Canvas/Round_Bar/Btn_Ad")->active_self());
    h->run_seconds(1.0);
    // The tolerance covers that first tenth: one more second of play leaves a little under 149.
    EXPECT_NEAR(hart()._time_cnt, 149.0f, 0.2f);
}

// Follows one judgement through its stages: the tap takes the spot's collider away and puts up
// Pre_Hude, by 0.7 seconds a Pre_OK stands on both pictures, and by 1.2 seconds the round is back
// in Playing with one spot counted.
TEST_F(RoundTest, ARightTapRepairsLightsAMarkAndReopensInput) {
    enter_round(3);
    start_play();
    tap_spot(1);
    EXPECT_EQ(chk().state(), RoundState::Judging);
    // The collider goes with the tap itself, before the verdict is shown, so the same spot cannot
    // be hit a second time while it is judged.
    EXPECT_FALSE(chk().spot(1)->has_collider());
    EXPECT_NE(find("Target_Put/Target_Down/Pre_Hude"), nullptr);
    h->run_seconds(0.7);
    EXPECT_NE(find("Target_Put/Target_Top/Pre_OK"), nullptr);
    EXPECT_NE(find("Target_Put/Target_Down/Pre_OK"), nullptr);
    // The marks appear before the judgement is over. Input must not reopen at this point, which is
    // why the state is checked again between the two waits.
    EXPECT_EQ(chk().state(), RoundState::Judging);
    h->run_seconds(0.5);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_EQ(chk()._hude_cnt, 1);
    // The countdown ran on through the judgement.
    EXPECT_LT(hart()._time_cnt, 119.0f);
}

TEST_F(RoundTest, AWrongTapCostsThirtySecondsAndKeepsTheClockRunning) {
    enter_round(3);
    start_play();
    // Taken after start_play, because some play time may already have run off the 120 seconds by
    // then.
    const float before = hart()._time_cnt;
    tap_local({3.5f, -2.5f});
    EXPECT_EQ(chk().state(), RoundState::Judging);
    h->run_seconds(1.2);
    // The drop is the 30 second penalty plus the time that ran meanwhile: 1.2 seconds of waiting
    // and a small allowance for the tap. A clock that stopped during the judgement would miss this
    // range.
    EXPECT_NEAR(hart()._time_cnt, before - 30 - 1.3f, 0.2f);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    // A wrong tap while one is judged does nothing.
    tap_local({3.5f, -2.5f});
    // This second tap falls into the judgement of the one before it and must be swallowed.
    tap_local({3.5f, 2.5f});
    h->run_seconds(1.2);
    // Three wrong taps were made but two are charged: 60 seconds of penalty and about 2.6 of
    // running time. Had the swallowed tap counted, the loss would be near 92.6.
    EXPECT_NEAR(hart()._time_cnt, before - 60 - 2.6f, 0.3f);
}

// With 20 seconds left, the clock alone would still show about 18 after this wait, so it is the
// penalty of 30 that ends the round. The result stops at zero: the label reads 00:00 and no
// negative time. The miss is saved at once, before any window is answered.
TEST_F(RoundTest, AWrongTapWithTwentySecondsLeftEndsTheRoundWhenItsPenaltyLands) {
    enter_round(3);
    start_play();
    hart()._time_cnt = 20;
    tap_local({3.5f, -2.5f});
    h->run_seconds(1.15);
    EXPECT_EQ(chk().state(), RoundState::TimedOut);
    EXPECT_EQ(time_text(engine()), "00:00");
    EXPECT_TRUE(frame::SaveData::Instance().Syuhuku_Miss);
    EXPECT_FALSE(find("Canvas/Round_Bar/Btn_Ad")->active_self());
}

TEST_F(RoundTest, AWrongTapInTheLastSecondTimesOutOnce) {
    enter_round(3);
    start_play();
    hart()._time_cnt = 0.5f;
    tap_local({3.5f, -2.5f});
    h->run_seconds(0.6);
    EXPECT_EQ(chk().state(), RoundState::TimedOut);
    chk().Time_Over();  // a late second call starts no second time over
    // The penalty that follows changes nothing and starts nothing again.
    h->run_seconds(0.6);
    EXPECT_EQ(hart()._time_cnt, 0);
    h->run_seconds(3.5);
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_1") + "\n" + text_of("Ad_2")}));
    EXPECT_EQ(chk().state(), RoundState::Paused);
    h->run_seconds(5);
    EXPECT_EQ(windows().size(), 1u);
}

TEST_F(RoundTest, ARightTapInTheLastSecondStillTimesOut) {
    // The clock runs on while a found spot is judged; the judgement ending
    // after time over must not hand the round back to play. A release in the
    // very frame the clock runs out is judged after it: too late to count.
    struct Case {
        const char* name;
        float seconds_left;
        bool found;
    } cases[] = {
        {"released 0.3 s before", 0.3f, true},
        {"released as the time runs out", eng::Headless::kFrame / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        enter_round(3);
        start_play();
        const eng::Vec2 at = screen_of(chk().spot(0)->object().world_position());
        h->press(at);
        h->step();
        h->release(at);
        hart()._time_cnt = c.seconds_left;
        h->step();
        h->run_seconds(1.2);
        EXPECT_EQ(chk().state(), RoundState::TimedOut);
        EXPECT_TRUE(chk()._move_chk);
        EXPECT_EQ(chk().spot(0)->has_collider(), !c.found);
        EXPECT_EQ(chk()._hude_cnt, c.found ? 1 : 0);
        h->run_seconds(2.5);
        EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_1") + "\n" + text_of("Ad_2")}));
    }
}

TEST_F(RoundTest, TheFirstTimeOverTeachesAndContinuesWithSixtySeconds) {
    enter_round(1, /*t_miss=*/false);
    start_play();
    hart()._time_cnt = 0.1f;
    h->run_seconds(0.2);
    EXPECT_EQ(chk().state(), RoundState::Paused);
    EXPECT_TRUE(tutorial()._move);
    EXPECT_EQ(tutorial()._tyuto_nam, 2);
    EXPECT_TRUE(find("Canvas/Tutorial_Canvas")->active_self());
    EXPECT_FALSE(frame::SaveData::Instance().Syuhuku_Miss);
    EXPECT_FALSE(find("Canvas/Round_Bar/Btn_Ad")->active_self());
    // The clock stands while the tutorial talks.
    h->run_seconds(2);
    EXPECT_EQ(hart()._time_cnt, 0);
    press_tutorial();
    press_tutorial();
    EXPECT_FALSE(tutorial()._move);
    EXPECT_TRUE(frame::SaveData::Instance().T_Miss);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    // Sixty seconds, less the frame the last tap ended in.
    EXPECT_FLOAT_EQ(hart()._time_cnt, 60 - eng::Headless::kFrame);
    h->step();
    EXPECT_NEAR(gauge_value(*this, engine()), 60.0f / 180.0f, 0.01f);
    EXPECT_FALSE(frame::SaveData::Instance().Syuhuku_Miss);
    EXPECT_TRUE(find("Target_Put/B_Down")->active_self());
    EXPECT_TRUE(find("Canvas/Round_Bar/Btn_Ad")->active_self()) << "the hint button comes back with play";
    EXPECT_TRUE(windows().empty());
}

// Answer 0 leaves and answer 1 asks for the video. Leaving or a failed video keeps the miss in the
// save data, a watched one clears it, and all three rows end in the museum.
TEST_F(RoundTest, TheTimeOverWindowsAnswers) {
    struct Case {
        const char* name;
        int answer;
        RecordingAds::Outcome outcome;
        bool miss_after;
        bool ng_window;
    } cases[] = {
        {"leave", 0, RecordingAds::Outcome::Success, true, false},
        {"video watched", 1, RecordingAds::Outcome::Success, false, false},
        {"video failed", 1, RecordingAds::Outcome::Failure, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        enter_round(4);
        ads->outcome = c.outcome;
        start_play();
        hart()._time_cnt = 0.1f;
        // Covers the last 0.1 seconds of the clock and the pause between the time over and its
        // window.
        h->run_seconds(3.5);
        ASSERT_EQ(windows().size(), 1u);
        answer(c.answer);
        if (c.ng_window) {
            EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_Ng")}));
            // The failure window holds the scene until it is answered, so the player can read it
            // before going back.
            EXPECT_EQ(scene(), "Game_Syuhuku");
            answer(0);
        }
        EXPECT_EQ(frame::SaveData::Instance().Syuhuku_Miss, c.miss_after);
        settle();
        EXPECT_EQ(scene(), "Game_Bijyutukan");
    }
}

TEST_F(RoundTest, AMissedEntryOffersOnlyTheRetryVideo) {
    struct Case {
        const char* name;
        int answer;
        RecordingAds::Outcome outcome;
        bool miss_after;
        const char* scene_after;
    } cases[] = {
        {"back to the museum", 0, RecordingAds::Outcome::Success, true, "Game_Bijyutukan"},
        {"video watched", 1, RecordingAds::Outcome::Success, false, "Game_Bijyutukan"},
        {"video failed, restart here", 1, RecordingAds::Outcome::Failure, false, "Game_Syuhuku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        make();
        ads->outcome = c.outcome;
        enter([](frame::SaveData& sd) {
            sd.T_Syuhuku = sd.T_Miss = true;
            sd.My_Get_Bijyutu = 5;
            sd.My_Lv = 4;
            sd.Syuhuku_Miss = true;
        });
        EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_3") + "\n" + text_of("Ad_4")}));
        EXPECT_EQ(find("Target_Put/B_Down"), nullptr);
        EXPECT_EQ(chk().state(), RoundState::Paused);
        answer(c.answer);
        if (c.outcome == RecordingAds::Outcome::Failure) {
            EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_Ng")}));
            answer(0);
            EXPECT_NE(find("Target_Put/B_Down"), nullptr);
            EXPECT_TRUE(find("Target_Put/B_Down")->active_self());
            EXPECT_FALSE(find("Canvas/Ad_Haikei")->active_self());
            // The restart waits for its own start banner, but its clock runs from the restart.
            EXPECT_EQ(chk().state(), RoundState::SetUp);
            const float at_restart = hart()._time_cnt;
            EXPECT_GT(at_restart, restoration::Hart_Manager::round_seconds(5) - 0.5f) << "a fresh clock";
            h->run_seconds(1.0);
            EXPECT_EQ(chk().state(), RoundState::SetUp);
            EXPECT_NEAR(at_restart - hart()._time_cnt, 1.0f, 0.1f);
            start_play();
            EXPECT_EQ(chk().state(), RoundState::Playing);
        }
        EXPECT_EQ(frame::SaveData::Instance().Syuhuku_Miss, c.miss_after);
        settle();
        EXPECT_EQ(scene(), c.scene_after);
    }
}

TEST_F(RoundTest, ARestartInPlaceBeforeTheRoundWasExplainedExplainsItThenStarts) {
    make();
    ads->outcome = RecordingAds::Outcome::Failure;
    enter([](frame::SaveData& sd) {
        sd.T_Syuhuku = false;
        sd.My_Get_Bijyutu = 5;
        sd.My_Lv = 4;
        sd.Syuhuku_Miss = true;
    });
    answer(1);  // the retry video, which fails
    ASSERT_EQ(windows(), (std::vector<std::string>{text_of("Ad_Ng")}));
    answer(0);  // restart here
    h->step();
    EXPECT_EQ(chk().state(), RoundState::SetUp) << "no play under the explanation";
    EXPECT_FALSE(hart()._move) << "no clock under the explanation";
    EXPECT_TRUE(tutorial()._move);
    EXPECT_EQ(tutorial()._tyuto_nam, 1);
    for (int i = 0; i < 4; ++i) press_tutorial();
    EXPECT_TRUE(frame::SaveData::Instance().T_Syuhuku);
    h->run_seconds(restoration::Tutorial_Manager::kRoundDelay);
    start_play();
    EXPECT_EQ(chk().state(), RoundState::Playing);
}

TEST_F(RoundTest, ARestartInPlaceWithNoArtworkToBuildRunsNoClock) {
    make(false);
    ads->outcome = RecordingAds::Outcome::Failure;
    enter([](frame::SaveData& sd) {
        sd.T_Syuhuku = sd.T_Miss = true;
        sd.My_Get_Bijyutu = 5;
        sd.My_Lv = 4;
        sd.Syuhuku_Miss = true;
    });
    answer(1);  // the retry video, which fails
    answer(0);  // restart here, on an artwork that cannot be built
    ASSERT_EQ(windows(), (std::vector<std::string>{text_of("Syuhuku_Err")}));
    EXPECT_FALSE(hart()._move);
    h->run_seconds(restoration::Hart_Manager::round_seconds(5) + restoration::Bijyutu_Chk_Manager::kEndWait + 1);
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Syuhuku_Err")})) << "no time-over behind the notice";
}

// Each row clears one artwork and checks where it leads. In these rows artworks 0 and 19 go to the
// Tark scene, with selections 1 and 100, and the others to the museum. An interstitial is shown
// for 7, 18 and 19, and the review flag is set for 2 and 7.
TEST_F(RoundTest, TheClearRecordsTheArtworkAndHandsOver) {
    struct Case {
        int artwork;
        bool moyougae;
        const char* scene_after;
        int tark;
        int interstitials;
        bool review;
    } cases[] = {
        {0, true, "Tark", 1, 0, false},      {1, false, "Game_Bijyutukan", 0, 0, false},
        {2, false, "Game_Bijyutukan", 0, 0, true}, {7, true, "Game_Bijyutukan", 0, 1, true},
        {18, true, "Game_Bijyutukan", 0, 1, false}, {19, true, "Tark", 100, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.artwork);
        restart();
        enter_round(c.artwork);
        frame::SaveData::Instance().T_Moyougae = c.moyougae;
        start_play();
        for (int spot : {0, 1, 2}) {
            tap_spot(spot);
            // Each judgement has to finish before the next tap, or that tap would be ignored and
            // the round would never clear.
            h->run_seconds(1.2);
        }
        EXPECT_EQ(chk().state(), RoundState::Cleared);
        EXPECT_TRUE(find("Canvas/End_Obj")->active_self());
        const frame::SaveData& sd = frame::SaveData::Instance();
        // The save data is checked while the restoration scene is still loaded: the result is
        // recorded at the clear itself and does not depend on the hand-over that follows about
        // three seconds later.
        EXPECT_EQ(sd.My_Lv, c.artwork);
        EXPECT_EQ(sd.Bijyutuhin_Serect, c.artwork);
        EXPECT_EQ(sd.Review_On, c.review);
        EXPECT_EQ(scene(), "Game_Syuhuku");
        h->run_seconds(3.1);
        settle();
        EXPECT_EQ(scene(), c.scene_after);
        EXPECT_EQ(frame::Game_Data::Instance().Tark_Serect, c.tark);
        EXPECT_EQ(ads->count("interstitial"), c.interstitials);
    }
}

TEST_F(RoundTest, TheExitButtonPausesAndItsWindowResumesOrLeaves) {
    enter_round(3);
    start_play();
    press_exit();
    h->step();
    EXPECT_EQ(chk().state(), RoundState::Paused);
    EXPECT_FALSE(find("Target_Put/B_Down")->active_self());
    EXPECT_TRUE(find("Canvas/Ad_Haikei")->active_self());
    const float frozen = hart()._time_cnt;
    h->run_seconds(2);
    EXPECT_EQ(hart()._time_cnt, frozen);
    answer(1);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_FALSE(chk()._move_chk);
    EXPECT_TRUE(find("Target_Put/B_Down")->active_self());
    h->run_seconds(1);
    EXPECT_LT(hart()._time_cnt, frozen - 0.8f);
    press_exit();
    answer(0);
    settle();
    EXPECT_EQ(scene(), "Game_Bijyutukan");
}

TEST_F(RoundTest, LeavingTheExitQuestionDuringTheStartBannerWaitsForTheStart) {
    enter_round(3);
    chk().Btn_Eixt();
    h->step();
    answer(1);
    // Back under the banner: taps and the clock wait for the start.
    EXPECT_EQ(chk().state(), RoundState::SetUp);
    EXPECT_TRUE(chk()._move_chk);
    EXPECT_FALSE(find("Canvas/Round_Bar/Btn_Ad")->active_self());
    start_play();
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_TRUE(find("Canvas/Round_Bar/Btn_Ad")->active_self());
}

TEST_F(RoundTest, APauseDuringAJudgementResumesIntoPlayOnlyAfterItEnds) {
    enter_round(3);
    start_play();
    tap_local({3.5f, -2.5f});
    press_exit();
    h->run_seconds(1.5);
    // The judgement ended while paused: input stays closed until the answer.
    EXPECT_EQ(chk().state(), RoundState::Paused);
    EXPECT_TRUE(chk()._move_chk);
    answer(1);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_FALSE(chk()._move_chk);
}

TEST_F(RoundTest, OneRoundClearsOnceAndTheExitButtonCannotLoseTheHandOver) {
    enter_round(5);
    start_play();
    tap_spot(0);
    h->run_seconds(1.2);
    tap_spot(1);
    h->run_seconds(1.2);
    tap_spot(2);
    // Every spot is found: the exit button does nothing from here on.
    press_exit();
    EXPECT_TRUE(windows().empty());
    h->run_seconds(1.2);
    EXPECT_EQ(chk().state(), RoundState::Cleared);
    // A late probe verdict or tap changes nothing.
    chk().Tap_Chk_OK({0, 0}, 0);
    chk().Tap_Chk_NG({0, 0});
    chk().Time_Over();
    EXPECT_EQ(chk().state(), RoundState::Cleared);
    h->run_seconds(3.2);
    EXPECT_EQ(logged_count("Clear 5"), 1);
    settle();
    EXPECT_EQ(scene(), "Game_Bijyutukan");
}

TEST_F(RoundTest, AContinueDuringAJudgementLightsEachTapsOwnMarkAndClearsOnce) {
    // A quick player: the time runs out while a found spot is judged, the
    // continue comes before that judgement ends, and the last spot is tapped
    // while it still runs. Two judgements then end with every spot found.
    enter_round(5, /*t_miss=*/false);
    start_play();
    tap_spot(0);
    h->run_seconds(1.2);
    hart()._time_cnt = 0.3f;
    tap_spot(1);
    h->run_seconds(0.3);
    ASSERT_EQ(chk().state(), RoundState::Paused);
    ASSERT_TRUE(tutorial()._move);
    press_tutorial();
    press_tutorial();
    ASSERT_EQ(chk().state(), RoundState::Playing);
    tap_spot(2);
    ASSERT_EQ(chk()._hude_cnt, 3);
    h->run_seconds(1.2);
    const auto& marks = *engine().world().find_component<restoration::Hude_Manager>();
    std::vector<bool> lit;
    for (const auto& mark : marks._image) lit.push_back(mark->picture() == marks._sprite_on);
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(chk().state(), RoundState::Cleared);
    h->run_seconds(3.2);
    EXPECT_EQ(logged_count("Clear 5"), 1);
    settle();
    EXPECT_EQ(scene(), "Game_Bijyutukan");
}

TEST_F(RoundTest, HintMarksTheFirstUnfoundSpotAndGoesWithIt) {
    enter_round(3);
    start_play();
    eng::Object* picture = find("Target_Put/B_Down/Bijyutu");
    // Shifts and enlarges the picture as a player would by panning and zooming, so that the hint
    // has something to reset.
    picture->set_local_position({1, 0.5f, 0.01f});
    picture->set_local_scale({1.6f, 1.6f, 0});
    tap_spot(0);
    h->run_seconds(1.2);
    chk().Hint_Set();
    h->step();
    // Spot 0 is already found, so the first one left is 1.
    EXPECT_EQ(chk()._hint_nam, 1);
    eng::Object* marker = find("Target_Put/Target_Down/Pre_Hint");
    ASSERT_NE(marker, nullptr);
    // Pan and zoom are undone, and the marker stands on spot 1.
    EXPECT_EQ(picture->local_scale().x, 1);
    EXPECT_EQ(picture->local_position().x, 0);
    // World positions are compared because the marker and the spot hang under different parents.
    const eng::Vec3 at = chk().spot(1)->object().world_position();
    EXPECT_NEAR(marker->world_position().x, at.x, 1e-3f);
    EXPECT_NEAR(marker->world_position().y, at.y, 1e-3f);
    tap_spot(1);
    h->step();
    // The marker goes with the tap, not with the end of the judgement, and -1 then stands for no
    // hint.
    EXPECT_EQ(find("Target_Put/Target_Down/Pre_Hint"), nullptr);
    EXPECT_EQ(chk()._hint_nam, -1);
    h->run_seconds(1.2);
    tap_spot(2);
    h->run_seconds(0.1);
    // The last spot has been tapped and is still being judged, so there is nothing left to point
    // at and the request must leave no marker.
    chk().Hint_Set();
    h->step();
    EXPECT_EQ(find("Target_Put/Target_Down/Pre_Hint"), nullptr);
}

// None of these records has an artwork waiting: nothing is owned, the index lies outside the
// table, or the owned artwork is already restored. Owning a restored artwork below the last one
// opens the payment panel without a window; the other rows show a window that leads back to the
// museum.
TEST_F(RoundTest, RecordsWithoutARoundNeverStartOne) {
    struct Case {
        const char* name;
        int owned, lv;
        bool syuhuku;
        const char* window;
        bool payment;
    } cases[] = {
        {"no artwork yet", -1, -1, false, "Syuhuku_Err", false},
        {"index past the table", 20, 5, true, "Syuhuku_Err", false},
        {"all restored", 19, 19, true, "Up_date", false},
        {"owned one restored", 4, 4, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        make();
        enter([&](frame::SaveData& sd) {
            sd.T_Syuhuku = c.syuhuku;
            sd.My_Get_Bijyutu = c.owned;
            sd.My_Lv = c.lv;
        });
        // Longer than the start banner's two seconds, so a round started by mistake would have
        // shown itself by now.
        h->run_seconds(3);
        EXPECT_FALSE(chk().round_ready());
        EXPECT_EQ(find("Target_Put/B_Down"), nullptr);
        EXPECT_FALSE(tutorial()._move);
        EXPECT_FALSE(find("Canvas/Start_Obj")->active_self());
        EXPECT_EQ(find("Canvas/DaikinSiharai")->active_self(), c.payment);
        if (c.window) {
            EXPECT_EQ(windows(), (std::vector<std::string>{text_of(c.window)}));
            answer(0);
            settle();
            EXPECT_EQ(scene(), "Game_Bijyutukan");
        } else {
            EXPECT_TRUE(windows().empty());
        }
    }
}

// The record is valid, with 6 owned and 5 restored, but the small artwork is not registered. The
// failure is logged and ends in the same window as a bad record, so the player is not left in an
// empty room.
TEST_F(RoundTest, AnArtworkThatCannotBeBuiltOffersTheWayBack) {
    make(/*register_small_artwork=*/false);
    enter([](frame::SaveData& sd) {
        sd.T_Syuhuku = true;
        sd.My_Get_Bijyutu = 6;
        sd.My_Lv = 5;
    });
    EXPECT_TRUE(eng::Log::get().captured_contains("artwork 6 could not be built"));
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Syuhuku_Err")}));
    answer(0);
    settle();
    EXPECT_EQ(scene(), "Game_Bijyutukan");
}

}  // namespace restoration_test
