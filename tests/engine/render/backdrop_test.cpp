#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "render_fixture.hpp"

using namespace rendertest;

namespace {

constexpr eng::Color kTeal = eng::Color::rgb(0x3FA7A0), kCoral = eng::Color::rgb(0xF27A63);
constexpr eng::Color kInk = eng::Color::rgb(0x4A3B35);

// What lies behind the moving item is drawn once into a texture; the moving
// item never leaves a trace in it, and a change behind it is drawn at once.
TEST(Backdrop, KeepsTheSteadyStartAndRedrawsWhatMoves) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        eng::Renderer r(sdl, std::make_shared<eng::FontSet>(), {}, eng::Renderer::Keep::Backdrop);
        auto at = [&](int x, int y) {  // list coordinates, origin lower left
            return static_cast<const Uint32*>(out->pixels)[(63 - y) * (out->pitch / 4) + x] & 0xFFFFFF;
        };
        auto frame = [&](eng::Color wall, float x) {
            eng::DrawList l;
            l.width = l.height = 64;
            l.items.push_back(fill({0, 0, 64, 64}, wall));
            l.items.push_back(fill({x, 20, 8, 8}, kCoral));
            r.draw(l);
        };
        for (float x : {0.f, 10.f, 20.f}) frame(kTeal, x);
        EXPECT_EQ(r.backdrop_items(), 1u);
        frame(kTeal, 30);
        EXPECT_EQ(r.backdrop_items(), 1u);
        EXPECT_EQ(at(34, 24), 0xF27A63u);
        EXPECT_EQ(at(24, 24), 0x3FA7A0u);  // where it was a frame ago
        frame(kInk, 40);
        EXPECT_EQ(r.backdrop_items(), 0u);
        EXPECT_EQ(at(10, 10), 0x4A3B35u);
        EXPECT_EQ(at(44, 24), 0xF27A63u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(out);
}

}  // namespace
