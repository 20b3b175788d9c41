/*
 * Maps each picture or glyph request to a key and keeps one texture per key. An empty entry is
 * inserted before loading and filled on success, so a failure stays behind as a null texture and
 * later calls answer null without trying again. The returned pointers lead into map nodes that are
 * not erased, so they hold until the cache is destroyed. The renderer must outlive the cache,
 * whose destructor destroys the textures.
 */
#include "engine/render/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/svg_raster.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace {

SDL_Texture* make_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Control characters and the various spaces draw nothing, so glyph() answers null for them without
// taking a slot.
bool is_blank(char32_t cp) { return cp <= 0x20 || cp == 0x3000 || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200B); }

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts)
    : m_renderer(renderer), m_fonts(std::move(fonts)) {}

TextureCache::~TextureCache() {
    for (auto& [key, t] : m_pictures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : m_glyphs)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

int TextureCache::scale_step(float scale) {
    // Written as a negation so that NaN is caught along with zero and negative scales. Step -64
    // stands for a scale of 2^-16.
    if (!(scale > 0)) return -64;
    // Four steps make one doubling: scale 1 is step 0, 1.1 rounds up to step 1 (about 1.19) and 2
    // is step 4. The small subtraction keeps float noise from pushing an exact step up to the next
    // one.
    return static_cast<int>(std::ceil(std::log2(scale) * 4.0f - 1e-4f));
}

float TextureCache::step_scale(int step) { return std::exp2(static_cast<float>(step) / 4.0f); }

// Takes over `surface` and frees it once the texture and size are stored. `slot` must already be
// in m_pictures.
const TextureCache::Texture* TextureCache::remember(std::map<std::tuple<std::string, int>, Texture>::iterator slot,
                                                    SDL_Surface* surface, const std::string& error) {
    if (!surface) {
        log_warning("Picture could not be loaded: " + std::get<0>(slot->first) + " (" + error + ")");
        return nullptr;
    }
    slot->second = {make_texture(m_renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    return slot->second.texture ? &slot->second : nullptr;
}

const TextureCache::Texture* TextureCache::picture(const Picture& pic, float scale) {
    const std::string file = pic.file.string();
    // An SVG without a positive width goes the way of the other formats, through IMG_Load at step
    // 0.
    const bool svg = pic.file.extension() == ".svg" && pic.width > 0;
    int step = 0;
    int width = 0, height = 0;
    if (svg) {
        // Never past the largest texture, whatever the scale asks.
        const float most = kMaxTextureSize / std::max(pic.width, pic.height);
        // scale_step rounds up and could pass the limit, so the cap is one step lower. For a
        // longest side of 1024 the limit is scale 4, step 8; the cap is step 7, about 3444 pixels.
        step = std::min(scale_step(scale), scale_step(most) - 1);
        // Tiny scales can round to zero, a size rasterise_svg refuses.
        width = std::max(1, static_cast<int>(std::lround(pic.width * step_scale(step))));
        height = std::max(1, static_cast<int>(std::lround(pic.height * step_scale(step))));
    }
    auto key = std::make_tuple(file, step);
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) return it->second.texture ? &it->second : nullptr;
    it = m_pictures.emplace(key, Texture{}).first;  // a failed load is not retried
    if (!svg) {
        SDL_Surface* s = IMG_Load(file.c_str());
        return remember(it, s, s ? "" : IMG_GetError());
    }
    std::string error;
    SDL_Surface* s = rasterise_svg(pic.file, width, height, error);
    return remember(it, s, error);
}

const TextureCache::Texture* TextureCache::glyph(char32_t cp, int pixel_size, bool bold) {
    if (is_blank(cp)) return nullptr;
    // Clamped before the key is built, so all sizes beyond a limit share one entry.
    pixel_size = std::clamp(pixel_size, 1, FontSet::kMaxPixelSize);
    auto key = std::make_tuple(cp, pixel_size, bold);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second.texture ? &it->second : nullptr;
    it = m_glyphs.emplace(key, Texture{}).first;
    TTF_Font* face = m_fonts->face(pixel_size, bold);
    if (!face) return nullptr;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    it->second = {make_texture(m_renderer, s), s->w, s->h};
    SDL_FreeSurface(s);
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace eng
