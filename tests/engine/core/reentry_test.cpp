// Callbacks that destroy, stop or change what called them, while the engine
// is still walking the list they were called from: self-removal, a target
// destroyed mid-tween, a scene switch inside a callback, a quit or a
// reparenting inside a hook, hooks that toggle their own object.
#include <algorithm>
#include <functional>
#include <utility>

#include "core_fixture.hpp"
#include "engine/core/tween.hpp"

using coretest::EngineTest;
using coretest::Recorder;
using Log = std::vector<std::string>;

namespace {

// Runs a caller-supplied action from a chosen hook.
class Hooked : public eng::Component {
public:
    explicit Hooked(std::vector<std::string>* log_to = nullptr, std::function<void(Hooked&)> on_created = {})
        : create(std::move(on_created)), log(log_to) {}
    std::function<void(Hooked&)> create, disable, update;
    std::vector<std::string>* log = nullptr;

    eng::Routine stop_self(eng::RoutineRef* me) {
        log->push_back("before");
        co_await eng::next_frame();
        stop_routine(*me);
        log->push_back("after stop");
        co_await eng::next_frame();
        log->push_back("never");
    }

protected:
    void on_create() override {
        if (log) log->push_back("create");
        if (create) create(*this);
    }
    void on_enable() override {
        if (log) log->push_back("enable");
    }
    void on_disable() override {
        if (log) log->push_back("disable");
        if (disable) disable(*this);
    }
    void on_update(const eng::FrameTime&) override {
        if (update) update(*this);
    }
};

}  // namespace

TEST_F(EngineTest, SelfRemovalFromEveryWalkedList) {
    Log& log = m_log;
    auto* o = world().create("O");
    auto* c = o->add<Hooked>(&log);
    // A component that destroys itself each update, a second one after it still runs.
    int updates = 0;
    c->update = [&](Hooked& self) {
        ++updates;
        self.destroy();
        self.destroy();
    };
    o->add<Recorder>(log, "next")->m_log_updates = true;
    // A routine that stops itself, a timer that cancels itself, a delayed call that destroys its owner.
    auto* r = world().create("R")->add<Hooked>(&log);
    eng::RoutineRef me;
    me = r->start_routine(r->stop_self(&me));
    eng::TimerHandle timer;
    int ticks = 0;
    timer = world().add_detached_timer(0.01f, true, [&] {
        ++ticks;
        timer.cancel();
        timer.cancel();
    });
    eng::Ref<Hooked> owner = world().create("D")->add<Hooked>();
    world().call_later(0.01f, [&] { owner->object().destroy(); }, owner.get());
    log.clear();
    h->run_frames(4);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "next:update"), 4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after stop"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_TRUE(me.done());
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(owner.alive());
    EXPECT_EQ(world().routine_count(), 0u);
}

