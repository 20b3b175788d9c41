#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/util/codec.hpp"

namespace eng {

namespace {

// Clamping comes first, so a product above 1 saturates instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

SDL_Color to_sdl(Color c, Color filter) {
    return {byte(c.r * filter.r), byte(c.g * filter.g), byte(c.b * filter.b), byte(c.a * filter.a)};
}

// A NaN or endless number (a broken tween, a zero-size layout) would reach
// SDL as an undefined integer; such an item is passed over.
bool drawable(const DrawItem& d) {
    // One sum tests all the terms, since a NaN or infinity in any of them keeps the total from
    // being finite. The clip and font size count only for items that use them.
    const float sum = d.center.x + d.center.y + d.size.x + d.size.y + d.rotation;
    const float clip = d.clipped ? d.clip.x + d.clip.y + d.clip.w + d.clip.h : 0;
    const float font = d.kind == DrawItem::Kind::Glyph ? d.font_size : 0;
    return std::isfinite(sum) && std::isfinite(clip) && std::isfinite(font);
}

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// A changed frame is drawn again in at most this many rectangles: each one
// walks the whole list, so a few larger ones beat many small ones.
constexpr std::size_t kMostRects = 6;
constexpr int kNear = 8;  // rectangles this close are drawn as one

// Adds a changed rectangle, joining it with those it touches or nearly does.
void add_rect(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (SDL_RectEmpty(&r)) return;
    for (bool joined = true; joined;) {
        joined = false;
        const SDL_Rect grown{r.x - kNear, r.y - kNear, r.w + 2 * kNear, r.h + 2 * kNear};
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (!SDL_HasIntersection(&grown, &*it)) continue;
            SDL_UnionRect(&r, &*it, &r);
            rects.erase(it);
            joined = true;
            break;
        }
    }
    rects.push_back(r);
    if (rects.size() <= kMostRects) return;
    // Too many: join the two whose union adds the least.
    std::size_t best_i = 0, best_j = 1;
    long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            SDL_Rect u;
            SDL_UnionRect(&rects[i], &rects[j], &u);
            const long extra = area(u) - area(rects[i]) - area(rects[j]);
            if (best < 0 || extra < best) best = extra, best_i = i, best_j = j;
        }
    SDL_Rect u;
    SDL_UnionRect(&rects[best_i], &rects[best_j], &u);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_j));
    rects[best_i] = u;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, std::shared_ptr<FontSet> fonts, RasterOptions raster, Keep keep)
    : m_sdl(sdl), m_textures(sdl, std::move(fonts), std::move(raster)),
      m_backdrop_possible(keep == Keep::Backdrop && SDL_RenderTargetSupported(sdl)),
      m_keep_frame(keep == Keep::Output || (keep == Keep::Frame && SDL_RenderTargetSupported(sdl))),
      m_keep_output(keep == Keep::Output) {}

Renderer::~Renderer() {
    if (m_backdrop) SDL_DestroyTexture(m_backdrop);
    if (m_frame) SDL_DestroyTexture(m_frame);
}

Letterbox Renderer::draw(const DrawList& list) {
    m_textures.poll();
    const bool arrived = m_textures.take_arrived() > 0;
    m_textures.begin_frame();
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(m_sdl, &out_w, &out_h);
    m_box = Letterbox::fit(static_cast<float>(out_w), static_cast<float>(out_h), static_cast<float>(list.width),
                           static_cast<float>(list.height));
    m_filter = list.filter;
    m_screen = {static_cast<int>(std::lround(m_box.x)), static_cast<int>(std::lround(m_box.y)),
                static_cast<int>(std::lround(m_box.width())), static_cast<int>(std::lround(m_box.height()))};

    m_area = m_screen;
    if (m_keep_frame && draw_kept(list, out_w, out_h, arrived)) {
        if (!m_keep_output) {
            SDL_SetRenderTarget(m_sdl, nullptr);
            SDL_RenderSetClipRect(m_sdl, nullptr);
            SDL_RenderCopy(m_sdl, m_frame, nullptr, nullptr);
        }
    } else {
        m_redrawn.assign(1, SDL_Rect{0, 0, out_w, out_h});
        const std::size_t from = backdrop(list, out_w, out_h, arrived);
        if (from == 0) {
            draw_base(list, out_w, out_h);
        } else {
            SDL_RenderSetClipRect(m_sdl, nullptr);
            SDL_RenderCopy(m_sdl, m_backdrop, nullptr, nullptr);
        }
        draw_items(list, from, list.items.size());
    }
    m_prev.assign(list.items.begin(), list.items.end());
    m_prev_form = {list.width, list.height, out_w, out_h, list.clear_color, list.filter};
    SDL_RenderSetClipRect(m_sdl, nullptr);
    m_textures.end_frame();
    return m_box;
}

