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
    // What is kept drawn between frames, in a texture of the output's size:
    // Nothing (every frame drawn whole), the Backdrop (the items that begin
    // the list unchanged frame after frame, what lies behind everything that
    // moves, copied in one go), or the whole last Frame (only the places
    // where the list changed are drawn again, then it is copied out). With
    // Output the output itself keeps its pixels from one draw to the next
    // (a window that shows only the changed rectangles of its back buffer):
    // the changed places are drawn straight onto it, with nothing to copy.
    enum class Keep { Nothing, Backdrop, Frame, Output };

    // `sdl` stays the caller's and must outlive the renderer.
    Renderer(SDL_Renderer* sdl, std::shared_ptr<FontSet> fonts, RasterOptions raster = {}, Keep keep = Keep::Nothing);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the whole output and draws the list; returns where its screen went.
    Letterbox draw(const DrawList& list);
    SDL_Renderer* sdl() const { return m_sdl; }
    TextureCache& textures() { return m_textures; }
    // How many items the last draw took from the backdrop (0: none).
    std::size_t backdrop_items() const { return m_backdrop_items; }
    // Keep::Frame, Output: the next draw draws everything (the window lost what it showed).
    void redraw_all() { m_frame_valid = false; }
    // The output rectangles the last draw drew (with Keep::Frame or Output; else the whole output).
    const std::vector<SDL_Rect>& redrawn() const { return m_redrawn; }

private:
    struct Form {
        int w = 0, h = 0, out_w = 0, out_h = 0;
        Color clear, filter;
        bool operator==(const Form&) const = default;
    };
    void draw_base(const DrawList& list, int out_w, int out_h);
    // Keep::Frame, Output: brings the kept frame up to this list; false when it cannot be kept.
    bool draw_kept(const DrawList& list, int out_w, int out_h, bool arrived);
    // Where the item lands on the output (clip and screen included); empty if nowhere.
    SDL_Rect bounds(const DrawItem& item);
    // Target textures of the output's size, made again when it changes; null if impossible.
    SDL_Texture* output_texture(SDL_Texture*& tex, int& tex_w, int& tex_h, int out_w, int out_h);
    void set_screen_colour(const DrawList& list);
    // With `bounds` (one per item), only the items that reach the area drawn now.
    void draw_items(const DrawList& list, std::size_t from, std::size_t to,
                    const std::vector<SDL_Rect>* bounds = nullptr);
    // How many leading items the backdrop holds for this list, drawing it
    // afresh with the unchanged start when its items have changed.
    std::size_t backdrop(const DrawList& list, int out_w, int out_h, bool arrived);
    void draw_picture(const DrawItem& item, SDL_Color tint);
    void draw_nine_slice(const DrawItem& item, const TextureCache::Texture& tex, SDL_Color tint);
    void draw_quad(const DrawItem& item, SDL_Color top, SDL_Color bottom);
    void draw_glyph(const DrawItem& item, SDL_Color tint);
    // The glyph's texture and the size it is drawn at on the output; null if none.
    const TextureCache::Texture* glyph_texture(const DrawItem& item, float& w, float& h);
    // The item's clip within `area`; false if nothing is left.
    bool clip_of(const DrawItem& item, const SDL_Rect& area, SDL_Rect& out) const;
    // Cuts to the item's clip (within the area drawn now); false if nothing is left.
    bool set_clip(const DrawItem& item);
    // A point of the item's quad: local output pixels from its centre (Y down), rotated.
    SDL_FPoint corner(const DrawItem& item, float lx, float ly) const;

    SDL_Renderer* m_sdl;
    TextureCache m_textures;
    Letterbox m_box;
    Color m_filter;
    SDL_Rect m_screen{};  // the list's screen on the output
    SDL_Rect m_clip{};    // the clip set now
    SDL_Rect m_area{};    // what is being drawn now: the screen or one changed rectangle
    bool m_backdrop_possible;
    SDL_Texture* m_backdrop = nullptr;
    int m_backdrop_w = 0, m_backdrop_h = 0;
    static constexpr int kBackdropRegrowFrames = 60;
    std::size_t m_backdrop_items = 0;
    std::size_t m_least_same = 0;  // the shortest unchanged start while in use
    int m_backdrop_uses = 0;
    std::vector<DrawItem> m_prev;
    Form m_prev_form;
    bool m_keep_frame;
    bool m_keep_output;  // the kept frame is the output itself: no texture
    SDL_Texture* m_frame = nullptr;
    int m_frame_w = 0, m_frame_h = 0;
    bool m_frame_valid = false;
    std::vector<SDL_Rect> m_prev_bounds, m_bounds;  // per item of the last list and of this one
    std::vector<SDL_Rect> m_redrawn;
};

}  // namespace eng
