// The small UI effects: coin counter, bounce, gauge, text animations, sky,
// cloud and drag.
#include <cmath>

#include "engine/ui/ui.hpp"
#include "frame/animation_tween.hpp"
#include "frame/drag_move.hpp"
#include "frame/font_test.hpp"
#include "frame/font_tween_1.hpp"
#include "frame/kumo.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/slider_bar.hpp"
#include "frame/sora_gradation.hpp"
#include "frame_fixture.hpp"

namespace frame_test {
namespace {

using eng::Vec3;

// Boots the engine in SetUp, after the base fixture's own, so a test body can look up the canvas
// and create objects straight away. The FormatMoney test stands outside this fixture because it
// needs no engine.
class UiEffectsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        boot();
    }
    // Objects land under the canvas unless a parent is given. Tests that work in world space (sky,
    // cloud, drag) call world().create themselves instead, so they get neither the canvas parent
    // nor the 300 by 60 rect.
    eng::Object* make(const std::string& name, eng::Object* parent = nullptr) {
        eng::Object* o = engine().world().create(name, parent ? parent : canvas());
        o->add<eng::RectTransform>()->set_size_delta({300, 60});
        return o;
    }
    eng::Object* canvas() { return engine().world().find(frame::kCanvasLabel); }
    eng::Text* label(eng::Object* o, const std::string& text) {
        auto* t = o->add<eng::Text>();
        t->set_text(text);
        return t;
    }
};

// Compares channel by channel, alpha included, with a strict absolute tolerance. The default suits
// colours that were set outright; blended ones pass a wider eps where steps add up rounding.
bool near(eng::Color a, eng::Color b, float eps = 1e-4f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
           std::abs(a.a - b.a) < eps;
}

// The sign must not count as a digit when grouping: -500 keeps three digits and gets no comma,
// while -1234 gets one. The largest case is the top of a 32-bit int.
TEST(FormatMoney, GroupsThousandsWithCommas) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-500, "-500"},
                 {-1234, "-1,234"}, {2147483647, "2,147,483,647"}};
    for (const auto& c : cases) EXPECT_EQ(frame::format_money(c.value), c.text) << c.value;
}

TEST_F(UiEffectsTest, CounterShowsTheRecordThenCountsByTheDeltaOverAThirdOfASecond) {
    frame::SaveData::Instance().My_Coin = 1200;
    eng::Object* o = make("Money");
    auto* money = o->add<frame::My_Money_Manager>();
    money->_text_money = label(o, "");
    h().step();
    EXPECT_EQ(money->_money_cnt, 1200);
    EXPECT_EQ(money->_text_money->text(), "1,200");

    // The argument is a change, not a new total: 1200 - 500 = 700. The field jumps there in the
    // call itself, and the saved coin count stays at 1200, so saving the new amount is the
    // caller's job.
    money->Money_Set(-500);
    EXPECT_EQ(money->_money_cnt, 700);  // at once; the label follows
    EXPECT_EQ(frame::SaveData::Instance().My_Coin, 1200);  // the display only
    h().run_seconds(0.15);
    // stoi stops at the first comma, so this reading works only while the label is below 1,000. At
    // 0.15 s of a third of a second an even count stands near 1200 - 500 × 0.45 = 975.
    const int mid = std::stoi(money->_text_money->text());
    EXPECT_LT(mid, 1200);
    EXPECT_GT(mid, 700);
    // Brings the total to 0.35 s, just past the third of a second the count lasts.
    h().run_seconds(0.2);
    EXPECT_EQ(money->_text_money->text(), "700");

    // Counts on from the 700 left by the first change, so the end is 1,234,700; the same short
    // time must do for a change this large.
    money->Money_Set(1234000);
    h().run_seconds(0.35);
    EXPECT_EQ(money->_text_money->text(), "1,234,700");
    EXPECT_EQ(money->_money_cnt, 1234700);
}

TEST_F(UiEffectsTest, BounceGrowsLinearlyForTimeThenSettlesForTime) {
    eng::Object* o = make("Boing");
    frame::Animation_Tween::Poyon_Start(*o, 1.2f, 1, 0.1f);
    // Linear up, then the default ease down (fast first), the second part
    // starting on the frame after the first ends.
    const struct {
        // Time since the start and the band the scale must lie in. Halfway up, a linear rise from
        // 1 to 1.2 gives 1.1. The settled sample is at 0.21 rather than 0.2 because the second
        // part begins a frame late.
        float at, lo, hi;
    } samples[] = {{0.05f, 1.09f, 1.11f}, {0.1f, 1.19f, 1.2f}, {0.15f, 1.0f, 1.1f}, {0.21f, 1.0f, 1.001f},
                   {0.5f, 1.0f, 1.0f}};
    const float dt = 0.01f;
    float t = 0;
    // t runs on from one sample to the next, so the times are absolute. The half step in the loop
    // condition keeps float rounding in t from adding or losing a frame: with t at about 0.05,
    // 0.055 < 0.05 is false and stepping stops.
    for (const auto& s : samples) {
        while (t + dt / 2 < s.at) h().step(dt), t += dt;
        EXPECT_GE(o->local_scale().x, s.lo) << "at " << s.at;
        EXPECT_LE(o->local_scale().x, s.hi) << "at " << s.at;
        EXPECT_FLOAT_EQ(o->local_scale().x, o->local_scale().y);
    }
}

