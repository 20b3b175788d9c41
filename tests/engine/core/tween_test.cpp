#include <cmath>
#include <random>

#include "core_fixture.hpp"
#include "engine/core/tween.hpp"

using coretest::EngineTest;

namespace {
// Neither class adds anything; they give the tests components to attach for the text and colour
// tweens.
class Label : public eng::TextGraphic {};
class Swatch : public eng::Graphic {};
}  // namespace

TEST_F(EngineTest, MoveTweenReachesItsEndLinearlyAndCompletesOnce) {
    auto* o = world().create("O");
    int completes = 0, updates = 0;
    auto t = eng::do_local_move(*o, {100, 0, 0}, 1.0f);
    t->set_ease(eng::Ease::Linear).on_complete([&] { ++completes; }).on_update([&] { ++updates; });
    h->run_seconds(0.5);
    // Half of a linear one-second move to 100 is 50; the tolerance of 2 equals 0.02 s of travel.
    EXPECT_NEAR(o->local_position().x, 50, 2);
    h->run_seconds(0.6);
    EXPECT_FLOAT_EQ(o->local_position().x, 100);
    EXPECT_EQ(completes, 1);
    // Rules out a tween that reports just its start and end: on_update has to fire throughout the
    // move.
    EXPECT_GT(updates, 50);
    EXPECT_FALSE(t->active());
}

TEST_F(EngineTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    auto* a = world().create("A");
    auto* b = world().create("B");
    int a_done = 0, b_done = 0, a_killed = 0;
    eng::do_scale(*a, 2.0f, 1.0f)->on_complete([&] { ++a_done; }).on_kill([&] { ++a_killed; });
    eng::do_rotate(*b, {0, 0, 90}, 1.0f)->on_complete([&] { ++b_done; });
    h->run_seconds(0.25);
    const float mid = a->local_scale().x;
    // No ease is set here, so the halfway scale is known only to lie between 1 and 2.
    EXPECT_GT(mid, 1);
    EXPECT_LT(mid, 2);
    EXPECT_TRUE(eng::is_tweening(*a));
    // The plain kill fires on_kill but not on_complete and leaves the scale at mid. The kill with
    // true, on b, moves the rotation to 90 and does fire on_complete.
    EXPECT_EQ(eng::kill_tweens(*a), 1);
    EXPECT_EQ(eng::kill_tweens(*b, true), 1);
    EXPECT_FALSE(eng::is_tweening(*a));
    // Long enough for both tweens to have finished, so a scale still at mid proves that the killed
    // one no longer runs.
    h->run_seconds(1);
    EXPECT_FLOAT_EQ(a->local_scale().x, mid);
    EXPECT_FLOAT_EQ(b->local_rotation().z, 90);
    EXPECT_EQ(a_done, 0);
    EXPECT_EQ(a_killed, 1);
    EXPECT_EQ(b_done, 1);
}

TEST_F(EngineTest, ATweenWhoseTargetIsDestroyedIsDroppedSilently) {
    auto* o = world().create("O");
    int calls = 0;
    eng::do_move(*o, {5, 5, 0}, 1.0f)->on_complete([&] { ++calls; }).on_update([&] { ++calls; });
    h->step();
    calls = 0;
    o->destroy();
    h->run_seconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine().tweens().count(), 0u);

    // A target that went can leave a tween keyed at an address a new object
    // holds now: killing the new one's tweens kills and counts only its own.
    auto* now = world().create("Now");
    auto* gone = world().create("Gone");
    float v = 0;
    engine().tweens().add(std::make_shared<eng::ValueTween<float>>(
        gone->life_token(), now, [&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 10.0f));
    auto own = eng::do_local_move_x(*now, 5, 1);
    gone->destroy();
    EXPECT_EQ(eng::kill_tweens(*now), 1);
    EXPECT_FALSE(own->active());
}

