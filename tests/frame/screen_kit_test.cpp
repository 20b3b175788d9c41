// The scene table and the screen kit: what every screen is declared with.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "frame_fixture.hpp"

namespace frame_test {
namespace {

class ScreenKitTest : public FrameTest {};

TEST_F(ScreenKitTest, SceneTableNamesEveryNumberAndNothingElse) {
    const std::pair<int, const char*> cases[] = {{frame::kSceneLoding, "Loding"},
                                                 {frame::kSceneTitle, "Title"},
                                                 {frame::kSceneMuseum, "Game_Bijyutukan"},
                                                 {frame::kSceneRestoration, "Game_Syuhuku"},
                                                 {frame::kSceneStory, "Tark"}};
    for (auto [number, name] : cases) {
        SCOPED_TRACE(number);
        EXPECT_STREQ(frame::scene_name(number), name);
    }
    EXPECT_EQ(frame::scene_name(-1), nullptr);
    EXPECT_EQ(frame::scene_name(5), nullptr);
}

// A screen's builder wins whether it is registered before or after the
// frame's placeholders, and always finds its canvas made.
TEST_F(ScreenKitTest, ScreenBuilderWinsInEitherOrderAndGetsItsCanvas) {
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        eng::HeadlessOptions o;
        o.assets_dir = MUSEUM_ASSETS_DIR;
        o.data_dir = dir();
        o.config = base_config();
        auto h = std::make_unique<eng::Headless>(std::move(o));
        eng::Engine& e = h->engine();
        bool built = false;
        auto builder = [&](eng::Engine&, eng::Object& canvas) {
            built = canvas.label() == frame::kCanvasLabel;
            canvas.create_child("Marker");
        };
        if (before) frame::register_screen(e, frame::kSceneMuseum, builder);
        frame::register_frame(e);
        if (!before) frame::register_screen(e, frame::kSceneMuseum, builder);
        ASSERT_TRUE(e.start(frame::scene_name(frame::kSceneMuseum)));
        h->step();
        EXPECT_TRUE(built);
        EXPECT_NE(e.world().find("Marker"), nullptr);
        frame::reset_process_state();
    }
}

TEST_F(ScreenKitTest, ButtonLabelAndScrollListAreWiredInOneCall) {
    eng::Engine& e = boot();
    eng::Object* canvas = e.world().find(frame::kCanvasLabel);
    ASSERT_NE(canvas, nullptr);
    int clicks = 0;
    eng::Button* b = frame::kit::button(*canvas, "Start", "Start", {240, 96}, {0, -200}, [&] { ++clicks; });
    eng::Object* text = b->object().find_child("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get<eng::Text>()->text(), "Start");
    EXPECT_FALSE(text->get<eng::Text>()->raycast_target());
    h().step();
    ASSERT_TRUE(h().tap("Start"));
    h().run_frames(2);
    EXPECT_EQ(clicks, 1);

    frame::kit::ScrollList list = frame::kit::scroll_list(*canvas, "List", {400, 300}, {0, 100});
    ASSERT_NE(list.scroll, nullptr);
    EXPECT_EQ(list.scroll->content(), list.content);
    EXPECT_EQ(list.scroll->vertical_scrollbar(), list.bar);
    EXPECT_NE(list.bar->handle(), nullptr);
    EXPECT_EQ(list.content->object().parent(), list.view);
}

// A cell that shows the data id it is given.
class IdCell : public eng::Component {
public:
    IdCell() {
        on_message(frame::Page_Gloop::kMessageSyokiSet, [this](int id) { shown = id; });
    }
    int shown = -1;
};

// A grid list needs only its template: the pattern cell, content, viewport,
// scroll view and scrollbar all come with the one call.
TEST_F(ScreenKitTest, GridListNeedsOnlyItsCellTemplate) {
    eng::Engine& e = boot();
    e.resources().register_template("Test/IdCell", [](eng::Engine&, eng::Object& root) {
        auto* rect = root.add<eng::RectTransform>();
        rect->set_size({100, 50});
        rect->set_pivot({0, 1});
        rect->set_anchors({0, 1}, {0, 1});
        root.add<IdCell>();
    });
    eng::Object* canvas = e.world().find(frame::kCanvasLabel);
    frame::Page_Gloop* grid = frame::kit::grid_list(*canvas, "Grid", {330, 160}, {0, 0}, "Test/IdCell");
    grid->Btn_Put(0);
    std::vector<int> ids(20);
    for (int i = 0; i < 20; ++i) ids[static_cast<std::size_t>(i)] = 100 + i;
    grid->reset_Set(ids);
    h().step();
    std::vector<int> shown;
    for (IdCell* c : e.world().find_components<IdCell>()) shown.push_back(c->shown);
    std::sort(shown.begin(), shown.end());
    // Three columns of 100 in 330; 160 high takes five rows of 50 (the cut
    // row and the spare included). The hidden pattern cell shows nothing.
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown.front(), 100);
    EXPECT_EQ(shown.back(), 114);
}

}  // namespace
}  // namespace frame_test