TEST_F(UiEffectsTest, GaugeIsCountTimesOneOverMaxCappedAtOne) {
    const struct {
        // Covers the cap (25 of 10 gives 1, not 2.5), a negative count, and a maximum of zero or
        // less, which must show an empty gauge whatever the count.
        float max, cnt, value;
    } cases[] = {{10, 5, 0.5f}, {4, 1, 0.25f}, {10, 10, 1}, {10, 25, 1}, {10, -5, 0},
                 {0, 5, 0}, {0, 0, 0}, {-3, 5, 0}};
    for (const auto& c : cases) {
        eng::Object* o = make("Gauge");
        auto* slider = o->add<eng::Slider>();
        auto* bar = o->add<frame::Slider_Bar>();
        bar->Syoki_Set(c.max);
        bar->Set_Cnt(c.cnt);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.max << " / " << c.cnt;
        // Checked on the field as well as the slider, since 5 / 0 would be infinite and 0 / 0 not
        // a number.
        EXPECT_TRUE(std::isfinite(bar->_bar_cnt)) << c.max << " / " << c.cnt;
        EXPECT_LE(bar->_bar_cnt, 1.0f);
    }
}

TEST_F(UiEffectsTest, FlipAndFallStartsFlatAndEndsFallenAndFaded) {
    eng::Object* o = make("Title");
    eng::Text* text = label(o, "Abc");
    auto* anim = o->add<frame::Font_Tween_1>();
    anim->Start_Set();
    for (std::size_t i = 0; i < 3; ++i) {
        // No frame has run yet: Start_Set itself must put every character in its starting pose, or
        // the flat text would show for a frame.
        EXPECT_EQ(anim->tmpAnimator.rotation(i), (Vec3{90, 0, 0}));
        // The height follows the cosine of the turn about x, and cos 90° is 0. The character is
        // hidden by its scale alone, as its alpha is already 1.
        EXPECT_NEAR(text->char_effects()[i].scale.y, 0, 1e-6);  // edge-on
        EXPECT_EQ(text->char_effects()[i].alpha, 1);
        EXPECT_EQ(text->char_effects()[i].offset, (eng::Vec2{0, 0}));
    }
    // Character 2 waits 0.05 s; character 0 turns the long way, past 180°.
    float widest = 90;
    for (int f = 0; f < 30; ++f) {
        h().step(0.02f);
        // The widest angle is kept because the end pose can't tell the two ways round apart on
        // screen: 360° looks like 0°. Going from 90° straight back to 0° would never pass 180°.
        widest = std::max(widest, anim->tmpAnimator.rotation(0).x);
        if (f == 1) {
            EXPECT_EQ(anim->tmpAnimator.rotation(2).x, 90);  // 0.04 s
        }
    }
    EXPECT_GT(widest, 180);
    EXPECT_GT(anim->tmpAnimator.rotation(2).x, 90);
    // The total is now 3.2 s. With the phases listed in the next test, the last character needs
    // 0.05 + 1.2375 + 2 × 0.61875 = 2.525 s.
    h().run_seconds(2.6);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(anim->tmpAnimator.rotation(i), (Vec3{360, 0, 0})) << i;
        EXPECT_NEAR(text->char_effects()[i].scale.y, 1, 1e-5);
        EXPECT_EQ(text->char_effects()[i].offset, (eng::Vec2{0, -40}));
        EXPECT_EQ(text->char_effects()[i].alpha, 0);
    }
}

TEST_F(UiEffectsTest, FlipAndFallTimesEachPhaseFromTheDuration) {
    // d = 2.5: turn 1.2375 s, rest 0.61875 s, fall and fade 0.61875 s.
    eng::Object* o = make("Title");
    eng::Text* text = label(o, "A");
    auto* anim = o->add<frame::Font_Tween_1>();
    anim->Start_Set();
    h().run_seconds(1.25);
    EXPECT_EQ(anim->tmpAnimator.rotation(0).x, 360);
    EXPECT_EQ(text->char_effects()[0].offset.y, 0);  // resting
    // The rest ends at 1.2375 + 0.61875 = 1.85625 s, so this sample sits only just before the
    // fall. Changing the duration or the frame length means choosing these times again.
    h().run_seconds(0.6);
    EXPECT_EQ(text->char_effects()[0].alpha, 1);  // 1.85 s: still resting
    h().run_seconds(0.3);
    EXPECT_LT(text->char_effects()[0].offset.y, 0);  // 2.15 s: falling
    EXPECT_GT(text->char_effects()[0].alpha, 0);
}

