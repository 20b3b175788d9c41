#pragma once
// Draws a DrawList onto an SDL_Renderer: the list's screen is scaled to fit
// the output and centred (black bars around it), Y flipped (lists have the
// origin at the lower left), every colour multiplied by the list's filter.
// Pictures and glyphs are rasterised at the size they end up on the output,
// so a high-DPI or enlarged window stays sharp.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/draw.hpp"
#include "engine/render/font_set.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/texture_cache.hpp"

namespace eng {

class Renderer {
public:
    // `sdl` stays the caller's and must outlive the renderer.
    // With `backdrop`, the items that begin the list unchanged frame after
    // frame (what lies behind everything that moves) are kept drawn in a
    // texture of the output's size and copied in one go.
    Renderer(SDL_Renderer* sdl, std::shared_ptr<FontSet> fonts, RasterOptions raster = {}, bool backdrop = false);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the whole output and draws the list; returns where its screen went.
    Letterbox draw(const DrawList& list);
    SDL_Renderer* sdl() const { return m_sdl; }
    TextureCache& textures() { return m_textures; }
    // How many items the last draw took from the backdrop (0: none).
    std::size_t backdrop_items() const { return m_backdrop_items; }

private:
    struct Form {
        int w = 0, h = 0, out_w = 0, out_h = 0;
        Color clear, filter;
        bool operator==(const Form&) const = default;
    };
    void draw_base(const DrawList& list, int out_w, int out_h);
    void draw_items(const DrawList& list, std::size_t from, std::size_t to);
    // How many leading items the backdrop holds for this list, drawing it
    // afresh with the unchanged start when its items have changed.
    std::size_t backdrop(const DrawList& list, int out_w, int out_h, bool arrived);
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
    bool m_backdrop_possible;
    SDL_Texture* m_backdrop = nullptr;
    int m_backdrop_w = 0, m_backdrop_h = 0;
    static constexpr int kBackdropRegrowFrames = 60;
    std::size_t m_backdrop_items = 0;
    std::size_t m_least_same = 0;  // the shortest unchanged start while in use
    int m_backdrop_uses = 0;
    std::vector<DrawItem> m_prev;
    Form m_prev_form;
};

}  // namespace eng
