#pragma once
// Textures of one SDL_Renderer: pictures and glyphs, made on first use. SVG
// pictures are rasterised at the size they are drawn, rounded up to a step of
// a quarter octave, so they stay sharp while a tween scales them without
// being redrawn every frame. PNGs load once at their own size.
//
// With raster workers, an SVG not yet rasterised is handed to them and
// drawn once its pixels come back (poll()); meanwhile another size of the
// same picture stands in when there is one. With nothing to stand in, a
// raster already on disk is read at once (a little each frame), so a
// visitor's next pose never blinks out for a frame. A scene change lets go of what
// the first frame of the new scene does not draw.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/resources.hpp"
#include "engine/render/font_set.hpp"
#include "engine/render/raster_cache.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {



struct RasterOptions {
    std::filesystem::path cache_dir;  // rasters kept on disk here (empty: none)
    int workers = 0;                  // threads that rasterise (0: on the caller's thread)
};

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;  // every pixel opaque: may be drawn without blending
    };
    static constexpr int kMaxTextureSize = 4096;

    TextureCache(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts, RasterOptions raster = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture with about `scale` texture pixels per picture pixel (at
    // least that many for SVGs). Null if it cannot be loaded (logged once)
    // or is still being rasterised with nothing to stand in.
    const Texture* picture(const Picture& picture, float scale);
    // A white glyph rasterised at `pixel_size`; null for blanks or without a font.
    const Texture* glyph(char32_t cp, int pixel_size, bool bold);
    FontSet& fonts() { return *m_fonts; }

    // Turns the workers' finished rasters into textures; how many arrived.
    int poll();
    // How many arrived since the last call.
    int take_arrived() { return std::exchange(m_arrived, 0); }
    // Waits for every raster in flight and polls them in.
    void finish_pending();
    // Frame bookkeeping: what a frame asks for counts as used by it.
    void begin_frame();
    void end_frame();
    // After the next frame, what it did not use is released.
    void release_after_next_frame() { m_release_at = m_frame + 1; }
    // Pictures the last frame asked for and could not draw yet.
    int missing() const { return m_missing; }
    // Pictures and glyphs held (textures or in flight).
    std::size_t pictures_held() const { return m_pictures.size(); }
    std::size_t glyphs_held() const { return m_glyphs.size(); }

    // The rounded-up step a raster scale falls in (exposed for tests).
    static int scale_step(float scale);
    static float step_scale(int step);

private:
    using PictureKey = std::tuple<std::string, int>;  // (file, step)
    struct Slot {
        Texture tex;
        bool pending = false;
        std::uint64_t used = 0;  // the frame that last drew it
    };
    const Texture* remember(Slot& slot, const std::string& file, SDL_Surface* surface, const std::string& error);
    const Texture* stand_in(const std::string& file, int step);
    Texture upload(const Raster& raster);
    static constexpr int kUploadBudgetMs = 6;  // textures made per poll, after the first
    // Disk-cache reads a frame may make itself for pictures nothing stands in for.
    static constexpr int kCachedReadBudgetUs = 3000;

    SDL_Renderer* m_renderer;
    std::shared_ptr<FontSet> m_fonts;
    std::unique_ptr<RasterStore> m_store;
    std::unique_ptr<RasterWorkers> m_workers;
    std::map<PictureKey, Slot> m_pictures;
    std::unordered_map<std::uint64_t, PictureKey> m_in_flight;
    std::deque<RasterWorkers::Done> m_arrivals;  // finished, not yet textures
    std::uint64_t m_next_id = 1;
    std::map<std::tuple<char32_t, int, bool>, Slot> m_glyphs;
    std::uint64_t m_frame = 0, m_release_at = 0;
    int m_missing = 0;
    int m_arrived = 0;
    std::uint64_t m_cached_read_ticks = 0;  // spent this frame on disk-cache reads
};

}  // namespace eng