TEST_F(UiEffectsTest, FlipAndFallOnAnEmptyLabelDoesNothing) {
    eng::Object* o = make("Empty");
    label(o, "");
    auto* anim = o->add<frame::Font_Tween_1>();
    // The count is compared with itself rather than with zero, so tweens already running after
    // boot don't matter.
    const std::size_t before = engine().tweens().count();
    anim->Start_Set();
    EXPECT_EQ(engine().tweens().count(), before);
}

TEST_F(UiEffectsTest, TextTestTurnsEachCharacterInFromEdgeOn) {
    eng::Object* o = make("Test");
    eng::Text* text = label(o, "ab");
    auto* test = o->add<frame::font_test>();
    h().step();
    EXPECT_EQ(text->color(), eng::Color::black());
    // This effect turns about y, so it is the width that vanishes at 90°, where the flip above
    // loses its height. It also starts by itself in the first frame, with no start call.
    EXPECT_EQ(test->animator().rotation(1), (Vec3{0, 90, 0}));
    EXPECT_NEAR(text->char_effects()[1].scale.x, 0, 1e-6);
    h().run_seconds(2.2);  // 0.07 + 0.4 + 1 + 4 × 0.2 would be 2.27: still blinking
    h().run_seconds(0.2);
    EXPECT_EQ(test->animator().rotation(1), (Vec3{0, 0, 0}));
    EXPECT_NEAR(text->char_effects()[1].scale.x, 1, 1e-6);
}

TEST_F(UiEffectsTest, SkyJumpsAndBlendsToEachTimeOfDay) {
    eng::Object* o = engine().world().create("Sky");
    auto* sky = o->add<eng::GradientBackground>();
    auto* sora = o->add<frame::Sora_Gradation>();
    sora->GradaionMat = sky;
    h().step();  // first frame: morning, then the day begins
    auto& ui = engine().service<eng::UiSystem>();
    EXPECT_TRUE(near(sky->top, sora->_asa_shader[0]));
    EXPECT_TRUE(near(ui.color_filter(), sora->_asa_camaera));

    sora->Sora_now_set(2);
    EXPECT_TRUE(near(sky->top, sora->_yu_shader[0]));
    EXPECT_TRUE(near(sky->bottom, sora->_yu_shader[1]));
    EXPECT_TRUE(near(ui.color_filter(), sora->_yu_camaera));
    sora->Sora_now_set(7);  // no such time: nothing changes
    EXPECT_TRUE(near(sky->top, sora->_yu_shader[0]));
    // Back to morning before the timed part. No frame has run since the first step, so the jumps
    // above have used up none of the day's time.
    sora->Sora_now_set(0);

    // The day: noon blended by 5 s, evening by 8 s, night by 11 s, morning by 14 s.
    const struct {
        // Seconds since the first step, each a tenth past the moment the blend should be complete.
        // The loop runs only the difference, 5.1 and then 3 each time.
        double until;
        frame::Sora_Gradation::SkyColors sky;
        eng::Color filter;
    } day[] = {{5.1, sora->_hiru_shader, sora->_hiru_camaera},
               {8.1, sora->_yu_shader, sora->_yu_camaera},
               {11.1, sora->_yoru_shader, sora->_yoru_camaera},
               {14.1, sora->_asa_shader, sora->_asa_camaera}};
    double t = 0;
    for (const auto& d : day) {
        h().run_seconds(d.until - t);
        t = d.until;
        EXPECT_TRUE(near(sky->top, d.sky[0], 1e-3f)) << "at " << d.until;
        EXPECT_TRUE(near(sky->bottom, d.sky[1], 1e-3f)) << "at " << d.until;
        EXPECT_TRUE(near(ui.color_filter(), d.filter, 1e-3f)) << "at " << d.until;
    }
}

TEST_F(UiEffectsTest, SkyBlendTakesTenEqualStepsOfAFifthOfASecond) {
    eng::Object* o = engine().world().create("Sky");
    auto* sky = o->add<eng::GradientBackground>();
    auto* sora = o->add<frame::Sora_Gradation>();
    sora->GradaionMat = sky;
    h().step();
    // Copied before the blend starts, because the call below changes the sky's colour at once.
    const eng::Color from = sky->top, to = sora->_yoru_shader[0];
    // The number doesn't mean the same as in Sora_now_set: there 2 jumps to the _yu_ colours, here
    // 2 blends to the _yoru_ ones.
    sora->Sora_change_start(2);
    EXPECT_NEAR(sky->top.r, from.r + (to.r - from.r) / 10, 1e-5);  // first step at once
    h().run_seconds(0.21);
    EXPECT_NEAR(sky->top.r, from.r + 2 * (to.r - from.r) / 10, 1e-5);
    // With the first step at 0 s and one every 0.2 s, the tenth falls at 1.8 s; the total here is
    // 2.01 s.
    h().run_seconds(1.8);
    EXPECT_TRUE(near(sky->top, to, 1e-4f));
}

