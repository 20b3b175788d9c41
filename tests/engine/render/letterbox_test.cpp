#include <gtest/gtest.h>

#include "engine/render/render.hpp"

namespace {

TEST(Letterbox, FitsTheScreenAndMapsBothWays) {
    struct Case {
        float out_w, out_h;
        float scale, x, y;
    };
    const Case cases[] = {
        {720, 1280, 1, 0, 0},           // exact
        {1440, 2560, 2, 0, 0},          // high-DPI
        {1000, 1280, 1, 140, 0},        // bars left and right
        {720, 2000, 1, 0, 360},         // bars above and below
        {540, 960, 0.75f, 0, 0},        // shrunk to fit a small screen
    };
    for (const Case& c : cases) {
        const auto b = eng::Letterbox::fit(c.out_w, c.out_h, 720, 1280);
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.out_w << "x" << c.out_h;
        EXPECT_FLOAT_EQ(b.x, c.x) << c.out_w << "x" << c.out_h;
        EXPECT_FLOAT_EQ(b.y, c.y) << c.out_w << "x" << c.out_h;
        // The output's top-left corner of the screen is the screen's (0, 1280).
        const eng::Vec2 top_left = b.to_screen({c.x, c.y});
        EXPECT_NEAR(top_left.x, 0, 1e-3) << c.out_w;
        EXPECT_NEAR(top_left.y, 1280, 1e-3) << c.out_w;
        const eng::Vec2 back = b.to_output(b.to_screen({c.out_w / 3, c.out_h / 5}));
        EXPECT_NEAR(back.x, c.out_w / 3, 1e-3);
        EXPECT_NEAR(back.y, c.out_h / 5, 1e-3);
    }
}

TEST(TtfFontMetrics, MeasuresTheRealFont) {
    auto fonts = std::make_shared<eng::FontSet>();
    ASSERT_TRUE(fonts->ok()) << "fonts-noto-cjk is not installed";
    eng::TtfFontMetrics m(fonts);
    EXPECT_NEAR(m.advance(U'美', 40, false), 40, 0.5f);  // CJK is one em
    EXPECT_NEAR(m.advance(U'美', 20, false), 20, 0.5f);  // and scales with the size
    EXPECT_LT(m.advance('i', 40, false), m.advance('W', 40, false));
    EXPECT_GE(m.advance('W', 40, true), m.advance('W', 40, false));
    EXPECT_GT(m.line_height(40), 40);
    EXPECT_GT(m.ascent(40), 0.8f * 40);
    EXPECT_LT(m.ascent(40), m.line_height(40));
}

}  // namespace
