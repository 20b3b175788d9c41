#include <cmath>
#include <functional>

#include "ui_fixture.hpp"

namespace uitest {
namespace {

using eng::Vec2;
using Log = std::vector<std::string>;

class TouchRouting : public UiTest {};

TEST_F(TouchRouting, PressGoesToTheTopmostTarget) {
    auto* c = canvas();
    button(&c->object(), "A", {0, 0}, {200, 200});
    button(&c->object(), "B", {100, 0}, {200, 200});  // later sibling: on top
    // A covers x from -100 to 100 and B from 0 to 200, so 50 lies on both, -80 only on A and 180
    // only on B.
    h->tap(at(50, 0));    // both
    h->tap(at(-80, 0));   // A only
    h->tap(at(180, 0));   // B only
    h->tap(at(0, 400));   // nothing
    EXPECT_EQ(m_log, (Log{"B:click", "A:click", "B:click"}));
}

TEST_F(TouchRouting, HigherCanvasSortOrderTakesTouchesFirst) {
    auto* top = canvas("Top", 5);
    // The sort order has to win over creation order, or L would take the tap at the centre. The
    // tap at 120 misses T, which ends at 50, and so reaches L.
    auto* low = canvas("Low", 0);  // created later, but drawn below
    button(&top->object(), "T", {0, 0}, {100, 100});
    button(&low->object(), "L", {0, 0}, {300, 300});
    h->tap(at(0, 0));
    h->tap(at(120, 0));
    EXPECT_EQ(m_log, (Log{"T:click", "L:click"}));
}

// The backdrop has no receiver, yet it must stop the touch from reaching the button below. That
// takes both an image that is a raycast target and a group that blocks raycasts; switching off
// either lets the click through.
TEST_F(TouchRouting, ModalBackdropSwallowsTouchesBelowIt) {
    struct Case {
        bool raycast_target;
        bool group_blocks;
        bool clicks;
    };
    for (const Case& k : {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << k.raycast_target << k.group_blocks);
        m_log.clear();
        auto* c = canvas();
        button(&c->object(), "Under", {0, 0}, {100, 100});
        eng::Object* backdrop = image(&c->object(), "Backdrop", {0, 0}, {640, 1136});
        auto* img = backdrop->get<eng::Image>();
        // Half transparent on purpose: what blocks is the target flag, not how opaque the image
        // is.
        img->set_color(eng::Color::black().with_alpha(0.5f));
        img->set_raycast_target(k.raycast_target);
        backdrop->add<eng::CanvasGroup>()->set_blocks_raycasts(k.group_blocks);
        h->tap(at(0, 0));
        EXPECT_EQ(!m_log.empty(), k.clicks);
        c->object().destroy();
        // Runs a frame after the destroy, so that the next case starts without this canvas.
        h->step();
    }
}

TEST_F(TouchRouting, ReleaseClicksOnlyThePressedObjectStillUnderTheFinger) {
    auto* c = canvas();
    button(&c->object(), "A", {-150, 0}, {100, 100});
    button(&c->object(), "B", {150, 0}, {100, 100});
    // Pressed on A, released on B: nobody clicks.
    h->press(at(-150, 0));
    h->step();
    h->release(at(150, 0));
    h->step();
    // Pressed on empty space, released on A: nobody clicks.
    h->press(at(0, 300));
    h->step();
    h->release(at(-150, 0));
    h->step();
    // Leaving A and coming back before the release still clicks A.
    h->press(at(-150, 0));
    h->step();
    // A reaches only 50 below its centre, so the finger is now off it while still held down.
    h->move(at(-150, 200));
    h->step();
    // Comes back 10 units beside the press point. The click depends on being over A at the
    // release, not on the same spot or a short path.
    h->move(at(-140, 0));
    h->step();
    h->release(at(-140, 0));
    h->step();
    EXPECT_EQ(m_log, (Log{"A:click"}));
}

// The text has no receiver, so its events climb to the panel, the nearest ancestor that has one.
// The up comes before the click, and the log would also show an enter or exit if a plain tap
// caused one.
TEST_F(TouchRouting, EventsBubbleToTheFirstReceiverAboveTheHit) {
    auto* c = canvas();
    eng::Object* panel = image(&c->object(), "Panel", {0, 0}, {300, 300});
    panel->add<TouchLog>(m_log, "panel");
    eng::Object* label = rect(panel, "Label", {0, 0}, {100, 40});
    label->add<eng::Text>()->set_text("OK");
    h->tap(at(0, 0));
    EXPECT_EQ(m_log, (Log{"panel:down", "panel:up", "panel:click"}));
}

TEST_F(TouchRouting, PressedButtonTintsAndNonInteractableIgnoresClicks) {
    auto* c = canvas();
    auto* b = button(&c->object(), "A", {0, 0}, {100, 100});
    h->press(at(0, 0));
    h->step();
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(b->current_tint(), b->pressed_tint);
    // Sliding off while holding ends the pressed state without waiting for the release, which then
    // lands outside and clicks nothing.
    h->move(at(0, 300));
    h->step();
    EXPECT_FALSE(b->pressed());
    h->release(at(0, 300));
    h->step();

    // The group sits on the button's own object and is enough to disable it. The log has been
    // empty since the start, so the last check covers the earlier press as well.
    b->object().add<eng::CanvasGroup>()->set_interactable(false);
    h->tap(at(0, 0));
    EXPECT_EQ(b->current_tint(), b->disabled_tint);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TouchRouting, ButtonMessageAndReplacedHandler) {
    auto* c = canvas();
    auto* b = button(&c->object(), "A", {0, 0}, {100, 100});
    eng::Object* target = world().create("Target");
    struct Sink : eng::Component {
        explicit Sink(Log& log) {
            // The handler keeps a reference to the log, which is a fixture member and outlives the
            // engine that owns this component.
            on_message("Btn_Put", [&log](int n) { log.push_back("Btn_Put " + std::to_string(n)); });
        }
    };
    target->add<Sink>(m_log);
    // Replaces the handler that the fixture's button helper installed, which is why no "A:click"
    // is expected. The message goes out after the handler, with 7 as its argument.
    b->set_on_click([this] { m_log.push_back("second handler"); });
    b->set_message(target, "Btn_Put", 7);
    h->tap(at(0, 0));
    EXPECT_EQ(m_log, (Log{"second handler", "Btn_Put 7"}));
}

TEST_F(TouchRouting, ClickHandlerMayDestroyItsOwnWindow) {
    auto* c = canvas();
    eng::Object* window = image(&c->object(), "Window", {0, 0}, {400, 400});
    auto* close = button(window, "Close", {0, 0}, {100, 100});
    // The window is the button's parent, so the handler destroys the very button whose click is
    // still being delivered.
    close->set_on_click([window] { window->destroy(); });
    h->tap(at(0, 0));
    EXPECT_EQ(world().find("Canvas/Window"), nullptr);
    // If the button could still be hit, its handler would use the window pointer after the window
    // is gone.
    h->tap(at(0, 0));  // nothing left to hit
}

TEST_F(TouchRouting, SceneChangeInsideAClickAndAPressOnADestroyedTarget) {
    world().register_scene("Next", 1, [](eng::Engine& e) { e.world().create("NextRoot"); });
    auto* c = canvas();
    auto* go = button(&c->object(), "Go", {0, 0}, {100, 100});
    // Asks for the new scene from within a click of the old one. After the tap the old canvas must
    // be gone and the new root there.
    go->set_on_click([this] { world().load_scene("Next"); });
    h->tap(at(0, 0));
    EXPECT_NE(world().find("NextRoot"), nullptr);
    EXPECT_EQ(world().find("Canvas"), nullptr);

    // The pressed object goes while the finger is down: the release finds nobody.
    auto* c2 = canvas("Again");
    auto* b = button(&c2->object(), "B", {0, 0}, {100, 100});
    h->press(at(0, 0));
    h->step();
    // The press still refers to this button when it goes, so the release has to cope with a target
    // that no longer exists. The log stays empty for the whole test, because Go's own handler
    // writes nothing to it.
    b->object().destroy();
    h->step();
    h->release(at(0, 0));
    h->step();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TouchRouting, DragOnAButtonInsideAScrollViewScrollsAndCancelsTheClick) {
    auto* c = canvas();
    eng::Object* view = image(&c->object(), "View", {0, 0}, {300, 300});
    auto* scroll = view->add<eng::ScrollRect>();
    eng::Object* content = rect(view, "Content", {0, 0}, {300, 900});
    // Pivot and anchors at the top hang the content from the view's upper edge, leaving 600 of its
    // 900 units to scroll.
    content->get<eng::RectTransform>()->set_pivot({0.5f, 1});
    content->get<eng::RectTransform>()->set_anchors({0.5f, 1}, {0.5f, 1});
    scroll->set_content(content->get<eng::RectTransform>());
    // Measured from the content's top once the anchors below are set: 150 down from the view's top
    // edge at 150 is the screen centre, where the tap and the drag start.
    auto* cell = button(content, "Cell", {0, -150}, {300, 100});
    cell->object().get<eng::RectTransform>()->set_anchors({0.5f, 1}, {0.5f, 1});  // from the content's top
    const Vec2 start = content->local_position().xy();

    // Shows that the cell is clickable, so the empty log after the drag means a cancelled click
    // and not a missed button.
    h->tap(at(0, 0));
    EXPECT_EQ(m_log, (Log{"Cell:click"}));
    m_log.clear();

    h->drag(at(0, 0), at(0, 120));
    EXPECT_TRUE(m_log.empty());
    // Asks for a little less than the 120 the finger travels, so the content need not follow it
    // from the first pixel.
    EXPECT_GT(content->local_position().y, start.y + 100);
}

TEST_F(TouchRouting, WorldColliderGetsTouchesOnlyWhereNoUiTargetTakesThem) {
    eng::Object* cam = world().create("Main Camera");
    cam->set_label("MainCamera");
    cam->add<eng::Camera>()->set_orthographic_size(5.68f);  // 100 pixels per unit
    eng::Object* thing = world().create("Thing");
    thing->set_local_position({0, 0, 0});
    // At 100 pixels a unit the box reaches 200 pixels from the centre each way. The bar hides the
    // middle 50 above and below, so 150 is on the collider alone and 400 is past it.
    thing->add<eng::BoxCollider2D>()->set_size({4, 4});
    thing->add<TouchLog>(m_log, "thing");

    auto* c = canvas();
    image(&c->object(), "Bar", {0, 0}, {640, 100});  // a strip across the middle

    h->tap(at(0, 0));      // on the bar, over the collider
    EXPECT_TRUE(m_log.empty());
    h->tap(at(0, 150));    // over the collider only
    EXPECT_EQ(m_log, (Log{"thing:down", "thing:up", "thing:click"}));
    m_log.clear();
    h->tap(at(0, 400));    // over nothing
    EXPECT_TRUE(m_log.empty());

    // Dragged off the collider: exit, then the release is an up without a click.
    h->press(at(0, 150));
    h->step();
    h->move(at(0, 450));
    h->step();
    h->release(at(0, 450));
    h->step();
    // The up still goes to the object that was pressed, even though the finger has left it; only
    // the click is withheld.
    EXPECT_EQ(m_log, (Log{"thing:down", "thing:exit", "thing:up"}));
}

TEST_F(TouchRouting, WorldDragFiresEveryFrameWhileHeld) {
    eng::Object* cam = world().create("Cam");
    cam->add<eng::Camera>()->set_orthographic_size(5.68f);
    eng::Object* thing = world().create("Thing");
    thing->add<eng::CircleCollider2D>()->set_radius(1);
    auto* log = thing->add<TouchLog>(m_log, "thing");
    h->press({320, 568});
    // The finger does not move, so drags come from holding alone. Five frames give five, which
    // means the frame that takes the press already counts. They are tallied and not logged, since
    // m_log_drags is off.
    h->run_frames(5);
    EXPECT_EQ(log->drags, 5);
    h->release({320, 568});
    h->run_frames(3);
    EXPECT_EQ(log->drags, 5);
}

TEST_F(TouchRouting, TapByNameFindsUiRectsAndColliders) {
    auto* c = canvas();
    button(&c->object(), "Start", {100, -200}, {120, 60});
    EXPECT_EQ(engine().input().locate("Start"), std::optional<Vec2>(at(100, -200)));
    EXPECT_TRUE(h->tap("Start"));
    EXPECT_FALSE(h->tap("Nowhere"));

    eng::Object* cam = world().create("Cam");
    cam->add<eng::Camera>()->set_orthographic_size(5.68f);
    eng::Object* thing = world().create("Thing");
    thing->set_local_position({1, 2, 0});
    thing->add<eng::BoxCollider2D>()->set_offset({0.5f, 0});
    // The point is the collider's centre, not the object's position: x is 1 + 0.5 units, so 150
    // pixels, and y is 2 units, so 200.
    EXPECT_EQ(engine().input().locate("Thing"), std::optional<Vec2>(Vec2{320 + 150, 568 + 200}));
    EXPECT_EQ(m_log, (Log{"Start:click"}));
}

// A scripted tap by name reaches only what a player could tap: a full-screen
// catcher faded out (a tutorial put away) is never tapped at the screen's centre.
TEST_F(TouchRouting, TapByNameTakesOnlyWhatAPlayerCouldTap) {
    struct Case {
        const char* name;
        std::function<void(eng::Object& canvas)> build;
        bool tapped;
    };
    const Case cases[] = {
        {"Faded", [&](eng::Object& c) {
             button(&c, "Faded", {0, 0}, {640, 1136})->object().add<eng::CanvasGroup>()->set_alpha(0);
         }, false},
        {"Clear", [&](eng::Object& c) {
             button(&c, "Clear", {0, 0}, {200, 100})->object().get<eng::Image>()->set_color(eng::Color::black().with_alpha(0));
         }, true},
        {"Covered", [&](eng::Object& c) {
             button(&c, "Covered", {0, 0}, {200, 100});
             image(&c, "Backdrop", {0, 0}, {640, 1136});
         }, false},
        {"Aside", [&](eng::Object& c) { button(&c, "Aside", {400, 0}, {100, 100}); }, false},
        {"Row", [&](eng::Object& c) { button(rect(&c, "Row", {0, 0}, {400, 100}), "Inner", {0, 0}, {100, 100}); },
         true},
        {"Over", [&](eng::Object& c) {
             image(&c, "Backdrop", {0, 0}, {640, 1136});
             button(&c, "Over", {0, 0}, {200, 100});
         }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_log.clear();
        auto* c = canvas();
        k.build(c->object());
        h->step();
        EXPECT_EQ(h->tap(k.name), k.tapped);
        EXPECT_EQ(m_log.empty(), !k.tapped);
        c->object().destroy();
        h->step();
    }
}

TEST_F(TouchRouting, InputFieldTakesTypedTextUntilATouchElsewhere) {
    auto* c = canvas();
    eng::Object* field_obj = image(&c->object(), "Name", {0, 0}, {300, 60});
    auto* field = field_obj->add<eng::InputField>();
    eng::Object* label_obj = rect(field_obj, "Text", {0, 0}, {300, 60});
    field->set_text_component(label_obj->add<eng::Text>());
    // Counts characters, not bytes. The typed text comes to five, so b is dropped, and Backspace
    // then removes a, leaving the three CJK characters.
    field->character_limit = 4;
    std::string ended;
    auto keep = field->on_end_edit().connect([&](const std::string& t) { ended = t; });

    auto& ui = engine().service<eng::UiSystem>();
    ui.input_text("ignored");  // nothing focused yet
    h->tap(at(0, 0));
    EXPECT_TRUE(ui.text_input_wanted());
    ui.input_text("美術");
    ui.input_text("館ab");
    ui.input_key(eng::TextKey::Backspace);
    EXPECT_EQ(field->text(), "美術館");
    EXPECT_EQ(label_obj->get<eng::Text>()->text(), "美術館");
    // Touching elsewhere takes the focus away, and that is what reports the final text to the
    // listener.
    h->tap(at(0, 400));
    EXPECT_FALSE(ui.text_input_wanted());
    EXPECT_EQ(ended, "美術館");
}

// Every way of pinching reaches the game as one spread per frame: two fingers
// (as the window and a scripted "pinch" step deliver them) and the wheel.
TEST_F(TouchRouting, PinchFromTwoFingersOrTheWheelIsOneSpreadPerFrame) {
    // Records the spread of each frame in which there was one, rounded so the lists compare
    // exactly. Frames with no spread are left out, hence an empty list for gestures that do not
    // pinch.
    struct Spreads : eng::Component {
        std::vector<int> seen;
        void on_update(const eng::FrameTime&) override {
            const float s = engine().service<eng::UiSystem>().pinch_this_frame();
            if (s != 0) seen.push_back(static_cast<int>(std::lround(s)));
        }
    };
    const Vec2 c = at(0, 0);
    // One notch counts as a spread of 20, with its sign, so -2 gives -40.
    auto wheel = [&](float notches) {
        engine().input().queue({eng::InputEvent::Kind::Wheel, 0, c, notches});
        h->step();
    };
    struct Case {
        const char* name;
        std::function<void()> gesture;
        std::vector<int> spreads;
    };
    // A finger pinch spreads its change evenly over the steps: from 100 to 300 in 4 is 50 a frame,
    // from 300 to 240 in 2 is -30.
    const Case cases[] = {
        {"fingers apart", [&] { h->pinch(c, 100, 300, 4); }, {50, 50, 50, 50}},
        {"fingers together", [&] { h->pinch(c, 300, 240, 2); }, {-30, -30}},
        {"wheel up then down", [&] { wheel(1); wheel(-2); }, {20, -40}},
        {"one finger", [&] { h->drag(c, {c.x + 80, c.y}); }, {}},
        {"three fingers",
         [&] {
             h->press({c.x - 50, c.y}, 0);
             h->press({c.x + 50, c.y}, 1);
             h->press({c.x, c.y + 100}, 2);
             h->step();
             // Moves finger 1 away from finger 0 by 100, which would be a spread if only those two
             // were down.
             h->move({c.x + 150, c.y}, 1);
             h->step();
             // All three lift within one frame, so no frame runs with just two fingers left.
             for (int t : {0, 1, 2}) h->release(c, t);
             h->step();
         },
         {}},
        {"one finger held, one moving",
         [&] {
             h->press({c.x - 50, c.y}, 0);
             h->press({c.x + 50, c.y}, 1);
             h->step();
             // The distance grows from 100 to 140, so one moving finger is enough. Both then lift
             // where they are, which adds no second spread.
             h->move({c.x + 90, c.y}, 1);
             h->step();
             h->release({c.x - 50, c.y}, 0);
             h->release({c.x + 90, c.y}, 1);
             h->step();
         },
         {40}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new probe for each case starts with an empty list, and it exists before the gesture so
        // that it sees the first frame.
        auto* probe = world().create("Probe")->add<Spreads>();
        k.gesture();
        EXPECT_EQ(probe->seen, k.spreads);
        probe->object().destroy();
        h->step();
    }
}

}  // namespace
}  // namespace uitest