TEST_F(EngineTest, TargetDestroyedMidTweenFromItsOwnCallbacks) {
    auto* a = world().create("A");
    auto* b = world().create("B");
    eng::Ref<eng::Object> ra = a, rb = b;
    int a_updates = 0, completes = 0;
    auto ta = eng::do_local_move_x(*a, 10, 1.0f);
    ta->on_update([&] {
        if (++a_updates == 2) ra->destroy();
    });
    ta->on_complete([&] { ++completes; });
    // A completion that kills every other tween of the same frame and destroys their target.
    auto tb1 = eng::do_local_move_x(*b, 10, 0.01f);
    auto tb2 = eng::do_local_move_y(*b, 10, 1.0f);
    tb1->on_complete([&] {
        eng::kill_tweens(*rb);
        rb->destroy();
    });
    h->run_frames(10);
    EXPECT_FALSE(ra.alive());
    EXPECT_FALSE(rb.alive());
    EXPECT_EQ(a_updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(ta->active());
    EXPECT_FALSE(tb2->active());
    EXPECT_EQ(engine().tweens().count(), 0u);
}

TEST_F(EngineTest, KillWithCompleteInsideTheTweensOwnUpdateEndsOnce) {
    auto* o = world().create("O");
    int completes = 0;
    auto t = eng::do_local_move_x(*o, 10, 1.0f);
    t->set_ease(eng::Ease::Linear);
    // Finishing early once the value passes half way: the kill re-enters on_update.
    t->on_update([&, raw = t.get()] {
        if (o->local_position().x >= 5) raw->kill(true);
    });
    t->on_complete([&] { ++completes; });
    h->run_seconds(1.0);
    EXPECT_FLOAT_EQ(o->local_position().x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->active());
}

TEST_F(EngineTest, ASequenceKilledByItsOwnCallbackFiresNothingAfter) {
    auto* o = world().create("O");
    Log log;
    auto seq = eng::make_sequence(engine(), o);
    seq->append_interval(0.1f)
        .append_callback([&, raw = seq.get()] {
            log.push_back("first");
            raw->kill();
        })
        .append_callback([&] { log.push_back("second"); })
        .append(eng::do_local_move_x(*o, 10, 0.2f));
    seq->on_complete([&] { log.push_back("done"); });
    h->run_seconds(1.0);
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_FLOAT_EQ(o->local_position().x, 0);
}

TEST_F(EngineTest, LoopingSequencesReachEveryLoopsEnd) {
    struct Case {
        eng::LoopType type;
        int loops;
        Log expected;
    };
    const Case cases[] = {
        {eng::LoopType::Restart, 3, {"mid", "end", "mid", "end", "mid", "end", "done"}},
        // Yoyo plays backwards on odd loops; callbacks fire on the way forward.
        {eng::LoopType::Yoyo, 4, {"mid", "end", "mid", "end", "done"}},
    };
    for (const Case& c : cases) {
        auto* o = world().create("O");
        Log log;
        auto seq = eng::make_sequence(engine(), o);
        seq->append(eng::do_local_move_x(*o, 10, 0.25f))
            .append_callback([&] { log.push_back("mid"); })
            .append(eng::do_local_move_y(*o, 10, 0.25f))
            .append_callback([&] { log.push_back("end"); });
        seq->set_loops(c.loops, c.type).on_complete([&] { log.push_back("done"); });
        float highest_y = 0;
        for (int i = 0; i < 60 * 3; ++i) {
            h->step();
            highest_y = std::max(highest_y, o->local_position().y);
        }
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.type);
        // The last move reaches its end on every pass, not just the last one.
        EXPECT_FLOAT_EQ(highest_y, 10) << static_cast<int>(c.type);
        o->destroy();
        h->step();
    }
}

TEST_F(EngineTest, AnInfinitelyLoopingSequenceFiresItsEndCallbackEveryLoop) {
    auto* o = world().create("O");
    int ends = 0;
    auto seq = eng::make_sequence(engine(), o);
    seq->append(eng::do_local_move_x(*o, 10, 0.5f)).append_callback([&] { ++ends; });
    seq->set_loops(-1);
    h->run_seconds(2.1);
    EXPECT_EQ(ends, 4);
}

TEST_F(EngineTest, TogglingTheObjectInsideAHookKeepsEnableAndDisablePaired) {
    Log& log = m_log;
    // on_create hides the object: no on_enable until it is shown again.
    auto* s = world().create("S");
    s->add<Hooked>(&log, [](Hooked& self) { self.object().set_active(false); });
    EXPECT_EQ(log, (Log{"create"}));
    s->set_active(true);
    s->set_active(false);
    EXPECT_EQ(log, (Log{"create", "enable", "disable"}));

    // on_disable of the first component shows the object again: the second
    // component stays enabled, and the next hide disables each exactly once.
    log.clear();
    auto* t = world().create("T");
    bool reshow = true;
    auto* first = t->add<Hooked>(&log);
    first->disable = [&](Hooked& self) {
        if (std::exchange(reshow, false)) self.object().set_active(true);
    };
    t->add<Recorder>(log, "second");
    log.clear();
    t->set_active(false);
    EXPECT_TRUE(t->active_self());
    EXPECT_EQ(log, (Log{"disable", "enable"}));
    t->set_active(false);
    EXPECT_EQ(log, (Log{"disable", "enable", "disable", "second:disable"}));
}

TEST_F(EngineTest, QuittingAtOnceFromInsideAFrameWaitsForTheFrameToEnd) {
    Log& log = m_log;
    auto* o = world().create("O");
    o->add<Hooked>()->update = [](Hooked& self) { self.engine().finish_now(); };
    o->add<Recorder>(log, "later")->m_log_updates = true;
    h->step();
    EXPECT_TRUE(engine().finished());
    EXPECT_EQ(log, (Log{"later:create", "later:enable", "later:start", "later:update", "later:quit", "later:disable",
                        "later:destroy"}));
}

