// The frame's walks visit only components with the hook, found through the
// subtrees that hold them: these pin that moving, hiding, relabelling and
// destroying keep what they find exactly what a walk of the whole tree finds.
#include "core_fixture.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"

using coretest::EngineTest;
using Log = std::vector<std::string>;

namespace {

// Updates only (no start hook of its own).
class Ticker : public eng::Component {
public:
    Ticker(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Runs inside the update walk, after the name is logged, so a test can change the tree while
    // the walk is still under way. Empty means nothing extra happens.
    std::function<void()> on_tick;

protected:
    void on_update(const eng::FrameTime&) override {
        m_log.push_back(m_name);
        if (on_tick) on_tick();
    }

private:
    Log& m_log;
    std::string m_name;
};

// Inherits the hook from its base class.
class DerivedTicker : public Ticker {
public:
    using Ticker::Ticker;
};

// Has the late hook but no update hook, so it must show up once per frame, after the updates.
class LateOnly : public eng::Component {
public:
    explicit LateOnly(Log& log) : m_log(log) {}

protected:
    void on_late_update(const eng::FrameTime&) override { m_log.push_back("late"); }

private:
    Log& m_log;
};

// Has nothing to do after its first frame, so its line must not come back.
class StartOnly : public eng::Component {
public:
    explicit StartOnly(Log& log) : m_log(log) {}

protected:
    void on_start() override { m_log.push_back("start"); }

private:
    Log& m_log;
};

// Has no hook of its own, so its object gives the walks nothing to call.
class Idle : public eng::Component {};

}  // namespace

TEST_F(EngineTest, EachHookReachesOnlyItsComponentsInTreeOrder) {
    Log& log = m_log;
    auto* a = world().create("A");
    a->add<Idle>();
    a->add<StartOnly>(log);
    auto* b = world().create("B");
    auto* b1 = b->create_child("B1");
    b1->add<DerivedTicker>(log, "b1");
    // Added after B1 and its ticker, so "b" before "b1" in the log comes from the tree and not
    // from the order of creation.
    b->add<Ticker>(log, "b");
    b->add<LateOnly>(log);
    world().create("C")->add<Idle>();
    h->step();
    // The late hooks form a pass of their own after all updates, which puts "late" behind "b1"
    // although its component sits on B.
    EXPECT_EQ(log, (Log{"start", "b", "b1", "late"}));  // an object's components before its children
    log.clear();
    h->step();
    EXPECT_EQ(log, (Log{"b", "b1", "late"}));  // a start runs once
}

TEST_F(EngineTest, MovingHidingAndDestroyingKeepTheUpdateWalkInStep) {
    struct Case {
        const char* name;
        // Receives the tree built in the loop below: root P with child X, and the hidden root Q,
        // each with a ticker that logs its name in lower case. Left unchanged, a frame logs "p",
        // "x".
        std::function<void(eng::World&, eng::Object* p, eng::Object* q, eng::Object* x)> change;
        Log expect;  // next frame's updates
    };
    const Case cases[] = {
        {"moved under a hidden parent", [](auto&, auto*, auto* q, auto* x) { x->set_parent(q); }, {"p"}},
        {"moved to the roots", [](auto&, auto*, auto*, auto* x) { x->set_parent(nullptr); }, {"p", "x"}},
        {"moved before its parent's sibling",
         [](auto&, auto*, auto*, auto* x) {
             // Becoming a root puts X behind P, as the case above shows. Moving it to the front of
             // the roots then makes it tick first.
             x->set_parent(nullptr);
             x->set_as_first_sibling();
         },
         {"x", "p"}},
        {"parent hidden", [](auto&, auto* p, auto*, auto*) { p->set_active(false); }, {}},
        {"hidden parent shown, then moved under it",
         [](auto&, auto*, auto* q, auto* x) {
             // Q's own ticker wakes up too, and X follows it as its child.
             q->set_active(true);
             x->set_parent(q);
         },
         {"p", "q", "x"}},
        {"destroyed", [](auto&, auto*, auto*, auto* x) { x->destroy(); }, {"p"}},
        {"its component destroyed", [](auto&, auto*, auto*, auto* x) { x->component(0)->destroy(); }, {"p"}},
        {"parent destroyed", [](auto&, auto* p, auto*, auto*) { p->destroy(); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Log& log = m_log;
        auto* p = world().create("P");
        p->add<Ticker>(log, "p");
        auto* x = p->create_child("X");
        x->add<Ticker>(log, "x");
        auto* q = world().create("Q");
        q->add<Ticker>(log, "q");
        q->set_active(false);
        // One frame on the unchanged tree comes first, so the change meets a walk that has already
        // run and has to be brought up to date.
        h->step();
        log.clear();
        k.change(world(), p, q, x);
        h->step();  // the change's own frame: a destroy takes effect at its end
        log.clear();
        h->step();
        EXPECT_EQ(log, k.expect);
        // The cases share one world, so each clears its roots before the next builds new ones.
        // Counting down keeps the index valid whether or not a destroy shortens the list.
        for (std::size_t i = world().root_count(); i-- > 0;) world().root(i)->destroy();
        // Destroys are carried out at the end of a frame, so this step is what empties the world.
        h->step();
        log.clear();
    }
}

// A steady world walks the list it found before; each change below must
// reach the next frame's walk.
TEST_F(EngineTest, ASteadyWorldsWalkFollowsOrderAndNewComponents) {
    Log& log = m_log;
    auto* a = world().create("A");
    a->add<Ticker>(log, "a");
    auto* b = world().create("B");
    b->add<Ticker>(log, "b");
    h->run_frames(3);
    log.clear();
    b->set_as_first_sibling();
    h->step();
    EXPECT_EQ(log, (Log{"b", "a"}));
    a->add<Ticker>(log, "a2");
    h->step();  // its start frame
    log.clear();
    h->step();
    EXPECT_EQ(log, (Log{"b", "a", "a2"}));
}

TEST_F(EngineTest, AnUpdateThatHidesOrMovesALaterObjectSkipsItAtOnce) {
    Log& log = m_log;
    auto* first = world().create("First")->add<Ticker>(log, "first");
    auto* holder = world().create("Holder");
    auto* later = holder->create_child("Later");
    later->add<Ticker>(log, "later");
    auto* hidden = world().create("Hidden");
    hidden->set_active(false);
    h->step();
    log.clear();
    // First comes before Holder in the walk, so Later is still ahead when its parent is hidden. It
    // must be skipped in this same frame, not from the next one on.
    first->on_tick = [&] { holder->set_active(false); };
    h->step();
    EXPECT_EQ(log, (Log{"first"}));
    holder->set_active(true);
    // The same again by moving: Holder is visible once more, but Later ends up under a hidden root
    // before its turn comes.
    first->on_tick = [&] { later->set_parent(hidden); };
    log.clear();
    h->step();
    EXPECT_EQ(log, (Log{"first"}));
    first->on_tick = {};
    // As a root of its own Later has no hidden parent, so it ticks again, after First.
    later->set_parent(nullptr);
    log.clear();
    h->step();
    EXPECT_EQ(log, (Log{"first", "later"}));
}

TEST_F(EngineTest, LabelLookupsFollowRelabelsHidingAndDestroys) {
    auto* a = world().create("A");
    auto* b = world().create("B");
    auto* b1 = b->create_child("B1");
    a->set_label("Guest");
    b1->set_label("Guest");
    EXPECT_EQ(world().find_by_label("Guest"), a);  // the first in walk order
    EXPECT_EQ(world().find_all_by_label("Guest"), (std::vector<eng::Object*>{a, b1}));
    // A relabel takes the object out of one lookup and puts it into the other at once, without a
    // step.
    a->set_label("Host");
    EXPECT_EQ(world().find_by_label("Guest"), b1);
    EXPECT_EQ(world().find_by_label("Host"), a);
    // B1 itself stays switched on. Its hidden parent is enough to keep it out of the lookups.
    b->set_active(false);
    EXPECT_EQ(world().find_by_label("Guest"), nullptr);
    EXPECT_TRUE(world().find_all_by_label("Guest").empty());
    b->set_active(true);
    b1->destroy();
    EXPECT_EQ(world().find_by_label("Guest"), nullptr);  // at once, before the frame ends
    h->step();
    EXPECT_EQ(world().find_by_label("Guest"), nullptr);
    EXPECT_EQ(world().find_by_label("Nobody"), nullptr);
    EXPECT_EQ(world().find_by_label("Untagged"), b);  // the default label is everyone's
    // A now shares the default label with B and comes before it in walk order, so it is the one
    // returned.
    a->set_label("Untagged");
    EXPECT_EQ(world().find_by_label("Untagged"), a);
    EXPECT_EQ(world().find_by_label("Host"), nullptr);
}

TEST_F(EngineTest, KillingByTargetReachesOnlyThatTargetsTweensOfTheMoment) {
    auto* a = world().create("A");
    auto* b = world().create("B");
    auto ta = eng::do_local_move_x(*a, 10, 1);
    auto tb = eng::do_local_move_x(*b, 10, 1);
    eng::TweenPtr again;
    // Runs while kill_tweens(*a) is at work and adds a tween to the very target being killed. The
    // call must neither count nor kill it.
    ta->on_kill([&] { again = eng::do_local_move_y(*a, 5, 1); });
    EXPECT_TRUE(eng::is_tweening(*a));
    EXPECT_EQ(eng::kill_tweens(*a), 1);  // the one its kill hook made is not among them
    EXPECT_FALSE(ta->active());
    EXPECT_TRUE(tb->active());
    EXPECT_TRUE(again->active());
    EXPECT_TRUE(eng::is_tweening(*a));
    // With true the tween is taken to its end value before it goes, so y is 5 although no frame
    // has passed.
    EXPECT_EQ(eng::kill_tweens(*a, true), 1);
    EXPECT_FLOAT_EQ(a->local_position().y, 5);  // completed
    EXPECT_FALSE(eng::is_tweening(*a));
    // The step clears out the tweens that were killed, which leaves the one on B as the single
    // tween counted.
    h->step();
    EXPECT_EQ(engine().tweens().count(), 1u);
    EXPECT_EQ(eng::kill_tweens(*a), 0);
    // The destroy is carried out at the end of a frame, so B can still be passed to is_tweening
    // here, yet its tween no longer counts.
    b->destroy();
    EXPECT_FALSE(eng::is_tweening(*b));
}

TEST_F(EngineTest, KillingEveryTweenInsideATweenStillPlaysTheOnesMadeAfter) {
    auto* a = world().create("A");
    eng::TweenPtr later;
    auto first = eng::do_local_move_x(*a, 10, 1);
    auto second = eng::do_local_move_x(*a, 20, 1);
    first->on_update([&] {
        // Lets the body run once. A second run would kill the tween made by the first.
        if (later) return;
        // Called from inside the tween update, so it ends both the tween now running and the
        // second one. What is made on the next line must survive it.
        engine().tweens().kill_all();
        // 0.01 s is short enough for one frame to finish it, so the second step below brings y
        // right to 7.
        later = eng::do_local_move_y(*a, 7, 0.01f);
    });
    h->step();
    EXPECT_FALSE(second->active());
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->active());
    EXPECT_FLOAT_EQ(a->local_position().y, 0);  // it starts next frame
    h->step();
    EXPECT_FLOAT_EQ(a->local_position().y, 7);
    EXPECT_FALSE(eng::is_tweening(*a));
}

namespace {
// Looked up through the world's per-subtree counts (a slot no engine class uses).
class Marker : public eng::Component {
public:
    // Takes the last slot, the highest index below kIndexedKinds.
    static constexpr int kIndexedKind = eng::kIndexedKinds - 1;
};
// Inherits the slot number of Marker, and a lookup for Marker has to return it as well.
class DerivedMarker : public Marker {};

// What a walk of the whole tree finds.
std::vector<Marker*> every_marker(eng::World& w, bool include_inactive) {
    // Builds the reference answer without the counts: each object in walk order, each component
    // tested by dynamic_cast, which accepts the derived class too. Components marked for
    // destruction are left out even while they are still attached.
    std::vector<Marker*> out;
    for (eng::Object* o : w.all_objects(include_inactive)) {
        if (!include_inactive && !o->active_in_hierarchy()) continue;
        for (std::size_t i = 0; i < o->component_count(); ++i)
            if (auto* m = dynamic_cast<Marker*>(o->component(i)); m && !m->is_destroying()) out.push_back(m);
    }
    return out;
}
}  // namespace

TEST_F(EngineTest, IndexedLookupsFindWhatAWholeTreeWalkFinds) {
    auto* a = world().create("A");
    auto* a1 = a->create_child("A1");
    auto* b = world().create("B");
    auto* b1 = b->create_child("B1");
    auto* b2 = b1->create_child("B2");
    // A branch with no marker in it, until a later step adds one to Deep and the counts above it
    // have to follow.
    world().create("Empty")->create_child("Deep");
    Marker* m_a1 = a1->add<Marker>();
    b2->add<DerivedMarker>();
    b->add<Marker>();
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Each step works on the tree the one before it left, so the order matters. In the last one
    // a->child(0) is B2, which was moved under A and then to the front, and so outlived the
    // destroyed root B.
    const Step steps[] = {
        {"as built", [] {}},
        {"a parent hidden", [&] { b1->set_active(false); }},
        {"moved under another root", [&] { b2->set_parent(a); }},
        {"moved first", [&] { b2->set_as_first_sibling(); }},
        {"a component destroyed", [&] { m_a1->destroy(); }},
        {"after the frame", [&] { h->step(); }},
        {"a root destroyed", [&] { b->destroy(); }},
        {"added to a deep object", [&] { world().find("Empty")->child(0)->add<Marker>(); }},
        {"disabled (still found, not first)", [&] { a->child(0)->add<Marker>()->set_enabled(false); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // Comparing the lists checks their order as well as their contents, with and without
        // inactive objects.
        for (bool inactive : {false, true}) EXPECT_EQ(world().find_components<Marker>(inactive), every_marker(world(), inactive));
        // The single lookup is stricter than the list: it also passes over disabled components, so
        // the expected one is the first marker that is both active and enabled.
        Marker* first = nullptr;
        for (Marker* m : every_marker(world(), false))
            if (m->is_active_and_enabled()) {
                first = m;
                break;
            }
        EXPECT_EQ(world().find_component<Marker>(), first);
    }
}
