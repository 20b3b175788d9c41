#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "frame/scenes.hpp"
#include "frame/window_list.hpp"
#include "game_test.hpp"
#include "screen_tap.hpp"
#ifdef MUSEUM_WITH_SDL
#include "engine/render/render.hpp"
#include "engine/ui/frame_builder.hpp"
#endif

namespace {

namespace fs = std::filesystem;
using frame::MessageWindow;

// Records every answer it gets, as "<opener>:<handler>:<index>".
class Opener : public eng::Component {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the component. The
    // handler name is copied into each callback, because the parameter holding the names is gone
    // once the constructor returns.
    Opener(std::vector<std::string>& answers, std::vector<std::string> handlers) {
        for (auto& h : handlers)
            on_message(h, [this, &answers, h](int index) {
                answers.push_back(object().name() + ":" + h + ":" + std::to_string(index));
            });
    }
};

class MessageWindowTest : public test_support::GameTest {
protected:
    MessageWindowTest() : GameTest("msg") {}
    void SetUp() override {
        eng::HeadlessOptions o = game_options();
        o.fixed_font_metrics = fixed_metrics;
        h = std::make_unique<eng::Headless>(std::move(o));
        h->engine().world().register_scene("Windows", -1, [](eng::Engine& e) {
            frame::build_canvas(e);
            e.world().create("Message_Manager")->add<frame::Message_Manager>();
        });
        h->engine().start("Windows");
        windows = frame::Message_Manager::find(h->engine().world());
        ASSERT_NE(windows, nullptr);
    }
    void TearDown() override { h.reset(); }
    eng::Object* opener(const std::string& name, std::vector<std::string> handlers) {
        eng::Object* o = h->engine().world().create(name);
        o->add<Opener>(answers, std::move(handlers));
        return o;
    }
    static eng::Object* part(eng::Object* root, const std::string& path) {
        return root->find_child(std::string(MessageWindow::kGroupName) + "/" + path);
    }
    static eng::Vec2 size_of(eng::Object* o) { return o->get<eng::RectTransform>()->size(); }
    static eng::Vec2 pos_of(eng::Object* o) { return {o->local_position().x, o->local_position().y}; }
    // Taps the window's button as the player does.
    void press(eng::Object* root, int index) {
        ASSERT_TRUE(screen_tap::tap(*h, part(root, "Btn_" + std::to_string(index))));
    }

