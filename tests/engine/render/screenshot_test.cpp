#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/render.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"
#include "render_fixture.hpp"

using namespace rendertest;
using eng::Color;
using eng::DrawItem;
using eng::DrawList;

namespace {

// The probes expect kTeal and kSunny in Marker.svg and kCoral and kInk in the button picture, so
// these values have to follow those files.
constexpr Color kInk = Color::rgb(0x4A3B35), kCream = Color::rgb(0xFFF6E5), kSky = Color::rgb(0x8FD0F0);
constexpr Color kCoral = Color::rgb(0xF27A63), kTeal = Color::rgb(0x3FA7A0), kSunny = Color::rgb(0xFFC94A);

// The fixture's sky at a height.
Color sky_at(float y) { return lerp(kSky, kCream, 1 - y / 1280.0f); }

class Screenshot : public test_support::GameTest {
protected:
    Screenshot() : GameTest("render") {}
};

// The fixture scene: a gradient sky, the test marker three ways, a line in
// each of the game's languages and a nine-slice button with a label.
TEST_F(Screenshot, FixtureSceneDrawsEveryKindOfItem) {
    eng::TtfFontMetrics metrics(std::make_shared<eng::FontSet>());
    DrawList list;
    list.items.push_back(gradient({0, 0, 720, 1280}, kSky, kCream));

    auto marker = picture_file(test_data("Marker.svg"), 64, 64);
    list.items.push_back(sprite(marker, {150, 1050}, {160, 160}));
    auto turned = sprite(marker, {360, 1050}, {160, 160});
    // Positive angles turn counter-clockwise: the teal quarter, 40 left of and 40 above the
    // centre, moves to 40 left and 40 below, which is the probe at (320, 1010).
    turned.rotation = 90;
    list.items.push_back(turned);
    auto mirrored = sprite(marker, {570, 1050}, {160, 160});
    // Mirrored about its own centre: teal goes from 40 left of x = 570 to 40 right of it, the
    // probe at 610.
    mirrored.flip_x = true;
    list.items.push_back(mirrored);

    // add_line() returns the box each line takes up; the ink counts below use these boxes. The
    // order must match names[].
    const eng::Rect lines[] = {
        add_line(list, metrics, "Welcome to the Museum", 40, 920, 44, kInk),
        add_line(list, metrics, "美術館へようこそ", 40, 840, 48, kInk),
        add_line(list, metrics, "欢迎来到美术馆", 40, 760, 48, kInk),
        add_line(list, metrics, "歡迎來到美術館", 40, 680, 48, kInk),
    };

    eng::Resources assets(MUSEUM_ASSETS_DIR);
    auto button = sprite(assets.picture("UI/Button"), {360, 400}, {440, 140});
    // The probes on the button's outline depend on these borders and on slice_scale, so change
    // them together.
    const float slice[4] = {28, 32, 28, 28};
    std::copy(std::begin(slice), std::end(slice), button.slice);
    button.slice_scale = 1.5f;
    list.items.push_back(button);
    // Adds up the same advances add_line() uses, so that half the sum to the left of 360 centres
    // the label. The glyph boxes end up centred at y = 404, 4 above the button's middle.
    const float ok_width = metrics.advance('O', 56, true) + metrics.advance('K', 56, true);
    const eng::Rect label = add_line(list, metrics, "OK", 360 - ok_width / 2, 400 + metrics.line_height(56) / 2 + 4, 56,
                                     kCream, true);

    // A fill cut to its left half.
    auto clipped = fill({60, 150, 200, 100}, kTeal);
    clipped.clipped = true;
    // The fill spans x = 60 to 260 and the clip ends at 160, so the probe at 100 finds teal and
    // the one at 220 finds sky.
    clipped.clip = {60, 150, 100, 100};
    list.items.push_back(clipped);

    // Written to the build folder and not to m_dir, which TearDown() deletes, so the picture can
    // be looked at after the run.
    const auto file = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens" / "fixture_scene.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(eng::screenshot(list, file));
    Image img(file);
    ASSERT_TRUE(img.ok());
    ASSERT_EQ(img.width(), 720);
    ASSERT_EQ(img.height(), 1280);

    struct Probe {
        const char* what;
        int x, y;
        Color expect;
    };
    // The button's left edge is at 360 - 220 = 140 and its top at 400 + 70 = 470. The outline is
    // therefore probed at x = 148 and the body just inside it at 154.
    const Probe probes[] = {
        {"sky at the top", 5, 1275, kSky},
        {"cream at the bottom", 5, 4, kCream},
        {"halfway between at the middle", 5, 640, sky_at(640)},
        {"marker: teal top left", 110, 1090, kTeal},
        {"marker: yellow bottom right", 190, 1010, kSunny},
        {"turned marker: teal bottom left", 320, 1010, kTeal},
        {"turned marker: yellow top left", 320, 1090, kSunny},
        {"mirrored marker: teal top right", 610, 1090, kTeal},
        {"mirrored marker: yellow top left", 530, 1090, kSunny},
        {"button body", 200, 380, kCoral},
        {"button outline, stretched edge", 360 - 220 + 8, 380, kInk},
        // Borders keep their own scale: stretched plain, the outline would be 4× as thick here.
        {"button body just inside the outline", 360 - 220 + 14, 380, kCoral},
        {"button top outline past the corner", 360 - 220 + 40, 400 + 70 - 9, kInk},
        {"button's round corner is see-through", 360 - 220 + 2, 400 + 70 - 2, sky_at(468)},
        {"clipped fill inside its clip", 100, 200, kTeal},
        {"clipped fill cut away", 220, 200, sky_at(200)},
    };
    for (const Probe& p : probes) {
        const SDL_Color got = img.at(p.x, p.y);
        EXPECT_TRUE(Image::near(got, p.expect, 12)) << p.what << ": got " << show(got);
    }
    const char* names[] = {"English", "Japanese", "Simplified Chinese", "Traditional Chinese"};
    for (int i = 0; i < 4; ++i) {
        const eng::Rect r = lines[i];
        // Only pixels close to the full ink colour count, so soft glyph edges mostly drop out. The
        // 4% floor is low for that reason: a box of 500 by 60 needs more than 1200 such pixels.
        const int inked = img.count(r, kInk, 30);
        EXPECT_GT(inked, static_cast<int>(r.w * r.h * 0.04f)) << names[i] << " line has too little ink";
        // Nothing spills far past its box.
        EXPECT_EQ(img.count({r.x + r.w + 6, r.y, 40, r.h}, kInk, 30), 0) << names[i];
    }
    // Coral differs from cream by far more than 20 in green and blue, so the button's body does
    // not count as label.
    EXPECT_GT(img.count(label, kCream, 20), static_cast<int>(label.w * label.h * 0.04f)) << "button label";
    // The Japanese line has eight glyphs: at a full em each they take 8 × 48 = 384, above the
    // limit of 360.
    EXPECT_GT(lines[1].w, 7.5f * 48) << "CJK glyphs are a full em wide";
}

// Each case draws a tiny list and probes it.
TEST_F(Screenshot, ItemRulesInSmallLists) {
    // build fills an empty list of 100 by 100; each probe is x, y and the colour expected there.
    struct Case {
        const char* name;
        std::function<void(DrawList&)> build;
        std::vector<std::tuple<int, int, Color>> probes;
    };
    // grey is white at half alpha over the black background: 0.5 × 255 is 127.5, rounded to 128.
    const Color red = Color::rgb(0xFF0000), blue = Color::rgb(0x0000FF), grey = Color::bytes(128, 128, 128);
    const std::vector<Case> cases = {
        {"origin is the lower left",
         [&](DrawList& l) { l.items.push_back(fill({0, 0, 50, 50}, red)); },
         {{25, 25, red}, {75, 75, Color::black()}, {25, 75, Color::black()}}},
        {"the filter multiplies every colour",
         [&](DrawList& l) {
             l.clear_color = Color::rgb(0x00FF00);
             // White turns into (128, 255, 128). The green background keeps its value, because the
             // filter's green factor is 1.
             l.filter = {0.5f, 1, 0.5f, 1};
             l.items.push_back(fill({0, 0, 50, 100}, Color::white()));
         },
         {{25, 50, Color::bytes(128, 255, 128)}, {75, 50, Color::bytes(0, 255, 0)}}},
        {"alpha blends over what is below",
         [&](DrawList& l) { l.items.push_back(fill({0, 0, 100, 100}, Color::white().with_alpha(0.5f))); },
         {{50, 50, grey}}},
        {"a fill turns about its centre",
         [&](DrawList& l) {
             auto bar = fill({0, 40, 100, 20}, red);
             // The bar is centred on (50, 50), so after a quarter turn it covers x = 40 to 60 over
             // the full height: red at (50, 90), black at (90, 50).
             bar.rotation = 90;
             l.items.push_back(bar);
         },
         {{50, 90, red}, {50, 10, red}, {90, 50, Color::black()}}},
        {"a clip cuts what is outside it",
         [&](DrawList& l) {
             auto f = fill({0, 0, 100, 100}, red);
             f.clipped = true;
             f.clip = {0, 0, 50, 100};
             l.items.push_back(f);
         },
         {{25, 50, red}, {75, 50, Color::black()}}},
        {"a gradient runs from the top colour down",
         [&](DrawList& l) { l.items.push_back(gradient({0, 0, 100, 100}, red, blue)); },
         {{50, 99, red}, {50, 0, blue}, {50, 50, Color::bytes(128, 0, 128)}}},
        {"a missing picture draws nothing",
         [&](DrawList& l) {
             // No such file is ever written to m_dir. The screenshot must still succeed and leave
             // the background black.
             l.items.push_back(sprite(picture_file(m_dir / "none.svg", 10, 10), {50, 50}, {100, 100}));
         },
         {{50, 50, Color::black()}}},
    };
    for (const Case& c : cases) {
        DrawList list;
        // The list's size sets the size of the image; the fixture scene leaves it alone and gets
        // 720 by 1280.
        list.width = list.height = 100;
        c.build(list);
        // Every case overwrites the same file, so it has to be loaded and probed before the next
        // one draws.
        const auto file = m_dir / "case.png";
        ASSERT_TRUE(eng::screenshot(list, file)) << c.name;
        Image img(file);
        for (auto [x, y, want] : c.probes) {
            const SDL_Color got = img.at(x, y);
            // Tighter than in the fixture scene, as these are flat colours and one plain gradient.
            // At y = 99 the gradient is only about 1 step away from pure red.
            EXPECT_TRUE(Image::near(got, want, 6)) << c.name << " at " << x << "," << y << ": got " << show(got);
        }
    }
}

// A picture drawn at eight times its own size is rasterised at that size:
// the teal/yellow edge stays a pixel or two wide instead of a blurred band.
TEST_F(Screenshot, SvgStaysSharpWhenDrawnLarge) {
    DrawList list;
    list.width = list.height = 512;
    list.items.push_back(sprite(picture_file(test_data("Marker.svg"), 64, 64), {256, 256}, {512, 512}));
    const auto file = m_dir / "big.png";
    ASSERT_TRUE(eng::screenshot(list, file));
    Image img(file);
    // Along a row through the teal quarter, the colours between teal and
    // yellow span no more than 3 pixels around x = 256.
    int blended = 0;
    // Row 400 lies in the upper half, where teal on the left meets yellow on the right at the
    // centre. A 64-pixel raster enlarged eight times would smear that edge over about 8 pixels,
    // well above the limit of 3.
    for (int x = 200; x < 312; ++x) {
        const SDL_Color p = img.at(x, 400);
        if (!Image::near(p, kTeal, 16) && !Image::near(p, kSunny, 16)) ++blended;
    }
    EXPECT_LE(blended, 3);
}

// The game binary's --screenshot in a headless run draws its last frame.
TEST_F(Screenshot, HeadlessRunWritesTheLastFrame) {
    const auto shot = m_dir / "shot.png";
    // The data folder is placed inside m_dir, so what the run stores there goes away with the
    // test. Output is discarded, which leaves the exit status and the image to judge by.
    const std::string cmd = std::string(MUSEUM_BINARY_DIR) + "/museum --headless --frames 3 --data-dir " +
                            (m_dir / "data").string() + " --screenshot " + shot.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Image img(shot);
    ASSERT_TRUE(img.ok());
    // Only the size is compared: the file must load and have the full portrait dimensions,
    // whatever the last frame shows.
    EXPECT_EQ(img.width(), 720);
    EXPECT_EQ(img.height(), 1280);
}

}  // namespace
