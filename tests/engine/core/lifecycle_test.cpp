#include "core_fixture.hpp"
#include "engine/core/graphic.hpp"

using coretest::EngineTest;
using coretest::Recorder;
using Log = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInOrderAndStartComesBeforeTheFirstUpdate) {
    Log& log = m_log;
    auto* o = world().create("A");
    auto* r = o->add<Recorder>(log, "a");
    r->m_log_updates = true;
    // Both hooks have run before add returned, with no frame in between.
    EXPECT_EQ(log, (Log{"a:create", "a:enable"}));
    h->step();
    h->step();
    EXPECT_EQ(log, (Log{"a:create", "a:enable", "a:start", "a:update", "a:update"}));
}

TEST_F(EngineTest, InactiveObjectsWaitForCreateAndGetNoUpdates) {
    Log& log = m_log;
    auto* parent = world().create("P");
    parent->set_active(false);
    auto* child = parent->create_child("C");
    // The parent is hidden, so even create is held back. The later step must not run it either.
    auto* r = child->add<Recorder>(log, "c");
    r->m_log_updates = true;
    h->step();
    EXPECT_TRUE(log.empty());
    parent->set_active(true);
    // Showing the parent runs the owed hooks inside set_active. Start still waits for the next
    // frame.
    EXPECT_EQ(log, (Log{"c:create", "c:enable"}));
    h->step();
    parent->set_active(false);
    EXPECT_EQ(log, (Log{"c:create", "c:enable", "c:start", "c:update", "c:disable"}));
}

TEST_F(EngineTest, BackgroundAndReturnDeliverPauseAndFocusInOrder) {
    Log& log = m_log;
    world().create("A")->add<Recorder>(log, "a");
    log.clear();
    engine().set_background(true);
    engine().set_background(false);
    // The return undoes the departure in reverse: focus went last, so it comes back first.
    EXPECT_EQ(log, (Log{"a:pause", "a:blur", "a:focus", "a:unpause"}));
}

