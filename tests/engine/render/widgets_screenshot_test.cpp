// The toolkit's main widgets built as a game screen would build them, drawn
// through the real renderer: a scroll view with its scrollbar, a slider, a
// button, a best-fit text, an input field and a panel at half alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/backends/headless/headless.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"
#include "render_fixture.hpp"

using namespace rendertest;
using eng::Color;
using eng::Vec2;

namespace {

constexpr Color kInk = Color::rgb(0x4A3B35), kCream = Color::rgb(0xFFF6E5), kCoral = Color::rgb(0xF27A63);
constexpr Color kTeal = Color::rgb(0x3FA7A0);

class WidgetShot : public test_support::GameTest {
protected:
    WidgetShot() : GameTest("render") {}
    void SetUp() override {
        std::filesystem::create_directories(m_dir / "data");
        eng::HeadlessOptions o = game_options();
        o.data_dir = m_dir / "data";
        h = std::make_unique<eng::Headless>(std::move(o));
        engine().input().set_screen_size({640, 1136});
        // Laid out with the font the screenshot draws with, so glyphs sit as measured.
        engine().set_font_metrics(std::make_unique<eng::TtfFontMetrics>(std::make_shared<eng::FontSet>()));
    }
    void TearDown() override { h.reset(); }
    eng::Engine& engine() { return h->engine(); }
    eng::World& world() { return engine().world(); }

    // A rect centred at `center` (canvas units from the canvas centre).
    eng::Object* rect(eng::Object* parent, const std::string& name, Vec2 center, Vec2 size) {
        eng::Object* o = world().create(name, parent);
        auto* rt = o->add<eng::RectTransform>();
        rt->set_size_delta(size);
        rt->set_anchored_position(center);
        return o;
    }
    eng::Image* image(eng::Object* parent, const std::string& name, Vec2 center, Vec2 size, Color c,
                      std::string_view picture = {}) {
        auto* img = rect(parent, name, center, size)->add<eng::Image>();
        img->set_color(c);
        if (!picture.empty()) img->set_picture(picture);
        return img;
    }
    eng::Text* text(eng::Object* parent, const std::string& name, Vec2 center, Vec2 size, std::string s, float font,
                    Color c, eng::TextAnchor a = eng::TextAnchor::MiddleCenter) {
        auto* t = rect(parent, name, center, size)->add<eng::Text>();
        t->set_text(std::move(s));
        t->set_font_size(font);
        t->set_color(c);
        t->set_alignment(a);
        return t;
    }

    std::unique_ptr<eng::Headless> h;
};

TEST_F(WidgetShot, MainWidgetsDrawWhereTheyAreLaidOut) {
    eng::Object* root = world().create("Canvas");
    root->add<eng::Canvas>();
    image(root, "Back", {0, 0}, {640, 1136}, kCream);

    // A scroll list of five cells with a vertical scrollbar on its right.
    eng::Image* view = image(root, "View", {-30, 300}, {400, 360}, Color::rgb(0xFBE3C0));
    auto* scroll = view->object().add<eng::ScrollRect>();
    eng::Object* content = rect(&view->object(), "Content", {0, 0}, {400, 5 * 110});
    auto* crt = content->get<eng::RectTransform>();
    crt->set_anchors({0.5f, 1}, {0.5f, 1});
    crt->set_pivot({0.5f, 1});
    scroll->set_content(crt);
    for (int i = 0; i < 5; ++i) {
        eng::Image* cell = image(content, "Cell" + std::to_string(i), {0, -55.0f - 110.0f * static_cast<float>(i)},
                                 {380, 100}, Color::white(), "UI/Page_Cell");
        cell->object().get<eng::RectTransform>()->set_anchors({0.5f, 1}, {0.5f, 1});
        cell->set_borders(16, 16, 16, 16);
        text(&cell->object(), "Label", {0, 0}, {340, 80}, "Room " + std::to_string(i + 1), 36, kInk);
    }
    eng::Image* track = image(root, "Bar", {190, 300}, {24, 360}, Color::rgb(0xE8D2B0));
    auto* bar = track->object().add<eng::Scrollbar>();
    eng::Image* handle = image(&track->object(), "Handle", {0, 0}, {0, 0}, Color::white(), "UI/Scrollbar_Handle");
    bar->set_handle(handle->object().get<eng::RectTransform>());
    scroll->set_vertical_scrollbar(bar);
    scroll->set_vertical_normalized_position(0.5f);

    // A slider at 0.6.
    eng::Image* slider_back = image(root, "Slider", {0, 40}, {440, 40}, Color::white(), "UI/Slider_Back");
    auto* slider = slider_back->object().add<eng::Slider>();
    eng::Image* fill = image(&slider_back->object(), "Fill", {0, 0}, {0, 0}, Color::white(), "UI/Slider_Fill");
    slider->set_fill_rect(fill->object().get<eng::RectTransform>());
    slider->set_value(0.6f);

    // A nine-slice button with its label.
    eng::Image* btn = image(root, "Button", {0, -80}, {320, 100}, Color::white(), "UI/Button");
    btn->set_borders(28, 32, 28, 28);
    btn->object().add<eng::Button>();
    text(&btn->object(), "Label", {0, 4}, {280, 80}, "Open", 40, Color::white());

    // A long line shrunk to fit its box.
    eng::Text* fit = text(root, "Fit", {0, -200}, {440, 60}, "A long notice that must fit its box", 60, kInk);
    fit->set_best_fit(true, 10, 60);
    fit->set_wrap(false);

    // An input field showing its placeholder, then typed text.
    eng::Image* field_back = image(root, "Field", {0, -300}, {440, 70}, Color::white());
    auto* field = field_back->object().add<eng::InputField>();
    field->set_text_component(text(&field_back->object(), "Text", {0, 0}, {400, 60}, "", 32, kInk,
                                   eng::TextAnchor::MiddleLeft));
    field->set_placeholder(text(&field_back->object(), "Hint", {0, 0}, {400, 60}, "Your name", 32,
                                Color::rgb(0xA89A90), eng::TextAnchor::MiddleLeft));

    // A half-transparent panel: a coral box under a group at alpha 0.5.
    eng::Object* panel = rect(root, "Panel", {0, -440}, {440, 120});
    panel->add<eng::CanvasGroup>()->set_alpha(0.5f);
    image(panel, "Box", {0, 0}, {440, 120}, kCoral);
    text(panel, "Label", {0, 0}, {400, 100}, "Half", 40, Color::white());

    h->step();
    const auto shot = m_dir / "widgets.png";
    ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), shot));
    // MUSEUM_KEEP_SHOT=<file.png> keeps the picture to look at.
    if (const char* keep = std::getenv("MUSEUM_KEEP_SHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    Image img(shot);
    ASSERT_TRUE(img.ok());
    ASSERT_EQ(img.width(), 640);
    ASSERT_EQ(img.height(), 1136);

    // Screen points: the canvas maps 1:1 with its centre at (320, 568).
    auto px = [&](float x, float y) { return img.at(static_cast<int>(320 + x), static_cast<int>(568 + y)); };
    // Nothing of the list spills past its viewport.
    EXPECT_TRUE(Image::near(px(-30, 300 + 190), kCream, 12)) << show(px(-30, 490));
    // The scrollbar handle is half way down its track, a third of its length.
    EXPECT_FALSE(Image::near(px(190, 300), Color::rgb(0xE8D2B0), 12)) << show(px(190, 300));
    EXPECT_TRUE(Image::near(px(190, 300 + 170), Color::rgb(0xE8D2B0), 12)) << show(px(190, 470));
    // The slider's fill reaches 60 % of the way along.
    const SDL_Color filled = px(-220 + 440 * 0.5f, 40), empty = px(-220 + 440 * 0.75f, 40);
    EXPECT_NE(show(filled), show(empty));
    // The half-alpha panel blends coral into the cream below.
    const Color half = lerp(kCream, kCoral, 0.5f);
    EXPECT_TRUE(Image::near(px(-200, -440 + 50), half, 16)) << show(px(-200, -390));
    // The placeholder shows in its grey, at the field's left.
    EXPECT_GT(img.count({320 - 200, 568 - 300 - 20, 150, 40}, Color::rgb(0xA89A90), 30), 40);
}

}  // namespace

