#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <glob.h>
#include <sstream>

#include "engine/backends/headless/headless.hpp"
#include "engine/backends/sdl/sdl.hpp"
#include "x11_fixture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"

extern char** environ;

using namespace rendertest;

namespace {

// An unset PATH is read as empty and gives false. Empty entries are passed over.
bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A virtual X display of the phone's size, on whatever display number is free.
class Xvfb {
public:
    // Starts the server and blocks until it reports its display number. A false return may still
    // leave a running child, which the destructor ends.
    bool start() {
        int fds[2];
        // Both pipe ends close themselves in the child. Only the copy made on descriptor 3
        // survives, because duplicating clears the close-on-exec flag.
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // Xvfb writes the display number here
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "720x1280x24", "-nolisten", "tcp", nullptr};
        const int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        // The parent's own write end is closed next. Left open, it would hide the end of file when
        // Xvfb exits early, and the read loop would wait for its timeout.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            // The pid is not meaningful after a failed spawn, and -1 keeps the destructor from
            // signalling it.
            m_pid = -1;
            ::close(fds[0]);
            return false;
        }
        std::string number;
        // The wait allows 10 seconds for each byte and ends at the newline, the end of file or the
        // timeout. "99" and a newline become ":99"; nothing read counts as failure.
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        m_display = ":" + number;
        return true;
    }
    // Waiting after the signal reaps the child, so no zombie is left behind by each test.
    ~Xvfb() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The log belongs to the test, not the probe, and must outlive it. The update count shows how many
// frames reached the world.
struct QuitProbe : eng::Component {
    explicit QuitProbe(std::vector<std::string>& log) : m_log(log) {}
    void on_quit() override { m_log.push_back("quit"); }
    void on_update(const eng::FrameTime&) override { ++updates; }
    int updates = 0;
    std::vector<std::string>& m_log;
};

// Mesa (which SDL loads for the window, even for a software renderer's
// framebuffer) keeps allocations in its own globals. SDL unloads it when
// video shuts down, after which LeakSanitizer reports those allocations under
// an unknown module that no suppression can name; kept mapped, they are
// reachable again and nothing is reported.
void pin_gl_libraries() {
    // The handles are dropped on purpose and never closed. A library that is absent just gives
    // null, which is ignored.
    for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0"}) ::dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    glob_t found{};
    if (::glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0)
        for (std::size_t i = 0; i < found.gl_pathc; ++i) ::dlopen(found.gl_pathv[i], RTLD_NOW | RTLD_NODELETE);
    ::globfree(&found);
}

constexpr eng::Color kTeal = eng::Color::rgb(0x3FA7A0), kCoral = eng::Color::rgb(0xF27A63);

