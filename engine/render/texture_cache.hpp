#pragma once
// Textures of one SDL_Renderer: pictures and glyphs, made on first use and
// kept until the cache goes. SVG pictures are rasterised at the size they are
// drawn, rounded up to a step of a quarter octave, so they stay sharp while a
// tween scales them without being redrawn every frame. PNGs load once at
// their own size.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/resources.hpp"
#include "engine/render/font_set.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    static constexpr int kMaxTextureSize = 4096;

    TextureCache(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture with about `scale` texture pixels per picture pixel (at
    // least that many for SVGs). Null if it cannot be loaded (logged once).
    const Texture* picture(const Picture& picture, float scale);
    // A white glyph rasterised at `pixel_size`; null for blanks or without a font.
    const Texture* glyph(char32_t cp, int pixel_size, bool bold);
    FontSet& fonts() { return *m_fonts; }

    // The rounded-up step a raster scale falls in (exposed for tests).
    static int scale_step(float scale);
    static float step_scale(int step);

private:
    const Texture* remember(std::map<std::tuple<std::string, int>, Texture>::iterator slot, SDL_Surface* surface,
                            const std::string& error);

    SDL_Renderer* m_renderer;
    std::shared_ptr<FontSet> m_fonts;
    std::map<std::tuple<std::string, int>, Texture> m_pictures;  // (file, step)
    std::map<std::tuple<char32_t, int, bool>, Texture> m_glyphs;
};

}  // namespace eng