namespace {

// Items whose numbers went bad (a NaN position from a broken tween, a zero
// or endless size) are passed over; the rest of the frame still draws.
class RendererEdge : public test_support::GameTest {
protected:
    RendererEdge() : GameTest("render") {}
};

TEST_F(RendererEdge, ItemsWithoutANumberArePassedOver) {
    const float nan = std::nanf(""), inf = INFINITY;
    eng::DrawList list;
    list.width = 64, list.height = 64;
    list.items.push_back(fill({0, 0, 64, 64}, kCream));
    auto marker = picture_file(test_data("Marker.svg"), 64, 64);
    struct Case {
        const char* name;
        eng::DrawItem item;
    } cases[] = {
        {"fill at nan", fill({nan, 0, 10, 10}, kCoral)},
        {"fill of endless size", fill({0, 0, inf, inf}, kCoral)},
        {"turned by nan", [&] { auto d = fill({0, 0, 10, 10}, kCoral); d.rotation = nan; return d; }()},
        {"picture at nan", sprite(marker, {nan, nan}, {10, 10})},
        {"picture of nan size", sprite(marker, {10, 10}, {nan, 10})},
        {"sliced of endless size", [&] { auto d = sprite(marker, {10, 10}, {inf, 10}); d.slice[0] = 4; d.slice_scale = 1;
                                          return d; }()},
        {"glyph of nan size", [&] { eng::DrawItem g; g.kind = eng::DrawItem::Kind::Glyph; g.glyph = "A";
                                     g.font_size = nan; g.center = {10, 10}; g.size = {10, 10}; g.color = kCoral;
                                     return g; }()},
        {"glyph at nan", [&] { eng::DrawItem g; g.kind = eng::DrawItem::Kind::Glyph; g.glyph = "A";
                                g.font_size = 20; g.center = {nan, 10}; g.size = {10, 24}; g.color = kCoral;
                                return g; }()},
        {"clip of nan", [&] { auto d = fill({0, 0, 64, 64}, kCoral); d.clipped = true; d.clip = {nan, 0, 10, 10};
                               return d; }()},
    };
    for (const Case& k : cases) list.items.push_back(k.item);
    list.items.push_back(fill({40, 40, 20, 20}, kTeal));  // after all of them
    const auto shot = m_dir / "bad.png";
    ASSERT_TRUE(eng::screenshot(list, shot));
    Image img(shot);
    ASSERT_TRUE(img.ok());
    EXPECT_TRUE(Image::near(img.at(50, 50), kTeal, 8)) << show(img.at(50, 50));
    EXPECT_TRUE(Image::near(img.at(5, 55), kCream, 8)) << show(img.at(5, 55));
}

}  // namespace
