// The scene table and the screen kit: what every screen is declared with.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "frame_fixture.hpp"

namespace frame_test {
namespace {

class ScreenKitTest : public FrameTest {};

// docs/architecture.md shows this screen, line for line, between the marks.
// screen example begins
// The artworks, in a grid of cards over the title's backdrop.
void build_gallery(eng::Engine& engine, eng::Object& canvas) {
    namespace kit = frame::kit;
    kit::backdrop(canvas, "Haikei", "UI/Title_Back");
    const kit::Modal board = kit::modal(canvas, "Board", {560, 900});
    kit::label(*board.card, "Title", frame::GetLocalizedValue("Menu_Bijyutu"), {480, 60}, {0, 390},
               kit::style::heading());
    auto* grid = kit::grid_list(*board.card, "Pieces", {520, 660}, {0, 20}, "Gallery/Cell");
    grid->Btn_Put(0);
    grid->reset_Set({0, 1, 2, 3, 4, 5, 6, 7});
    kit::button(*board.card, "Back", frame::GetLocalizedValue("Btn_Exit"), {240, 88}, {0, -380},
                [&engine] { frame::Data_Manager::ScreenChange(engine, frame::kSceneTitle); }, kit::style::quiet());
}

// The cell the grid copies (anchored top left, as a grid lays its cells).
void register_gallery(eng::Engine& engine) {
    engine.resources().register_template("Gallery/Cell", [](eng::Engine&, eng::Object& cell) {
        auto* rect = cell.add<eng::RectTransform>();
        rect->set_anchors({0, 1}, {0, 1});
        rect->set_pivot({0, 1});
        rect->set_size({170, 200});
        frame::kit::panel(cell, "Card", {160, 190}, {85, -100}, frame::palette::Sand);
    });
    frame::register_screen(engine, frame::kSceneMuseum, build_gallery);
}
// screen example ends

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t a = text.find(from);
    const std::size_t b = text.find(to, a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return {};
    return text.substr(a + from.size(), b - a - from.size());
}

// The documented screen builds whole: every picture and template found, the
// grid filled, and its button leads on.
TEST_F(ScreenKitTest, TheDocumentedScreenRunsAsWritten) {
    const std::string source = read_whole(fs::path(MUSEUM_SOURCE_DIR) / "tests/frame/screen_kit_test.cpp");
    const std::string doc = read_whole(fs::path(MUSEUM_SOURCE_DIR) / "docs/architecture.md");
    const std::string code = between(source, "// screen example begins\n", "// screen example ends\n");
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(between(doc, "```cpp\n", "```\n"), code);

    eng::Engine& e = boot();
    register_gallery(e);
    frame::Data_Manager::ScreenChange(e, frame::kSceneMuseum);
    h().run_seconds(3);
    ASSERT_EQ(e.world().active_scene(), frame::scene_name(frame::kSceneMuseum));
    EXPECT_FALSE(logged("not found"));
    int cards = 0;
    for (eng::Object* card : e.world().all_objects(false))
        if (card->name() == "Card" && card->parent()->parent()->name() == "Content") ++cards;
    EXPECT_EQ(cards, 8);
    ASSERT_TRUE(h().tap("Back"));
    h().run_seconds(3);
    EXPECT_EQ(e.world().active_scene(), frame::scene_name(frame::kSceneTitle));
}

// Layers shown later come in front of the other layers, never in front of a
// window opened over them; a stack closes up round a hidden child.
TEST_F(ScreenKitTest, ShownLayersComeToTheFrontAndStacksCloseUp) {
    eng::Engine& e = boot();
    eng::Object* canvas = e.world().find(frame::kCanvasLabel);
    namespace kit = frame::kit;
    const kit::Modal a = kit::modal(*canvas, "A", {200, 200});
    const kit::Modal b = kit::modal(*canvas, "B", {200, 200});
    eng::Object* window = kit::node(*canvas, "Window", {100, 100});
    h().step();
    a.layer->set_active(false);
    a.layer->set_active(true);
    EXPECT_GT(a.layer->sibling_index(), b.layer->sibling_index());
    EXPECT_GT(window->sibling_index(), a.layer->sibling_index());

    eng::Object* column = kit::node(*canvas, "Column", {300, 0});
    column->add<kit::Stack>(kit::Stack::Axis::Vertical, 10, 20, true);
    eng::Object* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = kit::node(*column, "Row" + std::to_string(i), {300, 100});
    h().step();
    auto y = [](eng::Object* o) { return o->get<eng::RectTransform>()->anchored_position().y; };
    EXPECT_EQ(column->get<eng::RectTransform>()->size().y, 360.0f);
    EXPECT_EQ(y(rows[0]), 110.0f);
    EXPECT_EQ(y(rows[2]), -110.0f);
    rows[1]->set_active(false);
    h().step();
    EXPECT_EQ(column->get<eng::RectTransform>()->size().y, 250.0f);
    EXPECT_EQ(y(rows[0]), 55.0f);
    EXPECT_EQ(y(rows[2]), -55.0f);
}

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