TEST_F(EngineTest, ColourFadeCounterAndPerCharacterTweens) {
    auto* o = world().create("O");
    auto* s = o->add<Swatch>();
    auto* l = o->add<Label>();
    // Three characters give the indices 0 to 2, so the tweens below act on "b" and "c".
    l->set_text("abc");
    eng::do_color(*s, eng::Color(1, 0, 0, 1), 0.5f);
    eng::do_fade(*l, 0.0f, 0.5f);
    eng::do_char_offset(*l, 1, {0, 10}, 0.5f);
    eng::do_char_rotate(*l, 2, 45, 0.5f);
    h->run_seconds(0.6);
    EXPECT_EQ(s->color(), eng::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(l->alpha(), 0);
    EXPECT_EQ(l->char_effect(1).offset, (eng::Vec2{0, 10}));
    EXPECT_FLOAT_EQ(l->char_effect(2).rotation, 45);
    eng::do_counter(*l, 0, 100, 1.0f)->set_ease(eng::Ease::Linear);
    h->run_seconds(0.5);
    // The counter replaces "abc" with a number. std::stoi would throw on text that does not begin
    // with one.
    const int mid = std::stoi(l->text());
    EXPECT_NEAR(mid, 50, 3);
    h->run_seconds(0.6);
    EXPECT_EQ(l->text(), "100");
}

TEST_F(EngineTest, TypingWritesRichTextTagsWholeAndCountsThemInTheLength) {
    auto* l = world().create("O")->add<Label>();
    // The opening tag is 15 units, "Hi" 2, the closing tag 8 and "!" 1. Over 2.6 s that is 0.1 s a
    // unit, so "H" is due at about 1.6 s.
    const std::string line = "<color=#ff0000>Hi</color>!";  // 26 units
    auto t = eng::do_text(*l, line, 2.6f);
    t->set_ease(eng::Ease::Linear);
    std::vector<std::string> seen;
    t->on_update([&] {
        // Stores a text when it differs from the last one, since many steps pass between two
        // units.
        if (seen.empty() || seen.back() != l->text()) seen.push_back(l->text());
    });
    h->run_seconds(3);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), line);
    for (const auto& s : seen) {
        // Never half a tag.
        const auto open = std::count(s.begin(), s.end(), '<');
        const auto close = std::count(s.begin(), s.end(), '>');
        EXPECT_EQ(open, close) << s;
    }
    // Proves that typing stops between the letters: the opening tag is there whole, with one
    // letter and no closing tag yet.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "<color=#ff0000>H"), seen.end()) << ::testing::PrintToString(seen);
}

TEST_F(EngineTest, SequencesAppendJoinIntervalCallbacksAndYoyoLoops) {
    auto* o = world().create("O");
    std::vector<std::string> log;
    auto seq = eng::make_sequence(engine(), o);
    // join() starts the scale together with the move before it. The timeline is x and scale from 0
    // to 0.5 s, a pause to 1.0 s, "cb", then y until 1.5 s and "done". The checks fall at 0.6, 1.1
    // and 1.7 s.
    seq->append(eng::do_local_move_x(*o, 10, 0.5f))
        .join(eng::do_scale(*o, 2.0f, 0.5f))
        .append_interval(0.5f)
        .append_callback([&] { log.push_back("cb"); })
        .append(eng::do_local_move_y(*o, 10, 0.5f));
    seq->on_complete([&] { log.push_back("done"); });
    h->run_seconds(0.6);
    EXPECT_FLOAT_EQ(o->local_position().x, 10);
    EXPECT_FLOAT_EQ(o->local_scale().x, 2);
    EXPECT_TRUE(log.empty());
    h->run_seconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
    h->run_seconds(0.6);
    EXPECT_FLOAT_EQ(o->local_position().y, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "done"}));

    auto* p = world().create("P");
    // Two yoyo loops go out by 0.5 s and back by 1.0 s. At 0.75 s the object is halfway home at x
    // = 5, and it finishes at 0, not 10.
    eng::do_local_move_x(*p, 10, 0.5f)->set_ease(eng::Ease::Linear).set_loops(2, eng::LoopType::Yoyo);
    h->run_seconds(0.75);
    EXPECT_NEAR(p->local_position().x, 5, 0.5);
    h->run_seconds(0.5);
    EXPECT_FLOAT_EQ(p->local_position().x, 0);
}