    // The window's own arithmetic is checked on round numbers; pictures use the real font.
    bool fixed_metrics = true;
    std::unique_ptr<eng::Headless> h;
    MessageWindow* windows = nullptr;
    std::vector<std::string> answers;
};

// Headless metrics: "あ" at size 12 is 12 wide and 14.4 high, so a line is
// 21.4 high and a line holds (260 - 20) / 12 = 20 characters.
TEST_F(MessageWindowTest, MeasuresOneCharacterAtSetUp) {
    EXPECT_FLOAT_EQ(windows->font_wh().x, 12);
    EXPECT_FLOAT_EQ(windows->font_wh().y, 21.4f);
    EXPECT_EQ(windows->moji_cnt_max(), 20);
}

// Below 20 characters the width is the character count × 12, so 5 give 60 and 19 give 228. From 20
// on the width stays at 240 and the lines are the count / 20, rounded down, plus one: 20 gives 2
// and 45 gives 3. In "a\nb\nc" the line feeds count towards the width, 5 × 12 = 60. The five wide
// characters count once each, not by their UTF-8 bytes.
TEST_F(MessageWindowTest, TextAreaFollowsTheTextsLengthAndLines) {
    struct Case {
        const char* name;
        std::string text;
        eng::Vec2 size;
    };
    const float line = 21.4f;
    const Case cases[] = {
        {"short", "Hello", {60, line}},
        {"one under a line", std::string(19, 'a'), {228, line}},
        {"exactly a line takes two", std::string(20, 'a'), {240, 2 * line}},
        {"long", std::string(45, 'a'), {240, 3 * line}},
        {"long with a line break", std::string(25, 'a') + "\n" + std::string(4, 'b'), {240, 3 * line}},
        // Short texts get one line per line-feed piece.
        {"short with line breaks", "a\nb\nc", {60, 3 * line}},
        {"wide characters count once", "時間切れ！", {60, line}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No handler, opener or buttons: only the text area matters here, and each pass leaves its
        // window open.
        eng::Object* root = windows->MassageWindow_Put("", c.text, 0, nullptr, 0);
        const eng::Vec2 text = size_of(part(root, MessageWindow::kTextName));
        EXPECT_FLOAT_EQ(text.x, c.size.x);
        EXPECT_FLOAT_EQ(text.y, c.size.y);
        EXPECT_EQ(part(root, MessageWindow::kTextName)->get<eng::Text>()->text(), c.text);
    }
}

TEST_F(MessageWindowTest, ButtonsFrameAndGroupArePlacedAroundTheText) {
    struct Case {
        std::vector<std::string> labels;
        float width;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {{"OK"}, 244, {0}},
        {{"No", "Yes"}, 118, {-63, 63}},
        {{"A", "B", "C"}, 76, {-84, 0, 84}},
    };
    const float text_h = 21.4f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.size());
        eng::Object* root = windows->MassageWindow_Put("Answer", "Hello", 0, nullptr, 0, c.labels);
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            eng::Object* b = part(root, "Btn_" + std::to_string(i));
            ASSERT_NE(b, nullptr);
            EXPECT_FLOAT_EQ(size_of(b).x, c.width);
            EXPECT_FLOAT_EQ(size_of(b).y, 40);
            EXPECT_FLOAT_EQ(pos_of(b).x, c.xs[i]);
            EXPECT_FLOAT_EQ(pos_of(b).y, -20 - text_h / 2 - 8);
            eng::Object* label = b->find_child("Text");
            EXPECT_EQ(label->get<eng::Text>()->text(), c.labels[i]);
            EXPECT_FLOAT_EQ(size_of(label).x, c.width - 10);
            EXPECT_FLOAT_EQ(size_of(label).y, 30);
        }
        eng::Object* frame_obj = part(root, MessageWindow::kFrameName);
        EXPECT_FLOAT_EQ(size_of(frame_obj).x, 270);
        EXPECT_FLOAT_EQ(size_of(frame_obj).y, text_h + 10 + 40 + 20);
        EXPECT_FLOAT_EQ(pos_of(frame_obj).y, -28);
        EXPECT_FLOAT_EQ(pos_of(root->find_child(MessageWindow::kGroupName)).y, 28);
        // The window canvas (320 × 568 units at 720 × 1280) lies wholly under the backdrop.
        const eng::Vec2 backdrop = size_of(root->find_child(MessageWindow::kBackdropName));
        EXPECT_FLOAT_EQ(backdrop.x, 1400);
        EXPECT_FLOAT_EQ(backdrop.y, 900);
    }
    // Without buttons the frame hugs the text and the group stays at the height asked for.
    eng::Object* root = windows->MassageWindow_Put("", "Hello", 0, nullptr, 5);
    EXPECT_FLOAT_EQ(size_of(part(root, MessageWindow::kFrameName)).x, 70);
    EXPECT_FLOAT_EQ(size_of(part(root, MessageWindow::kFrameName)).y, text_h + 10);
    EXPECT_FLOAT_EQ(pos_of(root->find_child(MessageWindow::kGroupName)).y, 5);
    EXPECT_EQ(part(root, "Btn_0"), nullptr);
}

// A line's closing mark hangs into the margin rather than taking the
// character before it down to a line the text area has no room for.
TEST_F(MessageWindowTest, AClosingMarkHangsPastTheLinesEnd) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "あ";  // one full line of "あ"
    text += "。い";                          // "。い"
    eng::Object* root = windows->MassageWindow_Put("", text, 0, nullptr, 0, {"OK"});
    const eng::TextLayout layout = part(root, MessageWindow::kTextName)->get<eng::Text>()->layout();
    EXPECT_EQ(layout.lines, 2u);
    EXPECT_FLOAT_EQ(layout.size.x, 21 * 12);
    EXPECT_LE(layout.size.x, size_of(part(root, MessageWindow::kFrameName)).x);
}

