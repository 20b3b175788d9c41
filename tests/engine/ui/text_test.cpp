#include "ui_fixture.hpp"

namespace uitest {
namespace {

using eng::Vec2;

class TextTest : public UiTest {
protected:
    // The canvas is made on the first call and reused, so a test that changes the screen size
    // first gets a canvas built for that size. Labels from several calls in one test share it and
    // lie on top of each other.
    eng::Text* text(const std::string& s, float size, Vec2 rect_size, bool wrap = false) {
        if (!m_canvas) m_canvas = canvas();
        eng::Object* o = rect(&m_canvas->object(), "Label", {0, 0}, rect_size);
        auto* t = o->add<eng::Text>();
        t->set_text(s);
        t->set_font_size(size);
        t->set_wrap(wrap);
        return t;
    }
    // Builds a whole frame and keeps its glyph items in draw order. Glyphs of every label still in
    // the world are included, so a test that counts them needs the other labels gone.
    std::vector<eng::DrawItem> glyphs() {
        std::vector<eng::DrawItem> out;
        for (auto& item : eng::build_frame(engine()).items)
            if (item.kind == eng::DrawItem::Kind::Glyph) out.push_back(item);
        return out;
    }
    eng::Canvas* m_canvas = nullptr;
};

TEST_F(TextTest, PreferredSizeWithFixedMetrics) {
    struct Case {
        const char* text;
        float size;
        float width, height;
    };
    const Case cases[] = {
        {"Hello", 20, 50, 24},             // 5 × 10 wide, one line of 1.2 × 20
        {"a\nbb\nccc", 10, 15, 36},        // widest line, three lines
        {"美術館", 20, 60, 24},            // wide characters count 1.0 × size
        {"<size=40>A</size>b", 10, 25, 48},  // a line is as high as its largest size
        {"<color=#ff0000>ab</color>", 10, 10, 12},  // tags take no room
        {"", 10, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        auto* t = text(k.text, k.size, {500, 100});
        EXPECT_FLOAT_EQ(t->preferred_width(), k.width);
        EXPECT_FLOAT_EQ(t->preferred_height(), k.height);
        t->object().destroy();
    }
}

TEST_F(TextTest, WrapBreaksAtSpacesOrAnywhereInCjk) {
    auto* latin = text("aaaa bbbb cc", 10, {50, 100}, true);  // "aaaa bbbb" is 45 wide
    EXPECT_EQ(latin->layout().lines, 2u);
    EXPECT_FLOAT_EQ(latin->preferred_height(), 24);
    EXPECT_FLOAT_EQ(latin->preferred_width(), 60);  // unwrapped
    // Two characters take 40 of the 50 and a third would need 60. There are no spaces, so six
    // characters can only become three lines, 3 × 24 = 72, if breaks are allowed between them.
    auto* cjk = text("美術館の絵画", 20, {50, 100}, true);  // two characters a line
    EXPECT_EQ(cjk->layout().lines, 3u);
    EXPECT_FLOAT_EQ(cjk->preferred_height(), 72);
}

TEST_F(TextTest, BestFitShrinksToTheRect) {
    auto* t = text("ABCDEFGHIJ", 40, {100, 50});
    t->set_best_fit(true, 10, 40);
    // Size 21 would already need 105. The width decides here, as one line at size 20 is only 24
    // high in a rect of 50.
    EXPECT_FLOAT_EQ(t->effective_font_size(), 20);  // 10 × 0.5 × 20 = 100 wide
}

// A long best-fit story measured every frame must not be laid out at every
// size between the limits: the size is searched for, not stepped down to.
TEST_F(TextTest, BestFitOfALongTextMeasuresFewSizes) {
    // Counts width lookups as the measure of layout work. The counter is mutable because advance
    // is const.
    struct Counting : eng::FixedFontMetrics {
        mutable long calls = 0;
        float advance(char32_t cp, float size, bool bold) const override {
            ++calls;
            return FixedFontMetrics::advance(cp, size, bold);
        }
    };
    auto owned = std::make_unique<Counting>();
    // The engine takes ownership on the next line; this pointer stays usable because the test
    // installs no other metrics.
    Counting* metrics = owned.get();
    engine().set_font_metrics(std::move(owned));
    std::string story;
    for (int i = 0; i < 200; ++i) story += "word ";  // 1000 characters
    struct Case {
        Vec2 rect;
        // At size 30 a word with its space is 75 wide, so 8 go on a line of 600 and 25 lines of 36
        // take 900 of the 1000. At 31 only 7 fit, and 29 lines of 37.2 are too high. In the 100 ×
        // 100 rect no size fits, so the lower limit, 10, is the answer.
        float expect;
    } cases[] = {{{600, 1000}, 30}, {{600, 300}, 16}, {{100, 100}, 10}, {{600, 500}, 21}};
    for (const Case& k : cases) {
        auto* t = text(story, 14, k.rect, true);
        t->set_best_fit(true, 10, 40);
        // Reset after the setters, so that only the work behind effective_font_size counts.
        metrics->calls = 0;
        EXPECT_FLOAT_EQ(t->effective_font_size(), k.expect) << k.rect.y;
        // Room for seven passes over the 1000 characters. Halving the 31 whole sizes from 10 to 40
        // needs about five, while stepping down through them could take 31.
        EXPECT_LE(metrics->calls, 7 * 1000) << k.rect.y;
        t->object().destroy();
    }
}

TEST_F(TextTest, RichTextColoursSizesAndBoldPerGlyphWithoutTags) {
    // Eight hex digits carry the alpha last: 80 is 128 of 255. Glyph indexes skip the space, so d
    // is g[3].
    auto* t = text("<color=#FF000080>ab</color><b>c</b> <size=30>d</size>", 10, {300, 100});
    t->set_color(eng::Color::white());
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 4u);  // the space draws nothing
    std::string shown;
    for (auto& item : g) shown += item.glyph;
    EXPECT_EQ(shown, "abcd");
    EXPECT_EQ(g[0].color, (eng::Color::bytes(255, 0, 0, 128)));
    EXPECT_EQ(g[1].color, g[0].color);
    EXPECT_EQ(g[2].color, eng::Color::white());
    EXPECT_TRUE(g[2].bold);
    EXPECT_FALSE(g[1].bold);
    EXPECT_FLOAT_EQ(g[3].font_size, 30);
    EXPECT_FLOAT_EQ(g[0].font_size, 10);
    // The space counts as a character although it yields no glyph; the tags do not count.
    EXPECT_EQ(t->char_count(), 5u);
}

TEST_F(TextTest, AlignmentPlacesGlyphBoxes) {
    // A 100 × 100 rect at the centre: x 270..370, y 518..618 on screen.
    struct Case {
        eng::TextAnchor anchor;
        Vec2 first_center;
    };
    // The first centre is half a glyph box, 2.5 × 6, in from where the text starts. For LowerRight
    // the text starts at 370 - 10 = 360, which gives 362.5, and 518 + 6 = 524.
    const Case cases[] = {
        {eng::TextAnchor::UpperLeft, {272.5f, 612}},      // box 5 × 12 from the top-left corner
        {eng::TextAnchor::MiddleCenter, {317.5f, 568}},   // "ab" is 10 wide
        {eng::TextAnchor::LowerRight, {362.5f, 524}},
    };
    for (const Case& k : cases) {
        auto* t = text("ab", 10, {100, 100});
        t->set_alignment(k.anchor);
        const auto g = glyphs();
        ASSERT_EQ(g.size(), 2u);
        EXPECT_EQ(g[0].center, k.first_center);
        EXPECT_EQ(g[0].size, Vec2(5, 12));
        t->object().destroy();
        // Runs a frame between cases, since the count of two glyphs covers the whole frame and a
        // label left over would spoil it.
        h->step();
    }
}

TEST_F(TextTest, CharacterEffectsMoveTurnAndFadeOneGlyph) {
    auto* t = text("ab", 10, {100, 100});
    t->set_color(eng::Color::black());
    // The index is that of the character, here b. The layout itself must not move: b stays one
    // advance of 5 to the right of a, with the offset added on top.
    auto& fx = t->char_effect(1);
    fx.offset = {0, -40};
    fx.rotation = 90;
    fx.alpha = 0.5f;
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].center, (Vec2{g[0].center.x + 5, g[0].center.y - 40}));
    EXPECT_FLOAT_EQ(g[1].rotation, 90);
    EXPECT_FLOAT_EQ(g[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(g[0].color.a, 1);
}

TEST_F(TextTest, CanvasScaleScalesGlyphs) {
    // Set before text() creates the canvas. One canvas unit is then two pixels, so size 10 draws
    // at 20 and the 5 × 12 box at 10 × 24.
    engine().input().set_screen_size({1280, 2272});  // twice the reference
    auto* t = text("a", 10, {100, 100});
    t->set_alignment(eng::TextAnchor::MiddleCenter);
    const auto g = glyphs();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_FLOAT_EQ(g[0].font_size, 20);
    EXPECT_EQ(g[0].size, Vec2(10, 24));
    EXPECT_EQ(g[0].center, Vec2(640, 1136));
}

// The layout is kept between frames; every input that shapes it must redo it.
TEST_F(TextTest, AKeptLayoutIsRedoneWhenAnyInputChanges) {
    // Doubles every width, so replacing the metrics visibly changes the layout although no setting
    // of the text was touched.
    struct Wide : eng::FixedFontMetrics {
        float advance(char32_t cp, float size, bool bold) const override {
            return 2 * FixedFontMetrics::advance(cp, size, bold);
        }
    };
    struct Case {
        const char* name;
        std::function<void(eng::Text&)> change;
    };
    const Case cases[] = {
        {"text", [](eng::Text& t) { t.set_text("abc def ghij"); }},
        {"size", [](eng::Text& t) { t.set_font_size(12); }},
        {"rect", [](eng::Text& t) { t.object().get<eng::RectTransform>()->set_size_delta({40, 100}); }},
        {"alignment", [](eng::Text& t) { t.set_alignment(eng::TextAnchor::LowerRight); }},
        {"wrap", [](eng::Text& t) { t.set_wrap(false); }},
        {"best fit", [](eng::Text& t) { t.set_best_fit(true, 4, 6); }},
        {"rich flag", [](eng::Text& t) { t.set_rich_text(false); }},
        {"bold", [](eng::Text& t) { t.set_bold(true); }},
        {"colour", [](eng::Text& t) { t.set_color(eng::Color::black()); }},
        {"line spacing", [](eng::Text& t) { t.set_line_spacing(2); }},
        {"metrics", [this](eng::Text&) { engine().set_font_metrics(std::make_unique<Wide>()); }},
    };
    // Flattens a layout into a string to compare. Each case below must alter something recorded
    // here, or the check that the layout changed fails; a new case may need another field added.
    auto fingerprint = [](const eng::TextLayout& l) {
        std::string out = std::to_string(l.lines) + "|" + std::to_string(l.size.x) + "x" + std::to_string(l.size.y);
        for (const eng::LaidChar& c : l.chars)
            out += "|" + std::to_string(static_cast<int>(c.cp)) + "@" + std::to_string(c.box.x) + "," +
                   std::to_string(c.box.y) + "," + std::to_string(c.box.w) + "," + std::to_string(c.style.color.r) +
                   (c.style.bold ? "b" : "");
        return out;
    };
    // The layout made from scratch from the text's settings as they are now.
    auto fresh = [this](const eng::Text& t) {
        eng::TextLayoutInput in;
        in.text = t.text();
        in.rich = t.rich_text();
        // Uses the effective size, not the set one, so that with best fit on the fresh layout is
        // made at the size the text chose.
        in.base = {t.effective_font_size(), t.color(), t.bold()};
        in.line_spacing = t.line_spacing();
        in.wrap = t.wrap();
        in.rect = eng::ui_place(t.object())->rect;
        in.alignment = t.alignment();
        return eng::layout_text(in, engine().font_metrics());
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Puts the plain metrics back for each case, because the metrics case leaves the doubled
        // ones in the engine.
        engine().set_font_metrics(std::make_unique<eng::FixedFontMetrics>());
        auto* t = text("<b>ab</b> cd efgh", 10, {30, 100}, true);  // two lines
        // Reading the layout before the change matters: it fills the kept copy that the change
        // must then make stale.
        const std::string before = fingerprint(t->cached_layout());
        EXPECT_EQ(before, fingerprint(fresh(*t)));
        EXPECT_FLOAT_EQ(t->preferred_height(), fresh(*t).size.y);
        k.change(*t);
        const std::string after = fingerprint(t->cached_layout());
        // Being different shows the old layout was dropped; matching the fresh one below shows
        // that the new one used the current settings.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fingerprint(fresh(*t)));
        EXPECT_FLOAT_EQ(t->preferred_height(), fresh(*t).size.y);
        t->object().destroy();
        h->step();
    }
}

}  // namespace
}  // namespace uitest
