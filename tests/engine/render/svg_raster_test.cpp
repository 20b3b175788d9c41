#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/render.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"
#include "render_fixture.hpp"

using namespace rendertest;
using eng::Color;
using eng::DrawList;

namespace {

constexpr Color kInk = Color::rgb(0x4A3B35), kCream = Color::rgb(0xFFF6E5), kCoral = Color::rgb(0xF27A63);
constexpr Color kTeal = Color::rgb(0x3FA7A0), kSunny = Color::rgb(0xFFC94A);

class SvgRaster : public test_support::GameTest {
protected:
    SvgRaster() : GameTest("render") {}
    // The picture drawn at twice its size on white; probes are in picture
    // pixels, y down, as the file is written.
    void draw(const std::filesystem::path& svg, float w, float h) {
        DrawList list;
        list.width = static_cast<int>(w * 2);
        list.height = static_cast<int>(h * 2);
        list.clear_color = Color::white();
        list.items.push_back(sprite(picture_file(svg, w, h), {w, h}, {w * 2, h * 2}));
        m_shot = m_dir / "shot.png";
        ASSERT_TRUE(eng::screenshot(list, m_shot));
        m_height = h;
    }
    SDL_Color at(float x, float y) const {
        Image img(m_shot);
        return img.at(static_cast<int>(x * 2), static_cast<int>((m_height - y) * 2));
    }
    std::filesystem::path m_shot;
    float m_height = 0;
};

// Blur, mask, clip path and pattern: each probe lands where a reader without
// that feature would draw something else.
TEST_F(SvgRaster, FullRendererFeatures) {
    draw(test_data("FullSvg.svg"), 200, 200);
    struct Probe {
        const char* what;
        float x, y;
        Color want;
        int tolerance;
    };
    const Color white = Color::white();
    const Probe probes[] = {
        {"blurred square keeps its middle", 50, 50, kCoral, 8},
        {"blur spreads past the square's edge", 15, 50, lerp(white, kCoral, 0.2f), 30},
        {"blur softens inside the edge too", 22, 50, lerp(white, kCoral, 0.6f), 30},
        {"masked-in half shows", 125, 50, kTeal, 6},
        {"masked-out half is empty", 175, 50, white, 6},
        {"clip keeps the disc", 50, 150, kSunny, 6},
        {"clip removes the corner", 10, 110, white, 6},
        {"pattern's dark stripe", 105, 150, kInk, 10},
        {"pattern's light stripe", 115, 150, kCream, 10},
        {"pattern repeats", 185, 150, kInk, 10},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const SDL_Color got = at(p.x, p.y);
        EXPECT_TRUE(Image::near(got, p.want, p.tolerance)) << "got " << show(got);
    }
}

// A file that is not a drawable SVG names itself in the log and leaves the
// spot empty, as a missing one does.
TEST_F(SvgRaster, BadPictureLogsItsPathAndDrawsNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"Broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect"},
        {"NotSvg.svg", "just some words"},
        {"Empty.svg", ""},
    };
    for (auto [name, text] : cases) {
        SCOPED_TRACE(name);
        const auto file = m_dir / name;
        std::ofstream(file) << text;
        eng::Log::get().start_capture();
        draw(file, 10, 10);
        EXPECT_TRUE(eng::Log::get().captured_contains(file.string()));
        eng::Log::get().stop_capture();
        EXPECT_TRUE(Image::near(at(5, 5), Color::white(), 2)) << show(at(5, 5));
    }
}

}  // namespace