TEST_F(UiEffectsTest, CloudCrossesToItsMarkerAndReentersAtTheOtherBetweenTheirHeights) {
    eng::World& w = engine().world();
    eng::Object* left = w.create("Left");
    left->set_local_position({-5, 1, 0});
    eng::Object* right = w.create("Right");
    right->set_local_position({5, 3, 0});
    eng::Object* cloud = w.create("Kumo");
    cloud->add<eng::SpriteRenderer>();
    auto* kumo = cloud->add<frame::Kumo>();
    kumo->_target_left = left;
    kumo->_target_right = right;
    kumo->_hou = 1;  // towards the left marker
    cloud->set_local_position({0, 2, 0});
    h().step();
    // The first crossing keeps the cloud's own height, 2, and takes only x from the marker, whose
    // height is 1.
    EXPECT_EQ(kumo->_target, (eng::Vec2{-5, 2}));
    // Despite its name the field holds the seconds a crossing takes: 5 units at 5 to 8 seconds
    // each give 25 to 40.
    EXPECT_GE(kumo->_move_speed, 25);  // 5 to 8 seconds a unit over 5 units
    EXPECT_LT(kumo->_move_speed, 40);
    const float first = kumo->_move_speed;
    // A new value marks the start of the next crossing. From marker to marker is 10 units, at
    // least 50 s at the same rate, so it can't equal the first. The 41 s limit outlasts the
    // longest first crossing.
    ASSERT_TRUE(h().run_until([&] { return kumo->_move_speed != first; }, 41, 0.1f));
    // Re-entered at the right marker, at a height between the two, heading left again.
    EXPECT_LE(cloud->local_position().x, 5);
    // The wait ends as soon as the value changes, so the cloud has hardly left the marker at 5.
    EXPECT_GT(cloud->local_position().x, 4);
    EXPECT_GE(kumo->_target.y, 1);
    EXPECT_LE(kumo->_target.y, 3);
    EXPECT_EQ(kumo->_target.x, -5);
}

TEST_F(UiEffectsTest, DragFollowsTheFingerOnlyWhenAllowedAndGlidesHome) {
    eng::World& w = engine().world();
    eng::Object* cam = w.create("Main Camera");
    cam->set_label("MainCamera");
    cam->add<eng::Camera>();
    eng::Object* piece = w.create("Piece");
    auto* drag = piece->add<frame::Drag_Move>();
    // Records the messages in the order they arrive, so the test can check both which were sent
    // and their sequence. The handlers keep pointers to the names, which is sound because string
    // literals last for the whole program.
    struct Ear : eng::Component {
        std::vector<std::string> heard;
        Ear() {
            for (const char* m : {"On", "Up", "Home"}) on_message(m, [this, m] { heard.push_back(m); });
        }
    };
    eng::Object* listener = w.create("Listener");
    auto* ear = listener->add<Ear>();
    drag->Syoki_Set(listener, "On", "Up", "Home");
    h().step();

    auto* camera = eng::Camera::main(engine());
    const eng::Vec2 at = camera->world_to_screen({0, 0, 0});
    // Turns world units into pixels, so a drag of 2 × ppu.x should move the piece by 2 units.
    const eng::Vec2 ppu{camera->pixels_per_world_unit(), camera->pixels_per_world_unit()};
    h().drag(at, at + eng::Vec2{2 * ppu.x, 0});
    h().step();
    EXPECT_EQ(piece->world_position(), (Vec3{0, 0, 0}));  // not allowed yet
    EXPECT_TRUE(ear->heard.empty());

    drag->Move_Chk(true);
    h().drag(at, at + eng::Vec2{2 * ppu.x, 0});
    h().step();
    EXPECT_NEAR(piece->world_position().x, 2, 0.02);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"On", "Up"}));

    // Halfway through the glide, at 0.05 s, the piece should be near 1. The tolerance is wide
    // because at 20 units a second a single frame covers a good distance.
    drag->Return_Move();  // 2 units: 0.1 s
    h().run_seconds(0.05);
    EXPECT_NEAR(piece->world_position().x, 1, 0.2);
    h().run_seconds(0.1);
    // Compared exactly: the glide must land on the starting point itself, not merely close to it,
    // and only then is "Home" expected as the last message.
    EXPECT_EQ(piece->world_position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(ear->heard.back(), "Home");
}

}  // namespace
}  // namespace frame_test
