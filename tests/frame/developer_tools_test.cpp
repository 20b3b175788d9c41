// The developers' tools: the log console, the polygon counter and the
// frame-rate label.
#include <gtest/gtest.h>
#include "engine/core/display.hpp"

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "frame/developer_tools.hpp"
#include "frame/log_menu.hpp"
#include "frame/polygon_counter.hpp"
#include "frame/uni_fps_counter.hpp"
#include "frame_fixture.hpp"
#ifdef MUSEUM_WITH_SDL
#include <filesystem>

#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#endif

namespace frame_test {
namespace {

using frame::LogMenu;
using Type = LogMenu::LogType;

// A plain log or an assert passes its text through and drops the stack, and a warning gives an
// empty line. An error or exception is wrapped in red tags, but only an error carries its stack,
// on a second line and only when there is one. An error with neither text nor stack gives an empty
// line, not an empty pair of tags.
TEST(LogMenuFormat, KindsAndStackTraces) {
    struct Case {
        const char* text;
        const char* stack;
        Type type;
        const char* line;
    };
    const Case cases[] = {
        {"boot", "", Type::Log, "boot"},
        {"check", "at x", Type::Assert, "check"},
        {"careful", "", Type::Warning, ""},
        {"", "", Type::Error, ""},
        {"broke", "", Type::Error, "<color=red>broke</color>"},
        {"broke", "at Main()", Type::Error, "<color=red>broke\nat Main()</color>"},
        {"threw", "at Main()", Type::Exception, "<color=red>threw</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LogMenu::format(c.text, c.stack, c.type), c.line);
    }
}

TEST(LogMenuFormat, MailLinkKeepsTheLogInsideItsBody) {
    // The body holds characters that mean something in a link. Each is percent-encoded as its
    // UTF-8 bytes: '&' becomes %26, '=' %3D, '@' %40, '#' %23, '%' itself %25, the three-byte 美
    // %E7%BE%8E and the line feed %0A. The '@' of the recipient stays as it is.
    const std::string link = LogMenu::mail_link("dev@museum.example", "a&cc=x@y #1 100% 美\n");
    EXPECT_EQ(link,
              "mailto:dev@museum.example?subject=%E3%83%AD%E3%82%B0%E9%80%81%E4%BF%A1"
              "&body=a%26cc%3Dx%40y%20%231%20100%25%20%E7%BE%8E%0A");
    // Exactly one '&' and no '#': the body can neither add fields nor be cut.
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
    EXPECT_EQ(link.find('#'), std::string::npos);
}

class DeveloperTools : public FrameTest {
protected:
    // The base settings with the console switched on; the language stays the same, so the switch
    // is the only difference.
    static eng::Config console_on() {
        eng::Config c = base_config();
        c.set("game.debug_log_screen", "true");
        return c;
    }
    // Skips objects already marked for destruction, so a console on its way out is not taken for
    // the live one. Gives null when there is none.
    LogMenu* console() {
        for (eng::Object* o : engine().world().all_objects())
            if (auto* m = o->get<LogMenu>(); m && !o->is_destroying()) return m;
        return nullptr;
    }
};

TEST_F(DeveloperTools, ConsoleListensOnlyWhenSwitchedOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        boot(on ? console_on() : base_config());
        frame::build_developer_tools(engine());
        h().step();
        LogMenu* menu = console();
        ASSERT_NE(menu, nullptr);
        // The console object is built in both cases; switched off, it is only inactive, which is
        // why the lookup above must succeed either way.
        EXPECT_EQ(menu->object().active_self(), on);
        EXPECT_EQ(menu->listening(), on);
        eng::log_info("hello console");
        eng::log_warning("not for the console");
        eng::log_error("it broke");
        // Each kept message ends in a line feed. The warning formats to an empty line and leaves
        // no trace, not even a blank line.
        EXPECT_EQ(menu->text(), on ? "hello console\n<color=red>it broke</color>\n" : "");
        // The counters exist only with the console on.
        EXPECT_EQ(engine().world().find_component<frame::UniFPSCounter>() != nullptr, on);
        EXPECT_EQ(engine().world().find_component<frame::PolygonCounter>() != nullptr, on);
        // Both passes share one test, so the second needs the clean start that SetUp gave the
        // first. The engine goes before the process-wide values are reset, the same order as in
        // TearDown.
        stop_engine();
        frame::reset_process_state();
    }
}

TEST_F(DeveloperTools, ASecondConsoleRemovesItselfAndTheFirstKeepsListening) {
    boot(console_on());
    frame::build_developer_tools(engine());
    h().step();
    LogMenu* first = console();
    frame::build_log_menu(engine());
    // The extra console gets one frame to remove itself. The count below does not skip objects
    // marked for destruction, so a result of 1 means the extra one has really left the world.
    h().step();
    std::size_t consoles = 0;
    for (eng::Object* o : engine().world().all_objects())
        if (o->get<LogMenu>()) ++consoles;
    EXPECT_EQ(consoles, 1u);
    EXPECT_EQ(console(), first);
    // Across a scene change too.
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneTitle);
    // Two seconds of frames let the scene change finish. The pointer taken before it is used again
    // afterwards, so the console object has to outlive its scene.
    h().run_seconds(2);
    eng::log_info("after the change");
    EXPECT_NE(first->text().find("after the change\n"), std::string::npos);
    EXPECT_EQ(console(), first);
}

TEST_F(DeveloperTools, ConsoleButtonsAndItsCap) {
    boot(console_on());
    frame::build_developer_tools(engine());
    h().step();
    LogMenu* menu = console();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_scroll_View.get()->active_self());
    // The button hides and shows only the scroll view; a second press brings it back.
    menu->Btn_OnOff();
    EXPECT_FALSE(menu->_scroll_View.get()->active_self());
    menu->Btn_OnOff();
    EXPECT_TRUE(menu->_scroll_View.get()->active_self());