TEST_F(EngineTest, UnscaledTweensAndDelayedCallsRunAtTimeScaleZero) {
    auto* o = world().create("O");
    struct Owner : eng::Component {};
    auto* owner = o->add<Owner>();
    int scaled = 0, unscaled = 0;
    eng::delayed_call(engine(), 0.2f, [&] { ++scaled; }, owner);
    eng::delayed_call(engine(), 0.2f, [&] { ++unscaled; }, owner)->set_unscaled();
    engine().set_time_scale(0);
    h->run_seconds(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    // The scaled call is still pending here, as its clock never moved. Destroying the owner before
    // restoring the scale shows that it is dropped and not merely late.
    owner->destroy();
    engine().set_time_scale(1);
    h->run_seconds(0.5);
    EXPECT_EQ(scaled, 0);  // died with its owner
}

// Owned calls and sequences go with their owner; only the detached forms,
// asked for by name, still run once every object is gone.
TEST_F(EngineTest, DelayedCallsAndSequencesDieWithTheirOwnerUnlessDetached) {
    auto* o = world().create("O");
    struct Owner : eng::Component {};
    auto* owner = o->add<Owner>();
    std::vector<std::string> ran;
    eng::delayed_call(engine(), 0.2f, [&] { ran.push_back("owned call"); }, owner);
    eng::make_sequence(engine(), o)->append_interval(0.2f).append_callback([&] { ran.push_back("owned sequence"); });
    eng::detached_delayed_call(engine(), 0.2f, [&] { ran.push_back("detached call"); });
    eng::make_detached_sequence(engine())->append_interval(0.2f).append_callback(
        [&] { ran.push_back("detached sequence"); });
    // Destroyed before the first step, while all four are pending; the two detached ones then run
    // in the order they were made.
    o->destroy();
    h->run_seconds(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"detached call", "detached sequence"}));
}