void Renderer::draw_base(const DrawList& list, int out_w, int out_h) {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    // One clear in the screen's colour, then black only where there are bars:
    // a second full-window fill costs as much as the whole frame's drawing.
    // The screen itself is opaque whatever the clear colour's alpha.
    set_screen_colour(list);
    SDL_RenderClear(m_sdl);
    SDL_Rect bars[4];
    int n_bars = 0;
    const int right = m_screen.x + m_screen.w, bottom = m_screen.y + m_screen.h;
    if (m_screen.x > 0) bars[n_bars++] = {0, 0, m_screen.x, out_h};
    if (right < out_w) bars[n_bars++] = {right, 0, out_w - right, out_h};
    if (m_screen.y > 0) bars[n_bars++] = {0, 0, out_w, m_screen.y};
    if (bottom < out_h) bars[n_bars++] = {0, bottom, out_w, out_h - bottom};
    if (n_bars > 0) {
        SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
        SDL_RenderFillRects(m_sdl, bars, n_bars);
    }
}

void Renderer::set_screen_colour(const DrawList& list) {
    const SDL_Color bg = to_sdl(list.clear_color.with_alpha(1), m_filter);
    SDL_SetRenderDrawColor(m_sdl, bg.r, bg.g, bg.b, 255);
}

void Renderer::draw_items(const DrawList& list, std::size_t from, std::size_t to, const std::vector<SDL_Rect>* bounds) {
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    m_clip = m_area;
    SDL_RenderSetClipRect(m_sdl, &m_clip);
    for (std::size_t i = from; i < to; ++i) {
        const DrawItem& item = list.items[i];
        if (bounds && !SDL_HasIntersection(&(*bounds)[i], &m_area)) continue;
        if (!drawable(item) || !set_clip(item)) continue;
        const SDL_Color c = to_sdl(item.color, m_filter);
        switch (item.kind) {
            case DrawItem::Kind::Picture: draw_picture(item, c); break;
            case DrawItem::Kind::Fill: draw_quad(item, c, c); break;
            case DrawItem::Kind::Gradient: draw_quad(item, c, to_sdl(item.color2, m_filter)); break;
            case DrawItem::Kind::Glyph: draw_glyph(item, c); break;
        }
    }
}

std::size_t Renderer::backdrop(const DrawList& list, int out_w, int out_h, bool arrived) {
    if (!m_backdrop_possible) return 0;
    // The items that start this list as they started the last one.
    const Form form{list.width, list.height, out_w, out_h, list.clear_color, list.filter};
    std::size_t same = 0;
    if (form == m_prev_form)
        while (same < list.items.size() && same < m_prev.size() && list.items[same] == m_prev[same]) ++same;
    // A picture that arrived may be one the backdrop lacks.
    if (arrived) m_backdrop_items = 0;
    if (m_backdrop_items > 0 && same >= m_backdrop_items) {
        // In use; after a while it grows to what has stayed the same since.
        m_least_same = std::min(m_least_same, same);
        if (++m_backdrop_uses < kBackdropRegrowFrames || m_least_same == m_backdrop_items) return m_backdrop_items;
        same = m_least_same;
    }
    m_backdrop_items = 0;
    if (same == 0) return 0;
    // Worth it only when the kept items cover at least the screen: below that,
    // the copy of the whole screen costs more than it saves.
    float area = 0;
    for (std::size_t i = 0; i < same; ++i) area += std::abs(list.items[i].size.x * list.items[i].size.y);
    if (area < static_cast<float>(list.width) * static_cast<float>(list.height)) return 0;

    if (!output_texture(m_backdrop, m_backdrop_w, m_backdrop_h, out_w, out_h) ||
        SDL_SetRenderTarget(m_sdl, m_backdrop) != 0) {
        m_backdrop_possible = false;
        return 0;
    }
    draw_base(list, out_w, out_h);
    draw_items(list, 0, same);
    SDL_SetRenderTarget(m_sdl, nullptr);
    m_backdrop_items = same;
    m_least_same = list.items.size();
    m_backdrop_uses = 0;
    return same;
}