TEST_F(EngineTest, QuitRunsQuitHooksThenDestroysEverything) {
    Log& log = m_log;
    world().create("A")->add<Recorder>(log, "a");
    h->step();
    log.clear();
    // This asks for the quit, and the following step carries it out.
    engine().request_quit();
    h->step();
    EXPECT_TRUE(engine().finished());
    EXPECT_EQ(log, (Log{"a:quit", "a:disable", "a:destroy"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
    Log& log = m_log;
    auto* o = world().create("A");
    o->set_label("L");
    auto* child = o->create_child("B");
    // The plain pointers o and child must not be used after the step that frees them. A Ref can
    // still be asked then, and gives null.
    eng::Ref<eng::Object> ref = o;
    eng::Ref<eng::Object> child_ref = child;
    o->add<Recorder>(log, "a");
    log.clear();
    o->destroy();
    o->destroy();  // twice is harmless
    // Still there until the end of the frame, but no longer found.
    EXPECT_TRUE(ref.alive());
    // Lookups leave the object out from the moment destroy is called, although its memory stays
    // until the step.
    EXPECT_EQ(world().find_by_label("L"), nullptr);
    EXPECT_EQ(world().find("A"), nullptr);
    h->step();
    EXPECT_FALSE(ref.alive());
    // The child was never destroyed by name. It goes with its parent.
    EXPECT_FALSE(child_ref.alive());
    EXPECT_EQ(ref.get(), nullptr);
    // Two calls to destroy still give one disable and one destroy.
    EXPECT_EQ(log, (Log{"a:disable", "a:destroy"}));
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
    Log& log = m_log;
    auto* o = world().create("A");
    auto* r = o->add<Recorder>(log, "a");
    eng::Ref<Recorder> rr = r;
    r->destroy();
    // The object stops handing out the component at once, but it is detached only by the step
    // below, after which the count is 0.
    EXPECT_EQ(o->get<Recorder>(), nullptr);
    h->step();
    EXPECT_FALSE(rr.alive());
    EXPECT_EQ(o->component_count(), 0u);
    EXPECT_TRUE(world().find("A"));
}

namespace {
// A subclass shares its base's kind bits; only the class tree tells them apart.
class Swatch : public eng::Graphic {};
}  // namespace

TEST_F(EngineTest, AClassLookupFindsSubclassesButNeverABaseForASubclass) {
    auto* plain = world().create("Plain");
    auto* graphic = plain->add<eng::Graphic>();
    auto* fancy = world().create("Fancy");
    auto* swatch = fancy->add<Swatch>();
    EXPECT_EQ(plain->get<eng::Graphic>(), graphic);
    EXPECT_EQ(plain->get<Swatch>(), nullptr);
    EXPECT_EQ(fancy->get<eng::Graphic>(), swatch);
    EXPECT_EQ(fancy->get<Swatch>(), swatch);
    EXPECT_EQ(static_cast<eng::Component*>(fancy->get<eng::Component>()), swatch);
}

TEST_F(EngineTest, LookupsByLabelNameAndComponentSkipInactiveObjects) {
    Log& log = m_log;
    auto* a = world().create("A");
    a->set_label("Canvas");
    auto* b = world().create("B");
    b->set_label("Canvas");
    b->create_child("Inner")->add<Recorder>(log, "inner");
    EXPECT_EQ(world().find_by_label("Canvas"), a);
    EXPECT_EQ(world().find_all_by_label("Canvas").size(), 2u);
    EXPECT_EQ(world().find("B/Inner"), b->find_child("Inner"));
    EXPECT_NE(world().find_component<Recorder>(), nullptr);
    a->set_active(false);
    b->set_active(false);
    EXPECT_EQ(world().find_by_label("Canvas"), nullptr);
    EXPECT_EQ(world().find_component<Recorder>(), nullptr);
    // Inner was not switched off itself, but its parent B was.
    EXPECT_EQ(world().find("Inner"), nullptr);
}

TEST_F(EngineTest, HierarchyKeepsSiblingOrderAndWorldPositions) {
    auto* root = world().create("R");
    root->set_local_position({10, 20, 0});
    root->set_local_scale({2, 2, 1});
    auto* a = root->create_child("a");
    auto* b = root->create_child("b");
    a->set_local_position({1, 1, 0});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 20 + 2 * 1 = 22.
    EXPECT_EQ(a->world_position(), (eng::Vec3{12, 22, 0}));
    a->set_as_last_sibling();
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(root->child(1), a);
    // With true the world position is kept, so without a parent the local position has to change
    // from (1, 1) to (12, 22).
    a->set_parent(nullptr, true);
    EXPECT_EQ(a->world_position(), (eng::Vec3{12, 22, 0}));
    EXPECT_EQ(root->child_count(), 1u);
}

// ---- messages ----

class Greeter : public eng::Component {
public:
    std::vector<std::string> heard;

protected:
    void on_create() override {
        // The handler's parameter sets what the message must carry: nothing, an int or a string. A
        // send with another type does not reach it.
        on_message("Hello", [this] { heard.push_back("hello"); });
        on_message("Count", [this](int n) { heard.push_back("count " + std::to_string(n)); });
        on_message("Name", [this](const std::string& s) { heard.push_back("name " + s); });
    }
};

TEST_F(EngineTest, MessagesByNameReachEveryHandlerAndAMissingReceiverIsNoError) {
    eng::Log::get().start_capture();
    auto* o = world().create("A");
    auto* g = o->add<Greeter>();
    o->send("Hello");
    o->send("Count", 3);
    o->send("Name", std::string("Mio"));
    o->send("Nobody_Listens", 1);
    EXPECT_EQ(g->heard, (std::vector<std::string>{"hello", "count 3", "name Mio"}));
    EXPECT_TRUE(eng::Log::get().captured().empty());
    // A wrong argument is logged, not delivered.
    o->send("Count", std::string("x"));
    EXPECT_EQ(g->heard.size(), 3u);
    EXPECT_TRUE(eng::Log::get().captured_contains("Count"));
}

class SelfCloser : public eng::Component {
protected:
    void on_create() override {
        on_message("Close", [this] {
            // The object lives on until the end of the frame, so the running handler may go on
            // using object() on the next line.
            object().destroy();
            // This must not reach the handler again, or it would call itself without end.
            object().send("Close");  // a second press of the same button
        });
    }
};

TEST_F(EngineTest, AHandlerMayDestroyItsOwnObject) {
    auto* o = world().create("Window");
    o->add<SelfCloser>();
    eng::Ref<eng::Object> ref = o;
    o->send("Close");
    h->step();
    EXPECT_FALSE(ref.alive());
}

// ---- scenes ----

class SceneTest : public EngineTest {};

TEST_F(SceneTest, LoadDestroysNonPersistentBuildsThenNotifiesThenStarts) {
    Log& log = m_log;
    world().register_scene("One", 1, [&](eng::Engine& e) {
        auto* keep = e.world().create("Keep");
        keep->add<Recorder>(log, "keep");
        // Keeps the object, and its Recorder, through the scene change. That is why the log below
        // has no line for it.
        keep->set_persistent();
        e.world().create("Gone")->add<Recorder>(log, "gone");
    });
    world().register_scene("Two", 2, [&](eng::Engine& e) {
        log.push_back("build two");
        e.world().create("New")->add<Recorder>(log, "new");
    });
    auto conn = world().on_scene_loaded([&](const std::string& name) { log.push_back("loaded " + name); });
    ASSERT_TRUE(engine().start("One"));
    h->step();
    log.clear();
    // True means the request was accepted. The old scene stays active until the step.
    ASSERT_TRUE(world().load_scene(2));
    EXPECT_EQ(world().active_scene(), "One");  // deferred
    h->step();
    EXPECT_EQ(world().active_scene(), "Two");
    // The old objects are gone before the build runs, the new ones get their hooks once it has
    // ended, and listeners hear of the scene last.
    EXPECT_EQ(log, (Log{"gone:disable", "gone:destroy", "build two", "new:create", "new:enable", "loaded Two"}));
    log.clear();
    h->step();
    // Starts fall in the frame after the load. Keep had its start in the first step and gets no
    // second one.
    EXPECT_EQ(log, (Log{"new:start"}));
    EXPECT_NE(world().find("Keep"), nullptr);
    EXPECT_EQ(world().find("Gone"), nullptr);
}

TEST_F(SceneTest, ASceneChangeInsideACallbackHappensAtTheEndOfTheFrame) {
    int builds = 0;
    world().register_scene("A", 0, [&](eng::Engine& e) {
        auto* o = e.world().create("Btn");
        // The captured engine reference stays valid because the engine outlives the objects in its
        // world.
        o->add<Greeter>()->on_message("Go", [&e] { e.world().load_scene("B"); });
    });
    world().register_scene("B", 1, [&](eng::Engine&) { ++builds; });
    engine().start("A");
    world().find("Btn")->send("Go");
    EXPECT_EQ(builds, 0);
    h->step();
    EXPECT_EQ(builds, 1);
    // An unknown name is refused by the call itself, without waiting for a step.
    EXPECT_FALSE(world().load_scene("Missing"));
}

TEST_F(SceneTest, ABuildCreatesEveryObjectBeforeAnyCreateHookRuns) {
    std::string seen;
    class Finder : public eng::Component {
    public:
        explicit Finder(std::string& s) : m_s(s) {}

    protected:
        // Looks for an object the build makes after this component. If create ran inside add, as
        // it does outside a build, Later would not exist yet.
        void on_create() override { m_s = world().find("Later") ? "found" : "missing"; }

    private:
        std::string& m_s;
    };
    world().register_scene("S", 0, [&](eng::Engine& e) {
        e.world().create("First")->add<Finder>(seen);
        e.world().create("Later");
    });
    // Start builds the first scene at once, so the result can be read without a step.
    engine().start("S");
    EXPECT_EQ(seen, "found");
}

TEST_F(SceneTest, ABuildRunsTheHooksOfWhatItShowsOrExtendsWhenItEnds) {
    Log& log = m_log;
    auto* hidden = world().create("Hidden");
    hidden->set_active(false);
    // Hidden is inactive, so this component is still owed its create and enable when the build
    // below shows it.
    hidden->add<Recorder>(log, "hidden");
    auto* plain = world().create("Plain");
    engine().resources().register_template("Ohter/Shower", [&](eng::Engine&, eng::Object& root) {
        root.add<Recorder>(log, "made");
        // Hidden and Plain stand outside the template, yet what the build does to them is held
        // back like its own objects' hooks.
        hidden->set_active(true);
        plain->add<Recorder>(log, "added");
        EXPECT_TRUE(log.empty());  // nothing runs while the build goes on
    });
    engine().resources().instantiate(engine(), "Ohter/Shower");
    // The hooks run in the order in which the build caused them, with create and enable together
    // for each component before the next one's turn.
    EXPECT_EQ(log, (Log{"made:create", "made:enable", "hidden:create", "hidden:enable", "added:create",
                        "added:enable"}));
}
