#include "ui_fixture.hpp"

namespace uitest {
namespace {

using eng::Vec2;

// A 300 × 300 viewport at the canvas centre with a 300 × 900 content hung
// from its top, scrolled to the top.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* c = canvas();
        view = image(&c->object(), "View", {0, 0}, {300, 300});
        scroll = view->add<eng::ScrollRect>();
        content = rect(view, "Content", {0, 0}, {300, 900});
        auto* rt = content->get<eng::RectTransform>();
        rt->set_pivot({0.5f, 1});
        rt->set_anchors({0.5f, 1}, {0.5f, 1});
        scroll->set_content(rt);
        h->step();
    }
    float y() const { return content->local_position().y; }

    eng::Object* view = nullptr;
    eng::Object* content = nullptr;
    eng::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionMapsTopToOneAndBottomToZero) {
    EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1);
    std::vector<float> seen;
    auto keep = scroll->on_value_changed().connect([&](Vec2 p) { seen.push_back(p.y); });
    scroll->set_vertical_normalized_position(0);
    EXPECT_FLOAT_EQ(y(), 600);  // content bottom at the viewport bottom
    scroll->set_vertical_normalized_position(0.5f);
    EXPECT_FLOAT_EQ(y(), 300);
    EXPECT_EQ(seen, (std::vector<float>{0, 0.5f}));
    h->run_frames(3);
    EXPECT_EQ(seen.size(), 2u);  // no repeats once it rests
}

TEST_F(ScrollTest, OverPullResistsAndSpringsBack) {
    // Pull the top of the content down by 150 pixels of finger travel.
    h->press(at(0, 0));
    h->step();
    for (int i = 1; i <= 5; ++i) {
        h->move(at(0, -30.0f * i));
        h->step();
    }
    const float pulled = y();
    EXPECT_LT(pulled, -20);    // it moved down, past the top edge...
    EXPECT_GT(pulled, -150);   // ...but less than the finger did
    EXPECT_FLOAT_EQ(scroll->out_of_bounds().y, -pulled);  // it must move back up by as much
    h->release(at(0, -150));
    h->step();
    // Elasticity 0.1 s: back within a pixel after half a second, and at rest.
    h->run_seconds(0.5);
    EXPECT_NEAR(y(), 0, 1);
    h->run_seconds(0.5);
    EXPECT_NEAR(y(), 0, 1e-3);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_EQ(scroll->out_of_bounds(), Vec2(0, 0));
}

TEST_F(ScrollTest, InertiaCarriesAFlingAndThenStops) {
    h->press(at(0, -100));
    h->step();
    for (int i = 1; i <= 4; ++i) {
        h->move(at(0, -100 + 40.0f * i));  // 40 px a frame upwards
        h->step();
    }
    h->release(at(0, 60));
    h->step();
    const float released = y();
    EXPECT_GT(scroll->velocity().y, 100);
    h->run_seconds(0.3);
    EXPECT_GT(y(), released + 20);  // still gliding after the finger left
    h->run_seconds(6);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    const float rest = y();
    h->run_seconds(0.5);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_EQ(scroll->out_of_bounds(), Vec2(0, 0));
}

TEST_F(ScrollTest, AttachedScrollbarFollowsAndDrives) {
    eng::Object* bar_obj = image(view, "Bar", {140, 0}, {20, 300});
    auto* bar = bar_obj->add<eng::Scrollbar>();
    eng::Object* handle = image(bar_obj, "Handle", {0, 0}, {0, 0});
    bar->set_handle(handle->get<eng::RectTransform>());
    scroll->set_vertical_scrollbar(bar);
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    bar->set_value(0);
    EXPECT_FLOAT_EQ(y(), 600);
    scroll->set_vertical_normalized_position(0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    eng::ScrollRect::set_scrollbar_visible(bar, false);
    EXPECT_FALSE(bar_obj->active_self());
    scroll->set_vertical_scrollbar(nullptr);
    scroll->set_vertical_normalized_position(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);  // detached: left alone
}

TEST_F(ScrollTest, ContentIsClippedToTheViewport) {
    eng::Object* cell = image(content, "Cell", {0, 0}, {300, 100});
    cell->get<eng::RectTransform>()->set_anchors({0.5f, 1}, {0.5f, 1});
    const eng::DrawList list = eng::build_frame(engine());
    ASSERT_FALSE(list.items.empty());
    const eng::DrawItem& last = list.items.back();
    EXPECT_TRUE(last.clipped);
    EXPECT_EQ(last.clip, (eng::Rect{170, 418, 300, 300}));
    // A tap on the part of the content outside the view misses it.
    cell->add<TouchLog>(m_log, "cell");
    cell->get<eng::RectTransform>()->set_size_delta({300, 400});
    h->tap(at(0, 200));
    EXPECT_TRUE(m_log.empty());
}

}  // namespace
}  // namespace uitest