SDL_Texture* Renderer::output_texture(SDL_Texture*& tex, int& tex_w, int& tex_h, int out_w, int out_h) {
    if (tex && (tex_w != out_w || tex_h != out_h)) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    if (!tex) {
        tex = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out_w, out_h);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        tex_w = out_w;
        tex_h = out_h;
    }
    return tex;
}

bool Renderer::draw_kept(const DrawList& list, int out_w, int out_h, bool arrived) {
    // A new texture holds nothing yet; an output that changed size shows in the form below.
    const bool had = m_keep_output || (m_frame && m_frame_w == out_w && m_frame_h == out_h);
    if (!m_keep_output &&
        (!output_texture(m_frame, m_frame_w, m_frame_h, out_w, out_h) || SDL_SetRenderTarget(m_sdl, m_frame) != 0)) {
        m_keep_frame = false;  // every frame is drawn whole from now on
        return false;
    }
    const std::size_t n = list.items.size(), pn = m_prev.size();
    m_bounds.resize(n);
    auto place = [&](std::size_t i) {
        m_bounds[i] = drawable(list.items[i]) ? bounds(list.items[i]) : SDL_Rect{};
    };

    const Form form{list.width, list.height, out_w, out_h, list.clear_color, list.filter};
    bool full = !m_frame_valid || !had || arrived || !(form == m_prev_form) || m_prev_bounds.size() != pn;
    const bool placed = !full;
    m_redrawn.clear();
    if (!full) {
        // Items before the first difference and after the last are the same
        // items in the same order; a pixel that only they cover is as it was,
        // and on the same output they land where they did.
        std::size_t head = 0, tail = 0;
        while (head < n && head < pn && list.items[head] == m_prev[head]) ++head;
        while (tail < n - head && tail < pn - head && list.items[n - 1 - tail] == m_prev[pn - 1 - tail]) ++tail;
        std::copy(m_prev_bounds.begin(), m_prev_bounds.begin() + static_cast<std::ptrdiff_t>(head), m_bounds.begin());
        std::copy(m_prev_bounds.end() - static_cast<std::ptrdiff_t>(tail), m_prev_bounds.end(),
                  m_bounds.end() - static_cast<std::ptrdiff_t>(tail));
        for (std::size_t i = head; i < n - tail; ++i) {
            place(i);
            add_rect(m_redrawn, m_bounds[i]);
        }
        for (std::size_t i = head; i < pn - tail; ++i) add_rect(m_redrawn, m_prev_bounds[i]);
        // When most of the screen changed, one pass over the list is cheaper.
        long changed = 0;
        for (const SDL_Rect& r : m_redrawn) changed += area(r);
        full = changed * 2 > area(m_screen);
    }
    if (full) {
        if (!placed)
            for (std::size_t i = 0; i < n; ++i) place(i);
        draw_base(list, out_w, out_h);
        draw_items(list, 0, n);
        m_redrawn.assign(1, SDL_Rect{0, 0, out_w, out_h});
    } else {
        for (const SDL_Rect& r : m_redrawn) {
            m_area = r;
            SDL_RenderSetClipRect(m_sdl, &m_area);
            SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
            set_screen_colour(list);
            SDL_RenderFillRect(m_sdl, &m_area);
            draw_items(list, 0, n, &m_bounds);
        }
        m_area = m_screen;
    }
    m_prev_bounds.swap(m_bounds);
    m_frame_valid = true;
    return true;
}

