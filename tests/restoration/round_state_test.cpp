#include <gtest/gtest.h>

#include "restoration/round_fixture.hpp"

namespace restoration_test {
namespace {

using restoration::RoundState;

// What each state of the round implies: input open only while playing, the
// countdown running while playing and while judging until the last spot.
struct Expected {
    RoundState state;
    bool input_blocked;
    bool counting;
};

class RoundStateTest : public RoundTest {
protected:
    void expect(const Expected& e, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(chk().state(), e.state);
        EXPECT_EQ(chk()._move_chk, e.input_blocked);
        EXPECT_EQ(chk().Get_move_chk(), e.input_blocked);
        EXPECT_EQ(hart()._move, e.counting);
    }
};

TEST_F(RoundStateTest, EachStateSetsTheInputLockAndTheCountdown) {
    enter_round(3);
    expect({RoundState::SetUp, true, false}, "set-up");
    start_play();
    expect({RoundState::Playing, false, true}, "playing");

    tap_spot(0);
    expect({RoundState::Judging, true, true}, "judging a spot");
    h->run_seconds(1.2);
    expect({RoundState::Playing, false, true}, "judgement over");

    // The hint question pauses over the room and its "No" resumes the round.
    press_hint();
    h->step();
    expect({RoundState::Paused, true, false}, "hint question");
    EXPECT_FALSE(find("Target_Put/B_Down")->active_self());
    answer(1);
    h->run_seconds(0.2);
    expect({RoundState::Playing, false, true}, "hint declined");
    EXPECT_TRUE(find("Target_Put/B_Down")->active_self());

    tap_spot(1);
    h->run_seconds(1.2);
    tap_spot(2);
    expect({RoundState::Judging, true, false}, "judging the last spot");
    h->run_seconds(1.2);
    expect({RoundState::Cleared, true, false}, "cleared");
}

TEST_F(RoundStateTest, APauseDuringAJudgementComesBackToIt) {
    enter_round(3);
    start_play();
    tap_local({3.5f, -2.5f});  // a miss: its judgement keeps the countdown running
    expect({RoundState::Judging, true, true}, "judging a miss");
    hint().move_stop();
    expect({RoundState::Paused, true, false}, "paused");
    hint().move_start();
    expect({RoundState::Judging, true, true}, "back to the judgement");
    h->run_seconds(1.3);
    expect({RoundState::Playing, false, true}, "judgement over");
}

TEST_F(RoundStateTest, TimeOverBlocksInputAndStopsTheCountdown) {
    enter_round(3);
    start_play();
    hart()._time_cnt = 0.1f;
    h->run_seconds(0.3);
    expect({RoundState::TimedOut, true, false}, "timed out");
}

}  // namespace
}  // namespace restoration_test