TEST_F(MessageWindowTest, TheFrameLetsTouchesThroughOnlyWhenItHasAPicture) {
    eng::Object* framed = windows->MassageWindow_Put("", "Hello", 0, nullptr, 0, {"OK"});
    EXPECT_FALSE(part(framed, MessageWindow::kFrameName)->get<eng::Image>()->raycast_target());

    // A window builder of its own, outside the engine's objects. It has to be given its canvas
    // through MassageWindow_Syoki before it can put up a window.
    MessageWindow bare;
    bare.MassageWindow_Syoki(h->engine().world().find_by_label(frame::kCanvasLabel), nullptr, {1, 1, 1, 1}, "",
                             nullptr, {0, 0, 0, 1});
    eng::Object* plain = bare.MassageWindow_Put("", "Hello", 0, nullptr, 0, {"OK"});
    auto* frame_image = part(plain, MessageWindow::kFrameName)->get<eng::Image>();
    EXPECT_FALSE(frame_image->picture());
    // Without a picture the frame takes touches itself; with one, as above, it leaves them to
    // whatever lies behind it.
    EXPECT_TRUE(frame_image->raycast_target());
}

// Two windows with different openers and handler names are open at once. Each has to remember its
// own pair, or the lower one would answer to the opener of the upper.
TEST_F(MessageWindowTest, AnswersReachTheOpenerOfEachStackedWindow) {
    eng::Object* shop = opener("Shop", {"Massage_Btn_Down"});
    eng::Object* review = opener("Review", {"Massage_Serect"});
    eng::Object* lower = windows->MassageWindow_Put("Massage_Btn_Down", "Not enough coins", 0, shop, 0, {"Close"});
    eng::Object* upper = windows->MassageWindow_Put("Massage_Serect", "Rate us?", 0, review, 0, {"No", "Yes"});
    EXPECT_EQ(windows->open_count(), 2u);

    press(upper, 1);
    press(upper, 1);  // a second press on an answered window does nothing
    EXPECT_EQ(answers, (std::vector<std::string>{"Review:Massage_Serect:1"}));

    // Answering does not close a window; it goes away when its root is destroyed, and the count is
    // checked after a frame has run.
    upper->destroy();
    h->step();
    EXPECT_EQ(windows->open_count(), 1u);
    press(lower, 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"Review:Massage_Serect:1", "Shop:Massage_Btn_Down:0"}));
}

// Both windows belong to the same opener and differ only in the handler name. Opening and
// answering the second must not overwrite the name kept for the first, which is pressed last.
TEST_F(MessageWindowTest, OneOpenersFollowUpWindowKeepsTheFirstHandlerInPlace) {
    eng::Object* review = opener("Review", {"Massage_Serect", "Massage_Exit"});
    eng::Object* first = windows->MassageWindow_Put("Massage_Serect", "Rate us?", 0, review, 0, {"No", "Yes"});
    eng::Object* second = windows->MassageWindow_Put("Massage_Exit", "Thanks anyway", 0, review, 0, {"Close"});
    press(second, 0);
    second->destroy();
    h->step();
    press(first, 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"Review:Massage_Exit:0", "Review:Massage_Serect:0"}));
}

// Every opener closes its windows with frame::close_newest: the newest one
// the player still sees goes, past windows already deleted or destroyed this
// frame by someone else, and nothing goes once none stands.
TEST_F(MessageWindowTest, CloseTheNewestWindowStillStanding) {
    eng::Object* shop = opener("Shop", {"Massage_Btn_Down"});
    frame::MessageScript script;
    frame::WindowList list;
    std::vector<eng::Object*> opened;
    for (const char* text : {"first", "second", "third", "fourth"})
        opened.push_back(frame::open_window(script, list, *shop, "Massage_Btn_Down", text, {"Btn_Exit"}));
    ASSERT_EQ(list.size(), 4u);
    opened[3]->destroy();
    h->step();  // the fourth is deleted
    opened[2]->destroy();  // the third goes at the end of this frame

    EXPECT_TRUE(frame::close_newest(list));
    EXPECT_TRUE(opened[1]->is_destroying());
    EXPECT_FALSE(opened[0]->is_destroying());
    h->step();
    EXPECT_EQ(windows->open_count(), 1u);
    EXPECT_TRUE(frame::close_newest(list));
    EXPECT_TRUE(opened[0]->is_destroying());
    EXPECT_FALSE(frame::close_newest(list));
    EXPECT_TRUE(list.empty());
}