    const std::string line(100, 'x');
    // Each message becomes its number, 100 'x' and a line feed, so the thousand add up to 103,890
    // characters, and OnLogMessage has to drop the oldest ones to stay within kMaxText.
    for (int i = 0; i < 1000; ++i) menu->OnLogMessage(std::to_string(i) + line, "", Type::Log);
    EXPECT_LE(menu->text().size(), LogMenu::kMaxText);
    // The last line is 3 digits + 100 'x' + 1 line feed = 104 characters. It must survive whole,
    // since the cap cuts from the front.
    EXPECT_EQ(menu->text().substr(menu->text().size() - 104), "999" + line + "\n");
    EXPECT_NE(menu->text().front(), 'x');  // cut at a line start
    EXPECT_EQ(menu->m_textUI.get()->text(), menu->text());

    menu->Btn_Mail();
    const std::string& sent = engine().device().opened_urls().back();
    // rfind with start position 0 can match only at the beginning, so this is a prefix check.
    EXPECT_EQ(sent.rfind("mailto:support@museum.example?subject=", 0), 0u);
    menu->Btn_Clear();
    EXPECT_EQ(menu->text(), "");
    // The label on screen is checked apart from the stored text, because the two are separate
    // copies that have to change together.
    EXPECT_EQ(menu->m_textUI.get()->text(), "");
}