SDL_Rect Renderer::bounds(const DrawItem& item) {
    float hw = std::abs(item.size.x) * m_box.scale / 2, hh = std::abs(item.size.y) * m_box.scale / 2;
    if (item.kind == DrawItem::Kind::Glyph) {  // drawn at its raster's size, not its box's
        float w = 0, h = 0;
        if (!glyph_texture(item, w, h)) return {};
        hw = w / 2;
        hh = h / 2;
    }
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (float lx : {-hw, hw})
        for (float ly : {-hh, hh}) {
            const SDL_FPoint p = corner(item, lx, ly);
            x0 = first ? p.x : std::min(x0, p.x);
            y0 = first ? p.y : std::min(y0, p.y);
            x1 = first ? p.x : std::max(x1, p.x);
            y1 = first ? p.y : std::max(y1, p.y);
            first = false;
        }
    // A pixel of margin: filtering and whole-pixel snapping reach that far.
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    const SDL_Rect box{ix0, iy0, ix1 - ix0, iy1 - iy0};
    SDL_Rect within, out;
    if (!clip_of(item, m_screen, within) || !SDL_IntersectRect(&box, &within, &out)) return {};
    return out;
}

bool Renderer::clip_of(const DrawItem& item, const SDL_Rect& area, SDL_Rect& out) const {
    out = area;
    if (!item.clipped) return true;
    const Vec2 top_left = m_box.to_output({item.clip.x, item.clip.y + item.clip.h});
    const Vec2 bottom_right = m_box.to_output({item.clip.x + item.clip.w, item.clip.y});
    const int x0 = static_cast<int>(std::floor(top_left.x)), y0 = static_cast<int>(std::floor(top_left.y));
    const int x1 = static_cast<int>(std::ceil(bottom_right.x)), y1 = static_cast<int>(std::ceil(bottom_right.y));
    const SDL_Rect cut{x0, y0, x1 - x0, y1 - y0};
    return SDL_IntersectRect(&cut, &area, &out);
}

bool Renderer::set_clip(const DrawItem& item) {
    SDL_Rect want;
    if (!clip_of(item, m_area, want)) return false;
    if (!same(want, m_clip)) {
        m_clip = want;
        SDL_RenderSetClipRect(m_sdl, &m_clip);
    }
    return true;
}

SDL_FPoint Renderer::corner(const DrawItem& item, float lx, float ly) const {
    const Vec2 c = m_box.to_output(item.center);
    if (item.rotation == 0) return {c.x + lx, c.y + ly};
    // Counter-clockwise on screen, with Y pointing down.
    const float a = item.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    // At 90 degrees a point 10 to the right, (10, 0), lands at (0, -10), which is straight up.
    return {c.x + lx * cs + ly * sn, c.y - lx * sn + ly * cs};
}