TEST_F(EngineTest, EasesStartAtZeroAndEndAtOne) {
    // Relies on the ease values running from 0 without gaps, with Count after the last of them.
    for (int e = 0; e < static_cast<int>(eng::Ease::Count); ++e) {
        EXPECT_NEAR(eng::evaluate_ease(static_cast<eng::Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(eng::evaluate_ease(static_cast<eng::Ease>(e), 1), 1, 1e-5) << e;
    }
}

// Each transform maker writes its own value, in its own space, and leaves the
// rest of the transform as it was.
TEST_F(EngineTest, EveryTransformMakerMovesOnlyItsOwnValue) {
    struct Case {
        const char* name;
        std::function<eng::TweenPtr(eng::Object&)> make;
        eng::Vec3 pos, scale, rot;  // the child's local transform at the end
    };
    const eng::Vec3 p0{1, 2, 0}, s1{1, 1, 1}, r0{0, 0, 0};
    const Case cases[] = {
        {"move", [](eng::Object& o) { return eng::do_move(o, {110, 60, 0}, 1); }, {10, 10, 0}, s1, r0},
        {"move_x", [](eng::Object& o) { return eng::do_move_x(o, 110, 1); }, {10, 2, 0}, s1, r0},
        {"move_y", [](eng::Object& o) { return eng::do_move_y(o, 60, 1); }, {1, 10, 0}, s1, r0},
        {"local_move", [](eng::Object& o) { return eng::do_local_move(o, {3, 4, 5}, 1); }, {3, 4, 5}, s1, r0},
        {"local_move_x", [](eng::Object& o) { return eng::do_local_move_x(o, 3, 1); }, {3, 2, 0}, s1, r0},
        {"local_move_y", [](eng::Object& o) { return eng::do_local_move_y(o, 4, 1); }, {1, 4, 0}, s1, r0},
        {"scale", [](eng::Object& o) { return eng::do_scale(o, 2.0f, 1); }, p0, {2, 2, 2}, r0},
        {"rotate", [](eng::Object& o) { return eng::do_rotate(o, {0, 0, 90}, 1); }, p0, s1, {0, 0, 90}},
    };
    auto near = [](eng::Vec3 a, eng::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = world().create("P");
        parent->set_local_position({100, 50, 0});
        auto* o = world().create("O", parent);
        o->set_local_position(p0);
        auto t = c.make(*o);
        t->set_ease(eng::Ease::Linear);
        h->run_seconds(0.5);
        // Halfway it has come from where it started, not from zero.
        const eng::Vec3 half = (p0 + c.pos) * 0.5f, at = o->local_position();
        EXPECT_NEAR(at.x, half.x, 0.5f);
        EXPECT_NEAR(at.y, half.y, 0.5f);
        h->run_seconds(0.6);
        EXPECT_TRUE(near(o->local_position(), c.pos));
        EXPECT_TRUE(near(o->local_scale(), c.scale));
        EXPECT_TRUE(near(o->local_rotation(), c.rot));
        parent->destroy();
        h->step();
    }
}

// Enough targets to grow the by-target index several times over, at
// addresses spread like a fragmented heap's, with one, two or three tweens
// each: ending, killing and dropping some must leave every other target
// finding exactly its own, in the order they were made.
TEST_F(EngineTest, ManyTargetsEachKeepTheirOwnTweensThroughEndsAndKills) {
    constexpr int kTargets = 1500;
    std::vector<char> arena(1 << 22);
    std::vector<const void*> keys;
    std::mt19937 random(7);
    std::vector<bool> taken(arena.size() / 8);
    while (keys.size() < kTargets) {
        const std::size_t at = random() % taken.size();
        if (taken[at]) continue;
        taken[at] = true;
        keys.push_back(&arena[at * 8]);
    }
    std::vector<float> values(kTargets);
    std::vector<int> left(kTargets);
    std::vector<std::string> killed;
    eng::TweenManager& tweens = engine().tweens();
    for (int i = 0; i < kTargets; ++i) {
        const int made = i % 3 + 1;
        for (int k = 0; k < made; ++k) {
            // Every fifth target's first tween ends on the first frame.
            const float d = (k == 0 && i % 5 == 0) ? 0.001f : 10.0f;
            float* v = &values[static_cast<std::size_t>(i)];
            auto t = std::make_shared<eng::ValueTween<float>>(
                nullptr, keys[static_cast<std::size_t>(i)], [v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f,
                d);
            t->on_kill([&killed, i, k] { killed.push_back(std::to_string(i) + "." + std::to_string(k)); });
            tweens.add(t);
        }
        left[i] = made - (i % 5 == 0 ? 1 : 0);
    }
    h->step();  // the short ones end and leave the index
    for (int i = 0; i < kTargets; i += 4) {
        const std::size_t before = killed.size();
        EXPECT_EQ(tweens.kill_target(keys[static_cast<std::size_t>(i)]), left[i]) << i;
        // In the order they were made, the ended one left out.
        std::vector<std::string> want;
        for (int k = i % 5 == 0 ? 1 : 0; k < i % 3 + 1; ++k) want.push_back(std::to_string(i) + "." + std::to_string(k));
        EXPECT_EQ(std::vector<std::string>(killed.begin() + static_cast<std::ptrdiff_t>(before), killed.end()), want);
        left[i] = 0;
    }
    h->step();  // the killed ones leave the index
    std::size_t total = 0;
    for (int i = 0; i < kTargets; ++i) {
        EXPECT_EQ(tweens.is_tweening(keys[static_cast<std::size_t>(i)]), left[i] > 0) << i;
        total += static_cast<std::size_t>(left[i]);
    }
    EXPECT_EQ(tweens.count(), total);
    for (int i = 0; i < kTargets; ++i) EXPECT_EQ(tweens.kill_target(keys[static_cast<std::size_t>(i)]), left[i]) << i;
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(EngineTest, APlainTweenKilledStopsWhereItIsOrJumpsToItsEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completed" : "stopped");
        auto* o = world().create("O");
        auto t = eng::do_local_move_x(*o, 100, 1);
        t->set_ease(eng::Ease::Linear);
        h->run_seconds(0.5);
        const float mid = o->local_position().x;
        EXPECT_EQ(eng::kill_tweens(*o, complete), 1);
        EXPECT_FALSE(t->active());
        EXPECT_FALSE(eng::is_tweening(*o));
        EXPECT_EQ(eng::kill_tweens(*o), 0);
        h->run_seconds(0.2);
        EXPECT_FLOAT_EQ(o->local_position().x, complete ? 100 : mid);
    }
}

TEST_F(EngineTest, AKilledTweenIsLetGoAtTheEndOfItsFrameAndMayOutliveItsManager) {
    auto* a = world().create("A");
    auto* b = world().create("B");
    // Walked first, then killed by a later tween's hook in the same frame:
    // what its callbacks hold goes at the end of that frame all the same.
    auto first = eng::do_local_move_x(*a, 10, 1);
    std::weak_ptr<eng::Tween> first_seen = first;
    eng::do_local_move_x(*b, 10, 5)->set_loops(-1).on_update([&] {
        if (!first) return;
        first->kill();
        first.reset();
    });
    h->step();
    EXPECT_TRUE(first_seen.expired());
    // A tween kept after its manager has gone can still be killed.
    float value = 0;
    std::shared_ptr<eng::ValueTween<float>> kept;
    {
        eng::TweenManager own;
        kept = std::make_shared<eng::ValueTween<float>>(
            nullptr, &value, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
        own.add(kept);
    }
    kept->kill();
    EXPECT_FALSE(kept->active());
}