TEST_F(DeveloperTools, TheConsoleShowsItsNewestLines) {
    boot(console_on());
    frame::build_developer_tools(engine());
    h().step();
    LogMenu* menu = console();
    ASSERT_NE(menu, nullptr);
    eng::Text* text = menu->m_textUI.get();
    const eng::Rect view = menu->m_scroll.get()->viewport()->screen_rect();
    // The text's last line sits at its rect's bottom: that edge must be inside
    // the view, and the rect must hold every line.
    const auto newest_shown = [&] {
        const eng::Rect r = text->object().get<eng::RectTransform>()->screen_rect();
        return r.y >= view.y - 1 && r.y <= view.y + view.h && r.h + 1 >= text->preferred_height();
    };
    eng::log_info("one line");
    h().step();
    EXPECT_TRUE(newest_shown());
    for (int i = 0; i < 200; ++i) eng::log_info("line " + std::to_string(i));
    h().step();
    EXPECT_TRUE(newest_shown());
    EXPECT_GT(text->preferred_height(), view.h * 5);
    // Scrolled up to read, new lines leave the view where it is ...
    menu->m_scroll.get()->set_vertical_normalized_position(1);
    eng::log_info("while reading");
    h().step();
    EXPECT_FALSE(newest_shown());
    // ... and opening the console again shows the newest.
    menu->Btn_OnOff();
    menu->Btn_OnOff();
    h().step();
    EXPECT_TRUE(newest_shown());
#ifdef MUSEUM_WITH_SDL
    const std::filesystem::path out = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens" / "log_console.png";
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(eng::screenshot(eng::build_frame(engine()), out.string()));
#endif
}

TEST_F(DeveloperTools, PolygonCounterLogsSlowSecondsOnly) {
    boot();
    for (int i = 0; i < 3; ++i) engine().world().create("Sprite")->add<eng::SpriteRenderer>();
    engine().world().create("Hidden")->add<eng::SpriteRenderer>()->object().set_active(false);
    auto* counter = engine().world().create("Counter")->add<frame::PolygonCounter>();
    h().step();
    eng::Log::get().start_capture();
    // A slow second (30 frames) logs; a full one (60 frames) does not.
    h().run_seconds(1.05, 1.0f / 30);
    std::vector<std::string> lines;
    for (const eng::LogEntry& e : eng::Log::get().captured())
        if (e.text.find("Vertices(verts)") != std::string::npos) lines.push_back(e.text);
    // 31: the second's frames from its first update through the one that reaches it.
    EXPECT_EQ(lines, std::vector<std::string>{"Vertices(verts) : 12 , Polygons(Tris) : 6 , FPS : 31 "});
    EXPECT_EQ(counter->vertices, 12);
    EXPECT_EQ(counter->polygons, 6);
    eng::Log::get().start_capture();
    h().run_frames(120, 1.0f / 61);
    EXPECT_FALSE(logged("Vertices(verts)"));
}

TEST_F(DeveloperTools, FrameRateBoxAndLabel) {
    boot();
    engine().input().set_screen_size({1080, 2400});
    auto* fps = engine().world().create("FPS")->add<frame::UniFPSCounter>();
    EXPECT_EQ(engine().service<eng::FramePacing>().vsync_count, 0);
    EXPECT_EQ(engine().service<eng::FramePacing>().target_frame_rate, 60);
    EXPECT_EQ(fps->boxRect, (eng::Rect{1, 1, 240, 80}));
    EXPECT_EQ(fps->style.fontSize, 65);
    h().step(0.017f);  // its first frame: on_start
    fps->frameCount = 0;
    fps->elapsedTime = 0;
    for (int i = 0; i < 30; ++i) h().step(0.017f);
    EXPECT_DOUBLE_EQ(fps->frameRate, 58.8);
    EXPECT_EQ(fps->label(), "58.8 fps");
    EXPECT_EQ(fps->object().find_child("FPS_Box/Text")->get<eng::Text>()->text(), "58.8 fps");
    // A rotation sizes the box again at the next measurement.
    engine().input().set_screen_size({2400, 1080});
    engine().input().set_screen_size({720, 1280});
    h().run_frames(40, 0.017f);
    EXPECT_EQ(fps->boxRect, (eng::Rect{1, 1, 128, 42}));
    EXPECT_EQ(fps->style.fontSize, 34);

    const std::pair<double, double> halves[] = {{58.25, 58.3}, {58.75, 58.8}, {-1.25, -1.3}, {59.54, 59.5}};
    for (auto [in, out] : halves) EXPECT_DOUBLE_EQ(frame::round1_away(in), out) << in;
}

}  // namespace
}  // namespace frame_test
