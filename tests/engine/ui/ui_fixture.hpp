#pragma once
// A fresh headless engine per test with a 640 × 1136 screen, so a canvas at
// its default reference resolution maps one canvas unit to one pixel and its
// centre is (320, 568). Helpers build small UI and world scenes, and a
// receiver writes what it hears into a list so an order is one assertion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless.hpp"
#include "engine/ui/ui.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"

namespace eng {
// Readable failures for the value types the tests compare.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}"; }
inline void PrintTo(const Color& c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
}  // namespace eng

namespace uitest {

class UiTest : public test_support::GameTest {
protected:
    UiTest() : GameTest("ui") {}
    // A test may run these again, case by case: each SetUp starts on empty folders.
    void SetUp() override {
        for (const char* sub : {"data", "assets"}) {
            std::filesystem::remove_all(m_dir / sub);
            std::filesystem::create_directories(m_dir / sub);
        }
        eng::HeadlessOptions o = game_options();
        o.fixed_font_metrics = true;
        o.assets_dir = m_dir / "assets";
        o.data_dir = m_dir / "data";
        h = std::make_unique<eng::Headless>(std::move(o));
        engine().input().set_screen_size({640, 1136});
    }
    void TearDown() override { h.reset(); }
    eng::Engine& engine() { return h->engine(); }
    eng::World& world() { return h->engine().world(); }

    // A file under the test's own assets folder.
    void write_asset(const std::string& path, const std::string& text) {
        const auto file = m_dir / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void write_picture(const std::string& path, int w, int h) {
        write_asset(path + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                       "\" height=\"" + std::to_string(h) + "\"></svg>");
    }

    eng::Canvas* canvas(const std::string& name = "Canvas", int sort_order = 0) {
        eng::Object* o = world().create(name);
        auto* c = o->add<eng::Canvas>();
        c->set_sort_order(sort_order);
        return c;
    }
    // A rect centred at `center` (canvas units from the canvas centre) of `size`.
    eng::Object* rect(eng::Object* parent, const std::string& name, eng::Vec2 center, eng::Vec2 size) {
        eng::Object* o = world().create(name, parent);
        auto* rt = o->add<eng::RectTransform>();
        rt->set_size_delta(size);
        rt->set_anchored_position(center);
        return o;
    }
    eng::Object* image(eng::Object* parent, const std::string& name, eng::Vec2 center, eng::Vec2 size) {
        eng::Object* o = rect(parent, name, center, size);
        o->add<eng::Image>();
        return o;
    }
    // An image with a button that counts its clicks.
    eng::Button* button(eng::Object* parent, const std::string& name, eng::Vec2 center, eng::Vec2 size) {
        eng::Object* o = image(parent, name, center, size);
        auto* b = o->add<eng::Button>();
        b->set_on_click([this, name] { m_log.push_back(name + ":click"); });
        return b;
    }
    // Screen point of canvas coordinates (the canvas maps 1:1 from the centre).
    static eng::Vec2 at(float x, float y) { return {320 + x, 568 + y}; }

    std::vector<std::string> m_log;
    std::unique_ptr<eng::Headless> h;
};

// Writes "<name>:<event>" for every touch event it takes.
class TouchLog : public eng::TouchReceiver {
public:
    TouchLog(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

protected:
    void on_touch_down(const eng::TouchEvent&) override { note("down"); }
    void on_touch_up(const eng::TouchEvent&) override { note("up"); }
    void on_touch_click(const eng::TouchEvent&) override { note("click"); }
    void on_touch_enter(const eng::TouchEvent&) override { note("enter"); }
    void on_touch_exit(const eng::TouchEvent&) override { note("exit"); }
    void on_touch_begin_drag(const eng::TouchEvent&) override { note("begin_drag"); }
    void on_touch_drag(const eng::TouchEvent&) override {
        if (m_log_drags) note("drag");
        ++drags;
    }
    void on_touch_end_drag(const eng::TouchEvent&) override { note("end_drag"); }

public:
    bool m_log_drags = false;
    int drags = 0;

private:
    void note(const std::string& what) { m_log.push_back(m_name + ":" + what); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

}  // namespace uitest
