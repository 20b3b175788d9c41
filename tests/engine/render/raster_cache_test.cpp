#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/raster_cache.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"
#include "render_fixture.hpp"

using namespace rendertest;

namespace {

void write_svg(const std::filesystem::path& file, const char* fill) {
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'>"
                        << "<rect width='8' height='4' fill='" << fill << "'/></svg>";
}

class RasterCache : public test_support::GameTest {
protected:
    RasterCache() : GameTest("render") {}
    void SetUp() override {
        m_svg = m_dir / "square.svg";
        write_svg(m_svg, "#ff0000");
    }
    // One start of the game: a store of its own on the same folder.
    bool from_cache(int w, int h, std::uint32_t* first_pixel = nullptr) {
        eng::RasterStore store(m_dir / "cache");
        eng::Raster r;
        std::string error;
        bool cached = false;
        EXPECT_TRUE(store.produce(m_svg, w, h, r, error, &cached)) << error;
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.pixels.size(), static_cast<std::size_t>(w * h));
        if (first_pixel && !r.pixels.empty()) *first_pixel = r.pixels[0];
        return cached;
    }
    std::filesystem::path m_svg;
};

// A second start reads the raster back; another size or an edited picture
// is rasterised afresh, never served from a stale file.
TEST_F(RasterCache, ReusedAcrossStartsUntilThePictureOrSizeChanges) {
    std::uint32_t px = 0;
    EXPECT_FALSE(from_cache(16, 8, &px));
    EXPECT_EQ(px, 0xFFFF0000u);
    EXPECT_TRUE(from_cache(16, 8, &px));
    EXPECT_EQ(px, 0xFFFF0000u);
    EXPECT_FALSE(from_cache(32, 16));
    write_svg(m_svg, "#0000ff");
    EXPECT_FALSE(from_cache(16, 8, &px));
    EXPECT_EQ(px, 0xFF0000FFu);
    EXPECT_TRUE(from_cache(16, 8, &px));
    EXPECT_EQ(px, 0xFF0000FFu);

    // A file cut short (the game killed while writing) is made again.
    for (auto& f : std::filesystem::directory_iterator(m_dir / "cache")) std::filesystem::resize_file(f.path(), 20);
    EXPECT_FALSE(from_cache(16, 8, &px));
    EXPECT_EQ(px, 0xFF0000FFu);
}

class TextureCacheTest : public test_support::GameTest {
protected:
    TextureCacheTest() : GameTest("render") {}
    void SetUp() override {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        for (const char* name : {"a", "b"}) {
            write_svg(m_dir / (std::string(name) + ".svg"), "#336699");
            m_pics.push_back(picture_file(m_dir / (std::string(name) + ".svg"), 8, 4));
        }
    }
    void TearDown() override {
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::vector<eng::PictureRef> m_pics;
};

// What the first frame after a scene change does not draw is let go; what it
// draws stays.
TEST_F(TextureCacheTest, SceneChangeDropsTheLeftScenesTextures) {
    eng::TextureCache cache(m_sdl, std::make_shared<eng::FontSet>());
    cache.begin_frame();
    ASSERT_NE(cache.picture(*m_pics[0], 1), nullptr);
    ASSERT_NE(cache.picture(*m_pics[1], 1), nullptr);
    cache.end_frame();
    cache.release_after_next_frame();
    cache.begin_frame();
    ASSERT_NE(cache.picture(*m_pics[1], 1), nullptr);
    cache.end_frame();
    EXPECT_EQ(cache.pictures_held(), 1u);
    // Later frames keep what they add.
    cache.begin_frame();
    ASSERT_NE(cache.picture(*m_pics[0], 1), nullptr);
    cache.end_frame();
    EXPECT_EQ(cache.pictures_held(), 2u);
}

// With workers a new picture is missing for a frame or so, then arrives
// through the poll; a size not made yet borrows one that is.
TEST_F(TextureCacheTest, WorkersDeliverThroughThePoll) {
    eng::TextureCache cache(m_sdl, std::make_shared<eng::FontSet>(), {m_dir / "cache", 2});
    cache.begin_frame();
    EXPECT_EQ(cache.picture(*m_pics[0], 1), nullptr);
    EXPECT_EQ(cache.missing(), 1);
    cache.finish_pending();
    cache.begin_frame();
    const auto* tex = cache.picture(*m_pics[0], 1);
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(tex->opaque);
    EXPECT_EQ(cache.missing(), 0);
    EXPECT_EQ(cache.picture(*m_pics[0], 4), tex);  // stands in while 4x is made
    EXPECT_EQ(cache.missing(), 0);
    cache.finish_pending();
    EXPECT_EQ(cache.picture(*m_pics[0], 4)->w, 32);
}

// On a later start a picture already on disk is drawn in the very frame that
// first asks for it (a visitor's next pose does not blink out); one not on
// disk still goes to the workers.
TEST_F(TextureCacheTest, ARasterOnDiskIsDrawnTheFrameItIsFirstAskedFor) {
    {
        eng::TextureCache first(m_sdl, std::make_shared<eng::FontSet>(), {m_dir / "cache", 2});
        first.begin_frame();
        first.picture(*m_pics[0], 1);
        first.finish_pending();
    }
    write_svg(m_dir / "b.svg", "#996633");  // the same bytes as a.svg would share its raster
    eng::TextureCache cache(m_sdl, std::make_shared<eng::FontSet>(), {m_dir / "cache", 2});
    cache.begin_frame();
    const auto* tex = cache.picture(*m_pics[0], 1);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->w, 8);
    EXPECT_EQ(cache.picture(*m_pics[1], 1), nullptr);
    EXPECT_EQ(cache.missing(), 1);
    cache.finish_pending();
    EXPECT_NE(cache.picture(*m_pics[1], 1), nullptr);
}

}  // namespace
