#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/renderer.hpp"
#include "render_fixture.hpp"

using namespace rendertest;

namespace {

constexpr eng::Color kTeal = eng::Color::rgb(0x3FA7A0), kCoral = eng::Color::rgb(0xF27A63);
constexpr eng::Color kInk = eng::Color::rgb(0x4A3B35), kCream = eng::Color::rgb(0xF6EBD9);
constexpr int kOut = 96;

// A software output of kOut × kOut pixels with a renderer on it.
struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kOut, kOut, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<eng::Renderer> r;
    explicit Output(eng::Renderer::Keep keep)
        : r(std::make_unique<eng::Renderer>(sdl, std::make_shared<eng::FontSet>(), eng::RasterOptions{}, keep)) {}
    ~Output() {
        r.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Uint32 at(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }
};

eng::DrawItem glyph(const char* text, eng::Vec2 center, float size, eng::Color c) {
    eng::DrawItem g;
    g.kind = eng::DrawItem::Kind::Glyph;
    g.glyph = text;
    g.font_size = size;
    g.color = c;
    g.center = center;
    g.size = {size * 0.5f, size * 1.2f};
    return g;
}

// A room: a wall, a framed picture, a caption, then whatever moves over them.
eng::DrawList room(int width, const std::function<void(eng::DrawList&)>& more) {
    // One picture for every list, as a scene holds it: pictures compare by identity.
    static const eng::PictureRef marker = picture_file(test_data("Marker.svg"), 32, 32);
    eng::DrawList l;
    l.width = width;
    l.height = kOut;
    l.clear_color = kCream;
    l.items.push_back(gradient({0, 0, 96, 96}, kTeal, kInk));
    l.items.push_back(fill({10, 50, 40, 36}, kCream));
    l.items.push_back(sprite(marker, {30, 68}, {32, 32}));
    l.items.push_back(glyph("M", {20, 40}, 14, kCream));
    more(l);
    return l;
}

// A changed frame draws only around what changed, and the kept frame then
// holds exactly the pixels a whole redraw of the new list would, whether it
// is kept in a texture or the output keeps it.
TEST(KeptFrame, RedrawsOnlyWhatChangedAndMatchesAWholeRedraw) {
    using L = eng::DrawList;
    struct Case {
        const char* name;
        int width;
        std::function<void(L&)> before, after;
    };
    auto visitor = [](float x, float y, float turn = 0) {
        return [=](L& l) {
            eng::DrawItem v = fill({x, y, 10, 18}, kCoral);
            v.rotation = turn;
            l.items.push_back(v);
        };
    };
    const Case cases[] = {
        {"a visitor walks", 96, visitor(12, 8), visitor(20, 12)},
        {"a visitor walks past the picture, turning", 96, visitor(40, 60, 0), visitor(46, 58, 30)},
        {"a visitor leaves", 96, visitor(60, 10), [](L&) {}},
        {"a visitor comes", 96, [](L&) {}, visitor(60, 10)},
        {"the caption changes", 96, [](L&) {},
         [](L& l) { l.items[3] = glyph("W", {20, 40}, 14, kCream); }},
        {"something comes in behind the caption", 96, [](L&) {},
         [](L& l) { l.items.insert(l.items.begin() + 3, fill({16, 34, 10, 10}, kCoral)); }},
        {"a clipped strip scrolls", 96,
         [](L& l) {
             eng::DrawItem s = fill({40, 20, 60, 8}, kCoral);
             s.clipped = true;
             s.clip = {50, 10, 30, 30};
             l.items.push_back(s);
         },
         [](L& l) {
             eng::DrawItem s = fill({30, 20, 60, 8}, kCoral);
             s.clipped = true;
             s.clip = {50, 10, 30, 30};
             l.items.push_back(s);
         }},
        {"a letterboxed screen", 64, visitor(8, 8), visitor(14, 30)},
    };
    // Kept in a texture, or by the output itself (drawn straight onto it).
    for (const auto keep : {eng::Renderer::Keep::Frame, eng::Renderer::Keep::Output}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(keep == eng::Renderer::Keep::Frame ? "kept in a texture" : "kept by the output");
            Output kept(keep), whole(eng::Renderer::Keep::Nothing);
            const L before = room(c.width, c.before), after = room(c.width, c.after);
            kept.r->draw(before);
            ASSERT_EQ(kept.r->redrawn().size(), 1u);
            EXPECT_EQ(kept.r->redrawn()[0].w * kept.r->redrawn()[0].h, kOut * kOut);
            kept.r->draw(after);
            whole.r->draw(after);
            long drawn = 0;
            for (const SDL_Rect& r : kept.r->redrawn()) drawn += r.w * r.h;
            EXPECT_GT(drawn, 0);
            EXPECT_LT(drawn, kOut * kOut / 4);
            int differ = 0;
            for (int y = 0; y < kOut; ++y)
                for (int x = 0; x < kOut; ++x)
                    if (kept.at(x, y) != whole.at(x, y) && differ++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << kept.at(x, y) << " against "
                                      << whole.at(x, y);
            EXPECT_EQ(differ, 0);
        }
    }
}

// Nothing changed: nothing is drawn. Most of the screen changed, or the
// window lost its pixels: everything is.
TEST(KeptFrame, DrawsNothingForASameListAndAllForAWholeChange) {
    Output out(eng::Renderer::Keep::Frame);
    auto walk = [](float x) {
        return room(96, [x](eng::DrawList& l) { l.items.push_back(fill({x, 8, 10, 18}, kCoral)); });
    };
    out.r->draw(walk(12));
    out.r->draw(walk(12));
    EXPECT_TRUE(out.r->redrawn().empty());
    out.r->draw(walk(14));
    ASSERT_FALSE(out.r->redrawn().empty());
    EXPECT_LT(out.r->redrawn()[0].w, kOut);
    out.r->redraw_all();
    out.r->draw(walk(14));
    ASSERT_EQ(out.r->redrawn().size(), 1u);
    EXPECT_EQ(out.r->redrawn()[0].w * out.r->redrawn()[0].h, kOut * kOut);
    // The wall's colour: it covers the whole screen.
    eng::DrawList changed = walk(14);
    changed.items[0].color = kCoral;
    out.r->draw(changed);
    ASSERT_EQ(out.r->redrawn().size(), 1u);
    EXPECT_EQ(out.r->redrawn()[0].w * out.r->redrawn()[0].h, kOut * kOut);
}

}  // namespace