TEST_F(MessageWindowTest, AnOpenersBuilderHandleReadsNullOnceTheManagerIsGone) {
    eng::Object* shop = opener("Shop", {"Massage_Btn_Down"});
    frame::MessageScript script;
    frame::WindowList list;
    ASSERT_EQ(frame::window_builder(script, h->engine().world()), windows);
    h->engine().world().find_by_label(frame::kMessageManagerLabel)->destroy();
    h->step();
    EXPECT_FALSE(script);
    EXPECT_EQ(frame::open_window(script, list, *shop, "Massage_Btn_Down", "Hello", {"Btn_Exit"}), nullptr);
    EXPECT_TRUE(list.empty());
}

TEST_F(MessageWindowTest, PressWithoutAHandlerSendsNothingAndTheWindowStays) {
    eng::Object* quiet = opener("Quiet", {});
    // Two ways to end up without a handler: a name the opener does not listen to, and further down
    // an empty name. Neither press may record an answer or close its window.
    eng::Object* root = windows->MassageWindow_Put("Massage_Missing", "Hello", 0, quiet, 0, {"OK"});
    press(root, 0);
    eng::Object* notice = windows->MassageWindow_Put("", "No answer expected", 0, quiet, 0, {"OK"});
    press(notice, 0);
    h->step();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(windows->open_count(), 2u);
}

TEST_F(MessageWindowTest, TheBackdropSwallowsTouchesAndAButtonTapAnswers) {
    // A button of the screen below, near the bottom edge: outside a 900-high
    // backdrop on the portrait canvas.
    eng::Object* canvas = h->engine().world().find_by_label(frame::kCanvasLabel);
    // At -520 with a height of 60 the button covers -550 to -490. The canvas reaches down to -568,
    // while a backdrop 900 high would end at -450 and leave the button open to touches.
    eng::Object* below = canvas->create_child("Below");
    below->add<eng::RectTransform>()->set_size({200, 60});
    below->set_local_position({0, -520, 0});
    below->add<eng::Image>();
    bool below_clicked = false;
    below->add<eng::Button>()->set_on_click([&] { below_clicked = true; });

    eng::Object* shop = opener("Shop", {"Massage_Btn_Down"});
    eng::Object* root = windows->MassageWindow_Put("Massage_Btn_Down", "Buy it?", 0, shop, 0, {"No", "Yes"});
    // One frame runs with the window open before the screen positions are read and tapped.
    h->step();
    // A tap goes through hit testing at a screen position, unlike press, so this shows that the
    // backdrop really covers the button. The window itself must not take the tap as an answer
    // either.
    h->tap(below->get<eng::RectTransform>()->screen_rect().center());
    EXPECT_FALSE(below_clicked);
    EXPECT_TRUE(answers.empty());
    h->tap(part(root, "Btn_1")->get<eng::RectTransform>()->screen_rect().center());
    EXPECT_EQ(answers, (std::vector<std::string>{"Shop:Massage_Btn_Down:1"}));
}

#ifdef MUSEUM_WITH_SDL
class MessageWindowPictureTest : public MessageWindowTest {
protected:
    // Real font metrics are needed for a true picture. The constructor runs before SetUp, which
    // reads the flag while building the engine.
    MessageWindowPictureTest() { fixed_metrics = false; }
};

// What a player sees: two stacked windows, the newest on top with its own dimmed backdrop.
TEST_F(MessageWindowPictureTest, ScreenshotOfStackedWindows) {
    eng::Object* shop = opener("Shop", {"Massage_Btn_Down"});
    // The heights 200 and -150 keep the two windows apart, so the older one can still be seen
    // behind the backdrop of the newer.
    windows->MassageWindow_Put("Massage_Btn_Down", "Not enough coins.\nCome back when you have more!", 1, shop, 200,
                               {"OK"});
    windows->MassageWindow_Put("Massage_Btn_Down", "\u8981\u4e70\u8fd9\u5e45\u753b\u5417\uff1f", 1, shop, -150,
                               {"\u4e0d\u8981", "\u8d2d\u4e70"});
    h->step();
    const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / "message_window.png";
    // The folder may not exist yet in a new build tree, so it is made before the picture is
    // written.
    fs::create_directories(out.parent_path());
    // Only the writing of the picture is checked, not what it shows; judging the look is left to
    // whoever opens the file.
    ASSERT_TRUE(eng::screenshot(eng::build_frame(h->engine()), out.string()));
    EXPECT_TRUE(fs::exists(out));
}
#endif

}  // namespace