namespace {
class Loader : public eng::Component {
public:
    eng::Routine load_then_wait(std::string scene, int* resumed) {
        world().load_scene(scene);
        co_await eng::next_frame();  // still this scene's frame: the load comes at its end
        co_await eng::next_frame();
        ++*resumed;
    }
};
}  // namespace

TEST_F(EngineTest, SceneSwitchInsideCallbacksAndInsideTheLoadedListener) {
    Log& log = m_log;
    int resumed = 0;
    world().register_scene("A", 0, [&](eng::Engine& e) {
        auto* l = e.world().create("L")->add<Loader>();
        l->start_routine(l->load_then_wait("B", &resumed));
    });
    world().register_scene("B", 1, [&](eng::Engine& e) {
        auto* o = e.world().create("T");
        eng::do_local_move_x(*o, 1, 0.05f)->on_complete([&e] { e.world().load_scene("C"); });
    });
    world().register_scene("C", 2, [](eng::Engine&) {});
    // The listener asks for another scene while the load that called it is still finishing.
    auto conn = world().on_scene_loaded([&](const std::string& name) {
        log.push_back(name);
        if (name == "C") world().load_scene("A");
    });
    engine().start("A");
    h->run_frames(12);
    EXPECT_EQ(resumed, 0);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ((Log(log.begin(), log.begin() + 4)), (Log{"A", "B", "C", "A"}));
    EXPECT_EQ(world().root_count(), 1u);
}

TEST_F(EngineTest, AChildMovedOutFromUnderADestroyedParentStillGoes) {
    Log& log = m_log;
    auto* p = world().create("P");
    auto* c = p->create_child("C");
    c->add<Recorder>(log, "c");
    eng::Ref<eng::Object> rc = c;
    p->destroy();
    c->set_parent(nullptr);
    EXPECT_EQ(world().find("C"), nullptr);
    h->step();
    EXPECT_FALSE(rc.alive());
    EXPECT_EQ(world().root_count(), 0u);
    EXPECT_EQ(log, (Log{"c:create", "c:enable", "c:disable", "c:destroy"}));
}

TEST_F(EngineTest, KillingTheTweensOfADestroyedTargetFindsNoneAndCallsNothing) {
    auto* o = world().create("O");
    int kills = 0;
    eng::do_local_move_x(*o, 10, 1.0f)->on_kill([&] { ++kills; });
    h->step();
    o->destroy();
    // Its tweens went with it: a later object at the same address must not
    // reach them either.
    EXPECT_EQ(eng::kill_tweens(*o), 0);
    EXPECT_FALSE(eng::is_tweening(*o));
    EXPECT_EQ(kills, 0);
}

namespace {
class OnDestroyDoes : public eng::Component {
public:
    std::function<void(OnDestroyDoes&)> fn;

protected:
    void on_destroy() override { fn(*this); }
};
}  // namespace

TEST_F(EngineTest, DestroyingAndReparentingInsideOnDestroy) {
    Log& log = m_log;
    auto* p = world().create("P");
    auto* c = p->create_child("C");
    c->add<Recorder>(log, "c");
    auto* other = world().create("Other");
    other->add<Recorder>(log, "other");
    auto* d = p->add<OnDestroyDoes>();
    d->fn = [&](OnDestroyDoes& self) {
        self.destroy();
        self.object().destroy();
        other->destroy();
        c->set_parent(nullptr);  // hands its child back while going
    };
    eng::Ref<eng::Object> rp = p, rc = c, ro = other;
    h->step();
    log.clear();
    p->destroy();
    h->step();
    EXPECT_FALSE(rp.alive());
    EXPECT_FALSE(rc.alive());
    EXPECT_FALSE(ro.alive());
    EXPECT_EQ(world().root_count(), 0u);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"c:destroy", "c:disable", "other:destroy", "other:disable"}));
}

// The engine is already finished and going when the hook asks it to finish:
// the request changes nothing, the hook runs once, and the child still goes
// with its parent.
TEST_F(EngineTest, QuittingFromOnDestroyWhileTheEngineGoesIsHarmless) {
    auto* o = world().create("O");
    int runs = 0;
    bool finished_seen = false;
    o->add<OnDestroyDoes>()->fn = [&](OnDestroyDoes& self) {
        ++runs;
        finished_seen = self.engine().finished();
        self.engine().finish_now();
    };
    eng::Ref<eng::Object> kid = o->create_child("Kid");
    h->step();
    EXPECT_EQ(runs, 0);
    h.reset();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(finished_seen);
    EXPECT_EQ(kid.get(), nullptr);
}