class Window : public test_support::GameTest {
protected:
    Window() : GameTest("window") {}
    void SetUp() override {
        if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_x.start()) << "Xvfb did not start";
        pin_gl_libraries();
        ::setenv("DISPLAY", m_x.display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::EngineOptions eo;
        eo.assets_dir = MUSEUM_ASSETS_DIR;
        eo.data_dir = m_dir;
        eo.transport = std::make_unique<eng::FakeTransport>();
        eo.headless = false;
        m_engine = std::make_unique<eng::Engine>(std::move(eo));
    }
    void TearDown() override {
        m_engine.reset();
        SDL_Quit();
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    std::vector<std::string> m_log;  // outlives the engine: on_quit writes to it
    Xvfb m_x;
    std::unique_ptr<eng::Engine> m_engine;
};

// The real window: frames run with the real font and sound output installed,
// input arrives in the game's screen coordinates, F12 and a screenshot read
// the window back, and closing it runs the quit hooks.
TEST_F(Window, RunsFramesTakesScreenshotsAndQuitsThroughTheHooks) {
    eng::Engine& engine = *m_engine;
    QuitProbe* probe = nullptr;
    engine.world().register_scene("Window", 0, [&](eng::Engine& e) {
        probe = e.world().create("Probe")->add<QuitProbe>(m_log);
    });
    std::vector<eng::InputEvent> events;
    engine.input().set_router([&](const eng::InputEvent& e) { events.push_back(e); });

    eng::SdlAppOptions o;
    // Every kind of item once, so the window's own renderer draws them all.
    eng::TtfFontMetrics metrics(std::make_shared<eng::FontSet>());
    eng::Rect text_box;
    o.build_frame = [&](eng::Engine& e, eng::DrawList& l) {
        l = {};
        l.clear_color = kTeal;
        l.items.push_back(fill({0, 0, 360, 640}, kCoral));  // the lower-left quarter
        auto button = sprite(e.resources().picture("UI/Button"), {540, 960}, {300, 120});
        const float slice[4] = {28, 32, 28, 28};
        std::copy(std::begin(slice), std::end(slice), button.slice);
        l.items.push_back(button);
        text_box = add_line(l, metrics, "美術館 Museum", 40, 1200, 48, eng::Color::white());
    };
    eng::SdlApp app(engine, o);
    ASSERT_TRUE(app.ok()) << app.error();
    EXPECT_NE(dynamic_cast<const eng::TtfFontMetrics*>(&engine.font_metrics()), nullptr);
    EXPECT_NE(dynamic_cast<eng::SdlAudio*>(&engine.audio()), nullptr);
    ASSERT_TRUE(engine.start("Window"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.frame());
    EXPECT_EQ(probe->updates, 5);

    // The window fills the 720×1280 display, so window and screen pixels
    // differ only by the flipped Y.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 1180;
    push(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 120;
    e.motion.y = 1170;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 120;
    e.button.y = 1170;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e.type = SDL_KEYUP;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    push(e);
    ASSERT_TRUE(app.frame());
    using K = eng::InputEvent::Kind;
    ASSERT_EQ(events.size(), 6u);
    const K kinds[] = {K::Press, K::Move, K::Release, K::KeyDown, K::KeyUp, K::KeyDown};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(events[i].kind, kinds[i]) << i;
    EXPECT_EQ(events[0].touch_id, 0);
    EXPECT_EQ(events[0].position, eng::Vec2(100, 100));
    EXPECT_EQ(events[2].position, eng::Vec2(120, 110));
    EXPECT_EQ(events[3].key, eng::Key::Back);
    EXPECT_EQ(events[5].key, eng::Key::F12);

    // F12 saved what the window showed into the data folder.
    std::vector<std::filesystem::path> shots;
    for (auto& f : std::filesystem::directory_iterator(m_dir))
        if (f.path().filename().string().rfind("screenshot_", 0) == 0) shots.push_back(f.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].filename(), "screenshot_1.png");
    EXPECT_EQ(app.next_screenshot_path().filename(), "screenshot_2.png");

    const auto file = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens" / "window.png";
    ASSERT_TRUE(app.save_screenshot(file));
    for (const auto& shot : {file, shots[0]}) {
        Image img(shot);
        ASSERT_TRUE(img.ok()) << shot;
        ASSERT_EQ(img.width(), 720);
        ASSERT_EQ(img.height(), 1280);
        EXPECT_TRUE(Image::near(img.at(100, 100), kCoral, 4)) << show(img.at(100, 100));
        EXPECT_TRUE(Image::near(img.at(600, 1200), kTeal, 4)) << show(img.at(600, 1200));
        EXPECT_TRUE(Image::near(img.at(540, 960), kCoral, 8)) << "button " << show(img.at(540, 960));
        EXPECT_TRUE(Image::near(img.at(540 - 150 + 4, 960), eng::Color::rgb(0x4A3B35), 16)) << "button outline";
        EXPECT_GT(img.count(text_box, eng::Color::white(), 30), 500) << "text";
    }

    // Closing the window: the quit hooks run at the end of that frame.
    e = {};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(app.frame());
    EXPECT_TRUE(engine.finished());
    EXPECT_EQ(m_log, std::vector<std::string>{"quit"});
    // The last frame is still there to save.
    EXPECT_TRUE(app.save_screenshot(m_dir / "after.png"));
}

// Long texts in the three scripts the game speaks, wrapped and best-fitted.
void build_long_texts(eng::Engine& e) {
    eng::Object* canvas = e.world().create("Canvas");
    canvas->add<eng::Canvas>();
    struct Line {
        const char* text;
        eng::Vec2 size;
        bool best_fit;
    };
    const Line lines[] = {
        {"The restorer leans in close: a hairline crack runs across the lady's painted sleeve, and the varnish has "
         "yellowed in the corner where the afternoon sun falls.",
         {520, 200}, false},
        {"\u3053\u306e\u7d75\u306f\u3001\u3080\u304b\u3057\u6d77\u8fba\u306e\u753a\u3067\u63cf\u304b\u308c\u305f"
         "\u3082\u306e\u3060\u3088\u3002\u6ce2\u306e\u9752\u304c\u5c11\u3057\u8272\u3042\u305b\u3066\u3044\u308b\u3002",
         {420, 160}, false},
        {"\u8fd9\u5e45\u753b\u7684\u753b\u6846\u5df2\u7ecf\u88c2\u5f00\u4e86\uff0c\u6211\u4eec\u5f97\u5148\u628a\u5b83"
         "\u4fee\u597d\uff0c\u624d\u80fd\u6302\u5230\u5c55\u5385\u91cc\u7ed9\u5ba2\u4eba\u770b\u3002",
         {300, 120}, true},
    };
    // The lines are centred on y = 400, 100 and -200, far enough apart for the tallest box of 200.
    float y = 400;
    int i = 0;
    for (const Line& l : lines) {
        eng::Object* o = e.world().create("Line" + std::to_string(i++), canvas);
        auto* rect = o->add<eng::RectTransform>();
        rect->set_size(l.size);
        rect->set_anchored_position({0, y});
        y -= 300;
        auto* t = o->add<eng::Text>();
        t->set_font_size(30);
        // Only the third line is best-fitted, so both fixed and searched font sizes are compared.
        if (l.best_fit) t->set_best_fit(true, 10, 40);
        t->set_text(l.text);
    }
}

// The rect's first two numbers are the glyph's centre, not a corner. That is enough for comparing,
// but not for hit tests.
struct GlyphBox {
    std::string glyph;
    eng::Rect box;
    float size;
};

// Builds a fresh frame from the world and keeps the draw order, so equal scenes can be compared
// index by index.
std::vector<GlyphBox> glyph_boxes(eng::Engine& e) {
    std::vector<GlyphBox> out;
    for (const eng::DrawItem& item : eng::build_frame(e).items)
        if (item.kind == eng::DrawItem::Kind::Glyph)
            out.push_back({item.glyph, {item.center.x, item.center.y, item.size.x, item.size.y}, item.font_size});
    return out;
}

// The headless twin lays text out as the window does: same glyphs in the
// same boxes at the same sizes, for English, Japanese and Chinese.
// A frame like the one on screen is not drawn again; a changed one is, where
// it changed, and the window then shows it; a window exposed again is drawn
// whole, and so is a frame whose picture finished rasterising.
TEST_F(Window, OnlyAChangedFrameIsDrawn) {
    eng::Engine& engine = *m_engine;
    engine.world().register_scene("Window", 0, [](eng::Engine&) {});
    eng::Color fill_colour = kCoral;
    eng::SdlAppOptions o;
    o.build_frame = [&](eng::Engine&, eng::DrawList& l) {
        l = {};
        l.items.push_back(fill({0, 0, 360, 640}, fill_colour));
    };
    eng::SdlApp app(engine, o);
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_TRUE(engine.start("Window"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.frame());
    SDL_Event e{};
    while (SDL_PollEvent(&e)) {
    }
    const long drawn = app.draws();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.frame());
    EXPECT_EQ(app.draws(), drawn);
    EXPECT_EQ(app.frames(), 10);

    auto whole = [&] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(app.renderer().sdl(), &w, &h);
        const auto& r = app.renderer().redrawn();
        return r.size() == 1 && r[0].x == 0 && r[0].y == 0 && r[0].w == w && r[0].h == h;
    };
    // The fill is the screen's lower left quarter; the rest is the black clear.
    SDL_Window* window = SDL_RenderGetWindow(app.renderer().sdl());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    EXPECT_EQ(windowtest::shown_pixel(window, ww / 4, wh * 3 / 4), 0xF27A63u);
    fill_colour = kTeal;
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(app.draws(), drawn + 1);
    EXPECT_FALSE(whole()) << "a quarter of the screen changed";
    EXPECT_EQ(windowtest::shown_pixel(window, ww / 4, wh * 3 / 4), 0x3FA7A0u) << "the window shows the change";
    EXPECT_EQ(windowtest::shown_pixel(window, ww * 3 / 4, wh / 4), 0u);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(app.draws(), drawn + 1);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = 1;
    push(e);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(app.draws(), drawn + 2);
    EXPECT_TRUE(whole()) << "an exposed window is drawn whole";
}

// The headless twin lays text out as the window does: same glyphs in the
// same boxes at the same sizes, for English, Japanese and Chinese.
TEST_F(Window, HeadlessTwinLaysTextOutAsTheWindowDoes) {
    eng::Engine& engine = *m_engine;
    engine.world().register_scene("Texts", 0, build_long_texts);
    eng::SdlAppOptions o;
    eng::SdlApp app(engine, o);
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_TRUE(engine.start("Texts"));
    ASSERT_TRUE(app.frame());
    // Read before the twin is made, so the second engine cannot influence the window's result.
    const std::vector<GlyphBox> window = glyph_boxes(engine);

    eng::HeadlessOptions ho;
    ho.assets_dir = MUSEUM_ASSETS_DIR;
    // Inside the test's own folder, so TearDown removes it too.
    ho.data_dir = m_dir / "headless";
    eng::Headless twin(std::move(ho));
    twin.engine().world().register_scene("Texts", 0, build_long_texts);
    ASSERT_TRUE(twin.engine().start("Texts"));
    twin.step();
    const std::vector<GlyphBox> headless = glyph_boxes(twin.engine());

    // Guards against two empty lists passing as equal. The size assertion after it keeps the
    // shared index in range.
    ASSERT_GT(window.size(), 150u);
    ASSERT_EQ(headless.size(), window.size());
    for (std::size_t i = 0; i < window.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(headless[i].glyph, window[i].glyph);
        // Compared exactly, with no tolerance: both sides are expected to do the same arithmetic
        // on the same font.
        EXPECT_EQ(headless[i].box, window[i].box);
        EXPECT_EQ(headless[i].size, window[i].size);
    }
}

}  // namespace
