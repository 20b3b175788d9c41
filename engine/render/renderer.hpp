#pragma once
// Draws a DrawList onto an SDL_Renderer: the list's screen is scaled to fit
// the output and centred (black bars around it), Y flipped (lists have the
// origin at the lower left), every colour multiplied by the list's filter.
// Pictures and glyphs are rasterised at the size they end up on the output,
// so a high-DPI or enlarged window stays sharp.
#include <SDL.h>

#include <memory>

#include "engine/core/draw.hpp"
#include "engine/render/font_set.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/texture_cache.hpp"

namespace eng {

class Renderer {
public:
    // `sdl` stays the caller's and must outlive the renderer.
    Renderer(SDL_Renderer* sdl, std::shared_ptr<FontSet> fonts, RasterOptions raster = {});

    // Clears the whole output and draws the list; returns where its screen went.
    Letterbox draw(const DrawList& list);
    SDL_Renderer* sdl() const { return m_sdl; }
    TextureCache& textures() { return m_textures; }

private:
    void draw_picture(const DrawItem& item, SDL_Color tint);
    void draw_nine_slice(const DrawItem& item, const TextureCache::Texture& tex, SDL_Color tint);
    void draw_quad(const DrawItem& item, SDL_Color top, SDL_Color bottom);
    void draw_glyph(const DrawItem& item, SDL_Color tint);
    // Cuts to the item's clip (within the screen); false if nothing is left.
    bool set_clip(const DrawItem& item);
    // A point of the item's quad: local output pixels from its centre (Y down), rotated.
    SDL_FPoint corner(const DrawItem& item, float lx, float ly) const;

    SDL_Renderer* m_sdl;
    TextureCache m_textures;
    Letterbox m_box;
    Color m_filter;
    SDL_Rect m_screen{};  // the list's screen on the output
    SDL_Rect m_clip{};    // the clip set now
};

}  // namespace eng