void Renderer::draw_quad(const DrawItem& item, SDL_Color top, SDL_Color bottom) {
    const float hw = item.size.x * m_box.scale / 2, hh = item.size.y * m_box.scale / 2;
    // The corners run clockwise from the top left, and SDL blends the two colours between the
    // upper and lower pair. Both triangles share the diagonal from 0 to 2.
    const SDL_Vertex v[4] = {{corner(item, -hw, -hh), top, {0, 0}},
                             {corner(item, hw, -hh), top, {1, 0}},
                             {corner(item, hw, hh), bottom, {1, 1}},
                             {corner(item, -hw, hh), bottom, {0, 1}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_sdl, nullptr, v, 4, kIndices, 6);
}

void Renderer::draw_picture(const DrawItem& item, SDL_Color tint) {
    if (!item.picture) return;
    const Picture& pic = *item.picture;
    const bool sliced = item.slice[0] > 0 || item.slice[1] > 0 || item.slice[2] > 0 || item.slice[3] > 0;
    float scale = 0;
    if (sliced) {
        scale = item.slice_scale * m_box.scale;  // the borders are what must stay sharp
    } else if (pic.width > 0 && pic.height > 0) {
        scale = std::max(std::abs(item.size.x) / pic.width, std::abs(item.size.y) / pic.height) * m_box.scale;
    }
    const TextureCache::Texture* tex = m_textures.picture(pic, scale);
    if (!tex) return;
    SDL_SetTextureColorMod(tex->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex->texture, tint.a);
    // Blending an opaque picture at full alpha changes no pixel and costs a
    // read of everything below it. Rotated copies keep blending: their
    // corners outside the picture must stay see-through.
    const bool plain = tex->opaque && tint.a == 255 && (item.rotation == 0 || sliced);
    SDL_SetTextureBlendMode(tex->texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sliced) {
        draw_nine_slice(item, *tex, tint);
        return;
    }
    const float w = item.size.x * m_box.scale, h = item.size.y * m_box.scale;
    const Vec2 c = m_box.to_output(item.center);
    const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    const int flip = (item.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (item.flip_y ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(m_sdl, tex->texture, nullptr, &dst, -item.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::draw_nine_slice(const DrawItem& item, const TextureCache::Texture& tex, SDL_Color tint) {
    const float pw = item.picture->width > 0 ? item.picture->width : static_cast<float>(tex.w);
    const float ph = item.picture->height > 0 ? item.picture->height : static_cast<float>(tex.h);
    const float w = item.size.x * m_box.scale, h = item.size.y * m_box.scale;
    const float border = item.slice_scale * m_box.scale;
    // The slice order is left, bottom, right, top, in picture units.
    float left = item.slice[0] * border, bottom = item.slice[1] * border;
    float right = item.slice[2] * border, top = item.slice[3] * border;
    // Borders wider than the item shrink together, as the corners would meet.
    if (left + right > w && left + right > 0) {
        // With a width of 30 and borders of 20 and 40, k is 0.5 and they become 10 and 20, leaving
        // no middle.
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > h && top + bottom > 0) {
        const float k = h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float xs[4] = {-w / 2, -w / 2 + left, w / 2 - right, w / 2};
    float ys[4] = {-h / 2, -h / 2 + top, h / 2 - bottom, h / 2};
    // Texture positions use the unshrunk slices, so a squeezed border still shows its whole strip
    // of the picture.
    const float us[4] = {0, item.slice[0] / pw, 1 - item.slice[2] / pw, 1};
    const float vs[4] = {0, item.slice[3] / ph, 1 - item.slice[1] / ph, 1};
    // Only the positions are mirrored; the texture coordinates keep their order, which is what
    // flips the picture.
    if (item.flip_x)
        for (float& x : xs) x = -x;
    if (item.flip_y)
        for (float& y : ys) y = -y;
    SDL_Vertex v[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            SDL_FPoint p = corner(item, xs[c], ys[r]);
            // The software rasterizer leaves hairline gaps between the nine
            // pieces at fractional edges; whole pixels close them.
            if (item.rotation == 0) p = {std::round(p.x), std::round(p.y)};
            v[r * 4 + c] = {p, tint, {us[c], vs[r]}};
        }
    int indices[54];
    int n = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int i = r * 4 + c;
            // Point i + 4 lies one row below i, so each cell is split into two triangles. Nine
            // cells of six indices fill the 54 entries.
            for (int k : {i, i + 1, i + 5, i, i + 5, i + 4}) indices[n++] = k;
        }
    SDL_RenderGeometry(m_sdl, tex.texture, v, 16, indices, n);
}

const TextureCache::Texture* Renderer::glyph_texture(const DrawItem& item, float& w, float& h) {
    const auto cps = utf8_code_points(item.glyph);
    if (cps.empty() || item.font_size <= 0) return nullptr;
    const float want = item.font_size * m_box.scale;
    const int px = std::max(1, static_cast<int>(std::lround(want)));
    const TextureCache::Texture* tex = m_textures.glyph(cps[0], px, item.bold);
    if (!tex) return nullptr;
    // The raster size is whole pixels; stretch the last fraction so text
    // lines up with its layout at any scale.
    const float k = want / static_cast<float>(px);
    w = static_cast<float>(tex->w) * k;
    h = static_cast<float>(tex->h) * k;
    return tex;
}

void Renderer::draw_glyph(const DrawItem& item, SDL_Color tint) {
    float w = 0, h = 0;
    const TextureCache::Texture* tex = glyph_texture(item, w, h);
    if (!tex) return;
    SDL_SetTextureColorMod(tex->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex->texture, tint.a);
    const Vec2 c = m_box.to_output(item.center);
    const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    SDL_RenderCopyExF(m_sdl, tex->texture, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
}

}  // namespace eng
