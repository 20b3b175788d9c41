// What players and bad data do to the toolkit: controls under a switched-off
// group, values that are not numbers, empty rects and cameras, odd texts,
// and things destroyed while a finger is still on them.
#include <chrono>
#include <cmath>
#include <functional>

#include "pictures.hpp"
#include "ui_fixture.hpp"

namespace uitest {
namespace {

using eng::Vec2;
using Log = std::vector<std::string>;

// Adds a camera and a ready-made scroll view to the UI fixture. Both helpers return pointers to
// components that live on objects in the test's world, so those pointers are of no use once the
// object is destroyed.
class EdgeCases : public UiTest {
protected:
    eng::Camera* main_camera() {
        eng::Object* cam = world().create("Main Camera");
        cam->set_label("MainCamera");
        return cam->add<eng::Camera>();
    }
    // A 300 × 300 scroll view over a content 300 wide, both centred.
    eng::ScrollRect* scroll_view(eng::Object* parent, const std::string& name = "View", float content_h = 900) {
        eng::Object* view = image(parent, name, {0, 0}, {300, 300});
        auto* scroll = view->add<eng::ScrollRect>();
        eng::Object* content = rect(view, "Content", {0, 0}, {300, content_h});
        // Pivot and anchors at the top centre hang the content from the view's top edge, so an
        // offset of 0 means scrolled to the top. At the default height the content can travel 900
        // - 300 = 600.
        content->get<eng::RectTransform>()->set_pivot({0.5f, 1});
        content->get<eng::RectTransform>()->set_anchors({0.5f, 1}, {0.5f, 1});
        scroll->set_content(content->get<eng::RectTransform>());
        return scroll;
    }
};

TEST_F(EdgeCases, GroupThatIsNotInteractableStopsEveryControlBelowIt) {
    auto* c = canvas();
    eng::Object* panel = rect(&c->object(), "Panel", {0, 0}, {640, 1136});
    auto* group = panel->add<eng::CanvasGroup>();
    // The flag sits on the panel, not on the controls, so each control has to look up through its
    // parents to learn that it is off.
    group->set_interactable(false);

    eng::Object* s = image(panel, "Slider", {0, 300}, {200, 40});
    auto* slider = s->add<eng::Slider>();
    eng::Object* b = image(panel, "Bar", {0, 0}, {40, 200});
    auto* bar = b->add<eng::Scrollbar>();
    eng::Object* handle = image(b, "Handle", {0, 0}, {0, 0});
    bar->set_handle(handle->get<eng::RectTransform>());
    eng::Object* f = image(panel, "Field", {0, -300}, {300, 60});
    auto* field = f->add<eng::InputField>();

    // The slider and scrollbar checks compare with 0, so they rely on both values starting there.
    // The lambdas read the live controls, which lets one table serve the blocked round and the
    // working round.
    struct Case {
        const char* name;
        Vec2 where;
        std::function<bool()> changed;
    } cases[] = {
        {"slider", at(80, 300), [&] { return slider->value() != 0; }},
        {"scrollbar", at(0, 90), [&] { return bar->value() != 0; }},
        {"input field", at(0, -300), [&] { return field->focused(); }},
    };
    for (const Case& k : cases) {
        h->tap(k.where);
        h->drag(k.where, k.where + Vec2{30, 30});
        EXPECT_FALSE(k.changed()) << k.name;
    }
    // The same taps must now work. Without this half, a point that missed its control would also
    // pass the first loop.
    group->set_interactable(true);
    for (const Case& k : cases) {
        h->tap(k.where);
        EXPECT_TRUE(k.changed()) << k.name;
    }
}

TEST_F(EdgeCases, ValuesThatAreNotNumbersChangeNothing) {
    auto* c = canvas();
    eng::Object* s = image(&c->object(), "Slider", {0, 300}, {200, 40});
    auto* slider = s->add<eng::Slider>();
    slider->set_value(0.5f);
    int reports = 0;
    // Connected after the value is set to 0.5, so that change is not counted and the expected
    // number of reports is plainly 0.
    auto keep = slider->on_value_changed().connect([&](float) { ++reports; });
    // NaN compares false with everything, so an ordinary clamp or an "is it different" test can
    // let it through; both setters need to turn it away.
    slider->set_value(std::nanf(""));
    slider->set_normalized_value(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(reports, 0);

    auto* scroll = scroll_view(&c->object());
    // Taken before the bad calls, so the check after the step also catches a bad value that
    // reaches the content a frame late.
    const Vec2 before = scroll->content()->anchored_position();
    scroll->set_normalized_position({std::nanf(""), std::nanf("")});
    scroll->set_vertical_normalized_position(INFINITY);
    h->step();
    EXPECT_EQ(scroll->content()->anchored_position(), before);
    EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1);
}

TEST_F(EdgeCases, ZeroSizedRectsAndCamerasStayFinite) {
    auto* c = canvas();
    // A slider, a scrollbar and a scroll view with nothing to measure.
    eng::Object* s = image(&c->object(), "Slider", {0, 0}, {0, 0});
    auto* slider = s->add<eng::Slider>();
    eng::Object* b = image(&c->object(), "Bar", {0, 0}, {0, 0});
    auto* bar = b->add<eng::Scrollbar>();
    // A handle of size 1 fills the whole track, so the travel left, 1 - size, is 0 and must not be
    // divided by.
    bar->set_size(1);
    eng::Object* view = image(&c->object(), "View", {0, 0}, {0, 0});
    auto* scroll = view->add<eng::ScrollRect>();
    eng::Object* content = rect(view, "Content", {0, 0}, {0, 0});
    // View and content are both 0 high, so the scrollable length is 0 as well, and a normalized
    // position has no range to map onto.
    scroll->set_content(content->get<eng::RectTransform>());
    // All three controls lie on this one point. The tap and the drag put input through the zero
    // sizes, and the half second lets any motion that follows run on.
    h->tap(at(0, 0));
    h->drag(at(0, 0), at(0, 50));
    h->run_seconds(0.5);
    scroll->set_normalized_position({0.5f, 0.5f});
    EXPECT_TRUE(std::isfinite(slider->value()));
    EXPECT_TRUE(std::isfinite(bar->value()));
    EXPECT_TRUE(std::isfinite(content->local_position().x) && std::isfinite(content->local_position().y));

    // A camera squeezed to no height (a letterbox gone wrong) still maps points.
    auto* cam = main_camera();
    // A viewport height of 0 would be a divisor when a screen point is turned into a world point.
    // The two mappings are checked apart, as neither result can be the exact inverse of the other
    // here.
    cam->set_viewport({0, 0, 1, 0});
    const eng::Vec3 w = cam->screen_to_world({100, 100});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    const Vec2 back = cam->world_to_screen({1, 1, 0});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
    eng::Object* target = world().create("Target");
    target->add<eng::BoxCollider2D>();
    // Sends a touch through the flat camera with a collider in the world. There is no value to
    // compare; the tap just has to return.
    h->tap({320, 568});
}

TEST_F(EdgeCases, ColliderWithAPositionThatIsNotANumberHidesNoOther) {
    main_camera();
    auto& physics = engine().service<eng::Physics2D>();
    eng::Object* good = world().create("Good");
    good->add<eng::BoxCollider2D>()->set_size({2, 2});
    for (int i = 0; i < 4; ++i) {  // enough to give the broad phase a tree
        eng::Object* o = world().create("Other" + std::to_string(i));
        // The boxes stand at x = 10, 13, 16 and 19, clear of Good, which spans -1 to 1. The query
        // at x = 13 below must therefore find one of them alone.
        o->set_local_position({10.0f + 3 * static_cast<float>(i), 0, 0});
        o->add<eng::BoxCollider2D>();
    }
    eng::Object* bad = world().create("Bad");
    // With a body and a trigger, this collider also takes part in the contact work of the step,
    // not just in the queries.
    bad->add<eng::Rigidbody2D>();
    bad->add<eng::BoxCollider2D>()->set_trigger(true);
    // A NaN coordinate breaks any ordering or bounds built from it, so one bad box could make its
    // neighbours impossible to find. That is why the checks look for Good and for one of the
    // others.
    bad->set_local_position({std::nanf(""), 0, 0});
    h->step();
    ASSERT_EQ(physics.overlap_point({0.5f, 0.5f}).size(), 1u);
    EXPECT_EQ(physics.overlap_point({0.5f, 0.5f})[0]->object().name(), "Good");
    EXPECT_EQ(physics.overlap_point({13, 0}).size(), 1u);
    // The query itself may hold NaN too: a point then finds nothing and a ray reports no hit.
    EXPECT_TRUE(physics.overlap_point({std::nanf(""), 0}).empty());
    EXPECT_FALSE(physics.raycast({std::nanf(""), 0}, {1, 0}, 5));
    bad->set_local_position({0, 0, 0});  // back in the world: found again
    // Good and Bad both cover this point now. No step is run after the move, so the query has to
    // pick up the new position by itself.
    EXPECT_EQ(physics.overlap_point({0.1f, 0.1f}).size(), 2u);
}

TEST_F(EdgeCases, OddTextsLayOutSafely) {
    auto* c = canvas();
    eng::Object* o = rect(&c->object(), "Label", {0, 0}, {200, 100});
    auto* text = o->add<eng::Text>();
    struct Case {
        const char* name;
        std::string text;
        float size;
        Vec2 rect;
        bool best_fit;
        // Tags do not count but spaces do: "red and on" gives 10. Brackets that form no tag stay
        // as text, which is how "a < b > c <" keeps all 11.
        std::size_t chars;  // laid out characters
    } cases[] = {
        {"empty", "", 20, {200, 100}, false, 0},
        {"zero size", "Hello", 0, {200, 100}, false, 5},
        {"best fit, empty rect", "Hello", 20, {0, 0}, true, 5},
        {"best fit, empty text", "", 20, {200, 100}, true, 0},
        {"open colour", "<color=#ff0000>red and on", 20, {200, 100}, false, 10},
        {"open size and bold", "<size=30><b>big", 20, {200, 100}, false, 3},
        {"size not a number", "<size=nan>a<size=inf>b<size=-3>c", 20, {200, 100}, false, 3},
        {"stray brackets", "a < b > c <", 20, {200, 100}, false, 11},
        // Each run decodes alone, so the broken halves stay three replacement characters.
        {"tag inside a multibyte character", "\xe3<b>\x81\x84", 20, {200, 100}, false, 3},
        {"size beyond any screen", "<size=3e38>A", 20, {200, 100}, false, 1},
    };
    for (const Case& k : cases) {
        // One Text serves all the cases, so text, size, best fit and rect are each set again;
        // otherwise a case would inherit what the one before it left.
        text->set_text(k.text);
        text->set_font_size(k.size);
        text->set_best_fit(k.best_fit, 10, 40);
        o->get<eng::RectTransform>()->set_size_delta(k.rect);
        const eng::TextLayout l = text->layout();
        EXPECT_EQ(l.chars.size(), k.chars) << k.name;
        EXPECT_EQ(text->char_count(), k.chars) << k.name;
        EXPECT_TRUE(std::isfinite(text->preferred_width()) && std::isfinite(text->preferred_height())) << k.name;
        EXPECT_LE(text->preferred_height(), 2 * eng::kMaxRichTextSize) << k.name;
        for (const eng::LaidChar& ch : l.chars)
            EXPECT_TRUE(std::isfinite(ch.box.x) && std::isfinite(ch.box.y) && std::isfinite(ch.box.h) &&
                        ch.style.size >= 0 && std::isfinite(ch.style.size))
                << k.name;
        // Drawing takes its own path from layout to items, so a bad size or position is looked for
        // there as well.
        for (const eng::DrawItem& item : eng::build_frame(engine()).items)
            EXPECT_TRUE(std::isfinite(item.font_size) && std::isfinite(item.center.x)) << k.name;
    }
}

// Many '<' before a single '>' must not be searched again from each one.
TEST(RichText, SplittingIsLinear) {
    // A search to the end from each bracket would cost about 200,000 × 200,000 / 2, or 20 billion
    // steps.
    std::string text(200'000, '<');  // quadratic work here would take many seconds
    text += '>';
    const auto start = std::chrono::steady_clock::now();
    const auto runs = eng::split_rich_text(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // No tag name follows any bracket, so the text must come back whole as one run of 200,001
    // characters.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text.size(), text.size());
    EXPECT_LT(seconds, 1.0);
}

TEST_F(EdgeCases, VeryLongTextsWrapIntoEvenLines) {
    auto* c = canvas();
    eng::Object* o = rect(&c->object(), "Story", {0, 0}, {200, 100});
    auto* text = o->add<eng::Text>();
    text->set_font_size(20);  // ASCII 10 wide, CJK 20: a 200-wide line holds 20 or 10
    std::string words, cjk;
    for (int i = 0; i < 2000; ++i) words += "abcd ";  // 50 wide, four to a line once the last space drops
    for (int i = 0; i < 4000; ++i) cjk += "\xE7\xBE\x8E";  // 美, 20 wide: ten to a line
    text->set_text(words);
    // 2000 words at four to a line make 500 lines, and 4000 characters at ten to a line make 400.
    // One line broken early or late would shift the count.
    EXPECT_EQ(text->layout().lines, 500u);
    text->set_text(cjk);
    EXPECT_EQ(text->layout().lines, 400u);
    // At font size 20 a line is 24 high, so 400 lines make 9600.
    EXPECT_FLOAT_EQ(text->preferred_height(), 400 * 24);
}

TEST_F(EdgeCases, ScrollbarMovedToAnotherListFollowsOnlyThatOne) {
    auto* c = canvas();
    auto* first = scroll_view(&c->object());
    auto* second = scroll_view(&c->object(), "Second", 600);
    eng::Object* b = image(&c->object(), "Bar", {200, 0}, {20, 300});
    auto* bar = b->add<eng::Scrollbar>();

    first->set_vertical_scrollbar(bar);
    second->set_vertical_scrollbar(bar);  // a recycled bar, now the second list's
    // Handing the bar to the second view must also clear the first view's link, or both would go
    // on writing to it.
    EXPECT_EQ(first->vertical_scrollbar(), nullptr);
    second->set_vertical_normalized_position(0.25f);
    // The first view moves last, so if it still drove the bar, the value would read 0.75.
    first->set_vertical_normalized_position(0.75f);
    h->step();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // Handle size is view over content: 300 / 600 = 0.5 for the second list. The first would give
    // 300 / 900, a third.
    EXPECT_FLOAT_EQ(bar->size(), 0.5f);
}

// A control hidden while a finger drags it (a window closed by a timer) hears no more of that drag.
TEST_F(EdgeCases, ControlHiddenMidDragHearsNoMore) {
    auto* c = canvas();
    eng::Object* s = image(&c->object(), "Slider", {0, 0}, {200, 40});
    auto* slider = s->add<eng::Slider>();
    auto* log = image(&c->object(), "Pad", {0, 300}, {200, 200})->add<TouchLog>(m_log, "Pad");
    // Two fingers are down at once, the default one on the slider and finger 1 on the pad, so each
    // drag has to end by itself.
    h->press(at(-50, 0));
    h->press(at(0, 300), 1);
    h->step();
    h->move(at(0, 0));
    h->move(at(0, 330), 1);
    h->step();
    // The slider spans -100 to 100, so x = 0 reads 0.5. The later move to x = 80 would read 0.9 if
    // it still got through.
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    s->set_active(false);
    log->object().set_active(false);
    // Emptied after both are hidden, so whatever the pad hears from here on, a release included,
    // shows up in the log.
    m_log.clear();
    h->move(at(80, 0));
    h->move(at(0, 360), 1);
    h->step();
    h->release(at(80, 0));
    h->release(at(0, 360), 1);
    h->step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(m_log, Log{});
}

TEST_F(EdgeCases, RawImageRewritesACachedPictureCutShort) {
    const eng::Bytes png = eng::to_bytes(test_pictures::png(3, 2));
    auto* c = canvas();
    auto* raw = rect(&c->object(), "Banner", {0, 0}, {300, 200})->add<eng::RawImage>();
    ASSERT_TRUE(raw->set_texture(png));
    const auto file = raw->picture()->file;
    std::filesystem::resize_file(file, 10);  // the last run died while writing it
    raw->clear_texture();
    ASSERT_TRUE(raw->set_texture(png));
    EXPECT_EQ(std::filesystem::file_size(file), png.size());
}

// Whatever goes while a finger is down, the next events find nobody and
// nothing crashes; the drag ends cleanly.
TEST_F(EdgeCases, ThingsDestroyedUnderAFinger) {
    struct Case {
        const char* name;
        // A function rather than an object, because the world is set up anew for each case and the
        // victim has to be built inside it.
        std::function<eng::Object*()> build;  // returns what goes mid-drag
        Vec2 from;
    } cases[] = {
        {"scroll view", [this] { return &scroll_view(&canvas()->object())->object(); }, at(0, 0)},
        {"scroll content", [this] { return &scroll_view(&canvas()->object())->content()->object(); },
         at(0, 0)},
        {"canvas",
         [this] {
             eng::Canvas* c = canvas();
             scroll_view(&c->object());
             return &c->object();
         },
         at(0, 0)},
        {"slider",
         [this] {
             eng::Object* o = image(&canvas()->object(), "Slider", {0, 0}, {200, 40});
             o->add<eng::Slider>();
             return o;
         },
         at(0, 0)},
        {"collider", [this] {
             eng::Object* o = world().create("Crate");
             o->add<eng::BoxCollider2D>()->set_size({2, 2});
             o->add<TouchLog>(m_log, "Crate");
             return o;
         },
         {320, 568}},
    };
    for (const Case& k : cases) {
        // The fixture is set up and torn down inside the loop, so nothing left by one victim
        // reaches the next case.
        SetUp();
        main_camera();
        eng::Object* victim = k.build();
        h->step();
        h->press(k.from);
        h->step();
        h->move(k.from + Vec2{0, 40});
        h->step();
        // Taken before destroy, since the plain pointer must not be used afterwards; the Ref turns
        // false once the object is gone.
        eng::Ref<eng::Object> gone = victim;
        victim->destroy();
        // Queued before the next step, so this move is handled while the finger's target has just
        // been destroyed. The moves and the release after it test the later frames.
        h->move(k.from + Vec2{0, 80});  // same frame as the destroy
        h->step();
        h->move(k.from + Vec2{0, 120});
        h->step();
        h->release(k.from + Vec2{0, 120});
        h->step();
        h->run_seconds(0.5);
        EXPECT_FALSE(gone) << k.name;
        if (std::string(k.name) == "collider") {  // the world touch did reach it
            EXPECT_EQ(m_log.empty() ? "" : m_log.front(), "Crate:down");
        }
        TearDown();
    }
    // GoogleTest calls TearDown once more after the body, and the loop has already torn its last
    // world down.
    SetUp();
}

}  // namespace
}  // namespace uitest
