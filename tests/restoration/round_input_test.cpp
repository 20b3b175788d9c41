// Pan, tap and pinch on the round's copies.
#include <gtest/gtest.h>

#include "engine/core/input.hpp"
#include "restoration/round_fixture.hpp"

namespace restoration_test {

using restoration::Bijyutu_Drag_Move;
using restoration::RoundState;

// Travel is |dx| + |dy|, not the straight distance: (8, 8) is only about 11.3 px away yet counts
// as 16 and is refused. Exactly 0.2 s still passes.
TEST(TapTest, TimeAndTravelThresholds) {
    struct Case {
        float seconds;
        eng::Vec2 from, to;
        bool tap;
    } cases[] = {
        {0.1f, {100, 100}, {108, 107}, true},   // 15 px together
        {0.1f, {100, 100}, {108, 108}, false},  // 16 px
        {0.2f, {100, 100}, {100, 100}, true},
        {0.21f, {100, 100}, {100, 100}, false},
        {0.0f, {100, 100}, {85, 100}, true},
        {0.0f, {100, 100}, {100, 84}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << "s " << c.to.x << "," << c.to.y);
        EXPECT_EQ(Bijyutu_Drag_Move::is_tap(c.seconds, c.from, c.to), c.tap);
    }
}

// The limit depends on the scale but does not simply grow with it. At scale 1 the picture may move
// 1.25 sideways and 1.15 up or down; at scale 2 it is 1.75 and 1.1. A candidate within the limits
// comes back unchanged.
TEST(PanClampTest, APictureStaysCoveringTheArea) {
    Bijyutu_Drag_Move drag;
    drag._sprite_x = 3;      // a picture 6 wide
    drag._sprite_y = 2.25f;  // and 4.5 high
    struct Case {
        float scale;
        eng::Vec2 candidate, expected;
    } cases[] = {
        {1, {9, 9}, {1.25f, 1.15f}},
        {1, {-9, -9}, {-1.25f, -1.15f}},
        {1, {0.5f, -0.5f}, {0.5f, -0.5f}},
        {2, {9, 9}, {1.75f, 1.1f}},
        {2, {-9, -9}, {-1.75f, -1.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " to " << c.candidate.x);
        const eng::Vec2 p = drag.clamp_position(c.candidate, c.scale);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    }
}

TEST_F(RoundTest, TheProbeReportsTheSpotUnderItOrAMissLater) {
    enter_round(3);
    start_play();
    // Inside spot 2: judged in the release's own frame.
    restoration::Hit_Eria* two = chk().spot(2);
    const eng::Vec2 at = screen_of(two->object().world_position());
    h->press(at);
    h->step();
    h->release(at);
    h->step();
    EXPECT_EQ(chk().state(), RoundState::Judging);
    EXPECT_EQ(chk()._hude_cnt, 1);
    EXPECT_FALSE(two->has_collider());
    h->run_seconds(1.2);

    // Outside every spot: a miss, but only once 0.05 s have passed.
    eng::Object* down = find("Target_Put/B_Down");
    const eng::Vec2 empty = screen_of(down->to_world({3.5f, -2.5f, 0}));
    engine().audio().clear_played();
    h->press(empty);
    h->step();
    h->release(empty);
    h->step();
    EXPECT_EQ(chk().state(), RoundState::Playing);
    h->run_seconds(0.06);
    EXPECT_EQ(chk().state(), RoundState::Judging);
    h->run_seconds(1.2);
    std::vector<std::string> heard;
    for (const auto& p : engine().audio().played()) heard.push_back(p.clip);
    EXPECT_EQ(heard, (std::vector<std::string>{"Peta", "NG"})) << "the brush strikes, then the miss";

    // The found spot is a miss now.
    const float before = hart()._time_cnt;
    h->tap(at);
    h->run_seconds(1.2);
    EXPECT_EQ(chk()._hude_cnt, 1);
    EXPECT_LT(hart()._time_cnt, before - 30);
}

TEST_F(RoundTest, TheTappedSpotIsTheOneJudgedWhenTwoShareANumber) {
    // Artwork files cannot hold such a pair; one built in code can.
    make();
    restoration::ArtworkRecord art = small_artwork(3);
    art.spots[2].nam = 1;
    register_test_artwork(engine(), art);
    enter_round(3);
    start_play();
    ASSERT_EQ(chk()._down_nam, (std::vector<int>{0, 1, 1}));
    restoration::Hit_Eria* first = chk()._down_hit[1].get();
    restoration::Hit_Eria* tapped = chk()._down_hit[2].get();
    h->tap(screen_of(tapped->object().world_position()));
    h->run_frames(4);
    EXPECT_EQ(chk().state(), RoundState::Judging);
    EXPECT_FALSE(tapped->has_collider());
    EXPECT_TRUE(first->has_collider());
}

TEST_F(RoundTest, APressMadeWhileInputWasBlockedJudgesNothing) {
    enter_round(3);
    h->run_seconds(1.0);  // the start banner: input still blocked
    const eng::Vec2 at = screen_of(chk().spot(0)->object().world_position());
    h->press(at);
    h->step();
    h->run_seconds(1.2);  // play begins while the finger is down
    ASSERT_EQ(chk().state(), RoundState::Playing);
    h->release(at);
    h->run_frames(5);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_TRUE(chk().spot(0)->has_collider());

    // The same place as the last judged press: a wrong tap, then a press during
    // its judgement released just after input reopens.
    const eng::Vec2 empty = screen_of(find("Target_Put/B_Down")->to_world({3.5f, -2.5f, 0}));
    h->tap(empty);
    ASSERT_TRUE(h->run_until([&] { return chk().state() == RoundState::Judging; }, 1));
    h->press(empty);
    h->step();
    ASSERT_TRUE(h->run_until([&] { return chk().state() == RoundState::Playing; }, 3));
    const float after_miss = hart()._time_cnt;
    h->release(empty);
    h->run_seconds(1.2);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_GT(hart()._time_cnt, after_miss - 2) << "one miss, not two";
}

TEST_F(RoundTest, DraggingPansBothCopiesWithinTheArea) {
    enter_round(3);
    start_play();
    eng::Object* down = find("Target_Put/B_Down/Bijyutu");
    eng::Object* top = find("Target_Put/B_Top/Bijyutu");
    eng::Object* root = find("Target_Put/B_Down");
    const eng::Vec2 from = screen_of(root->to_world({0, 0, 0}));
    const eng::Vec2 to = screen_of(root->to_world({1.0f, -0.5f, 0}));
    h->drag(from, to);
    // The press noted where the copy stood on screen and the picture's depth, kept through the drag.
    const eng::Vec3 pressed = root->get<restoration::Bijyutu_Drag_Move>()->_screenPoint;
    EXPECT_NEAR(pressed.x, screen_of(root->world_position()).x, 1e-3f);
    EXPECT_NEAR(pressed.y, screen_of(root->world_position()).y, 1e-3f);
    EXPECT_EQ(pressed.z, down->local_position().z);
    EXPECT_NEAR(down->local_position().x, 1.0f, 0.02f);
    EXPECT_NEAR(down->local_position().y, -0.5f, 0.02f);
    EXPECT_EQ(top->local_position().x, down->local_position().x);
    EXPECT_EQ(top->local_position().y, down->local_position().y);
    // A long drag stops at the clamp and judges nothing.
    h->drag(screen_of(root->to_world({0, 0, 0})), screen_of(root->to_world({4.0f, 3.0f, 0})), 12);
    EXPECT_NEAR(down->local_position().x, 1.25f, 1e-4f);
    EXPECT_NEAR(down->local_position().y, 1.15f, 1e-4f);
    EXPECT_EQ(chk().state(), RoundState::Playing);
}

TEST_F(RoundTest, ADragThatLeavesTheAreaStopsMovingThePictures) {
    enter_round(3);
    start_play();
    eng::Object* picture = find("Target_Put/B_Down/Bijyutu");
    eng::Object* root = find("Target_Put/B_Down");
    // Starts close to the lower edge: -3.3 is still inside the area and -4.0 is outside.
    h->press(screen_of(root->to_world({0, -3.0f, 0})));
    h->step();
    h->move(screen_of(root->to_world({0, -3.3f, 0})));
    h->step();
    // Taken after the last move inside the area; anything later must leave it unchanged.
    const float y = picture->local_position().y;
    h->move(screen_of(root->to_world({0, -4.0f, 0})));  // below the area
    h->step();
    h->move(screen_of(root->to_world({0.8f, -4.5f, 0})));
    h->step();
    EXPECT_EQ(picture->local_position().y, y);
    // The only sideways movement was made outside the area, so x must still be exactly 0.
    EXPECT_EQ(picture->local_position().x, 0);
    h->release(screen_of(root->to_world({0.8f, -4.5f, 0})));
    h->step();
}

TEST_F(RoundTest, PinchZoomsBothPicturesBetweenOneAndTwo) {
    enter_round(3);
    start_play();
    eng::Object* down = find("Target_Put/B_Down/Bijyutu");
    eng::Object* top = find("Target_Put/B_Top/Bijyutu");
    eng::Object* root = find("Target_Put/B_Down");
    const eng::Vec2 c = screen_of(root->to_world({0, 0, 0}));
    // The fingers start 100 px apart, and only the change in that distance matters.
    h->press({c.x - 50, c.y}, 0);
    h->press({c.x + 50, c.y}, 1);
    h->step();
    h->move({c.x + 150, c.y}, 1);  // 100 px wider in one frame
    h->step();
    // 100 px of widening adds 0.5 to the scale, so 200 px make one whole step.
    EXPECT_NEAR(down->local_scale().x, 1.5f, 1e-4f);
    EXPECT_EQ(top->local_scale().x, down->local_scale().x);
    EXPECT_EQ(down->local_scale().y, down->local_scale().x);
    h->move({c.x + 450, c.y}, 1);
    h->step();
    // Another 300 px would add 1.5 and give 3.0, but the scale is held at 2.
    EXPECT_EQ(down->local_scale().x, 2.0f);
    // A third finger stops the pinch.
    h->press({c.x, c.y + 200}, 2);
    h->step();
    // This brings the first two fingers from 500 px to 50 px apart, which would shrink the
    // pictures if the pinch were still followed.
    h->move({c.x - 100, c.y}, 1);
    h->step();
    EXPECT_EQ(down->local_scale().x, 2.0f);
    h->release({c.x, c.y + 200}, 2);
    h->step();
    // Spreads the fingers to 950 px first, so that closing them to 10 px in the next move is more
    // than enough to pass the lower limit of 1.
    h->move({c.x - 1000, c.y}, 1);
    h->step();
    h->move({c.x - 60, c.y}, 1);
    h->step();
    EXPECT_EQ(down->local_scale().x, 1.0f);
    h->release({c.x - 60, c.y}, 1);
    h->release({c.x - 50, c.y}, 0);
    h->step();
    // One finger never zooms; the wheel does, a tenth a notch.
    h->drag({c.x, c.y}, {c.x + 40, c.y});
    EXPECT_EQ(down->local_scale().x, 1.0f);
    engine().input().queue({eng::InputEvent::Kind::Wheel, 0, c, 1.0f});
    h->step();
    EXPECT_NEAR(down->local_scale().x, 1.1f, 1e-4f);
}

TEST_F(RoundTest, ThePanFollowsTheFingerThatBeganIt) {
    enter_round(3);
    start_play();
    eng::Object* picture = find("Target_Put/B_Down/Bijyutu");
    eng::Object* root = find("Target_Put/B_Down");
    const auto at = [&](float x, float y) { return screen_of(root->to_world({x, y, 0})); };
    // Two fingers also zoom; held at scale 1 the pan's bounds stay put.
    engine().world().find_component<restoration::Pinchi_InOut_Manager>()->_scale_max = 1;
    h->press(at(0, 0), 0);
    h->step();
    h->press(at(-1, -1), 1);  // a second finger lands later
    h->step();
    for (int i = 1; i <= 4; ++i) {
        h->move(at(0.25f * i, 0), 0);
        h->move(at(-1, -1 - 0.2f * i), 1);
        h->step();
    }
    EXPECT_NEAR(picture->local_position().x, 1.0f, 0.02f);
    EXPECT_NEAR(picture->local_position().y, 0.0f, 0.02f);
    // The second finger's release ends nothing: the first still pans.
    h->release(at(-1, -1.8f), 1);
    h->step();
    h->move(at(1.0f, 0.5f), 0);
    h->step();
    EXPECT_NEAR(picture->local_position().y, 0.5f, 0.02f);
    h->release(at(1.0f, 0.5f), 0);
    h->step();
    EXPECT_EQ(chk().state(), RoundState::Playing);
}

TEST_F(RoundTest, AFingerLiftedWhileTheCopyIsHiddenJudgesNothingLater) {
    enter_round(3);
    start_play();
    const eng::Vec2 zero = screen_of(chk().spot(0)->object().world_position());
    h->press(zero);
    h->step();
    hint().move_stop();  // the copy hides under a dialog
    h->step();
    h->release(zero);
    h->step();
    hint().move_start();
    h->step();
    ASSERT_EQ(chk().state(), RoundState::Playing);
    // A verdict on spot 1 (as the probe gives it); a press on spot 0 during
    // that judgement is blocked...
    const eng::Vec3 one = chk().spot(1)->object().local_position();
    chk().Tap_Chk_OK({one.x, one.y}, 1, chk().spot(1));
    ASSERT_EQ(chk().state(), RoundState::Judging);
    h->run_seconds(chk()._dougu_time_max + chk()._move_time_max - 0.1f);
    h->press(zero);
    h->step();
    ASSERT_TRUE(h->run_until([&] { return chk().state() == RoundState::Playing; }, 0.5));
    // ... and its release, once play is back, judges nothing.
    h->release(zero);
    h->run_frames(5);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_TRUE(chk().spot(0)->has_collider());
    EXPECT_EQ(chk()._hude_cnt, 1);
}

}  // namespace restoration_test
