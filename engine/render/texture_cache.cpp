#include "engine/render/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <thread>

#include "engine/render/raster_cache.hpp"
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

template <class Map>
void destroy_all(Map& map) {
    for (auto& [key, slot] : map)
        if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    map.clear();
}

// Drops what frame `frame` did not draw, keeping what is still in flight.
template <class Map>
void drop_unused(Map& map, std::uint64_t frame) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.used >= frame || it->second.pending) {
            ++it;
            continue;
        }
        if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
        it = map.erase(it);
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts, RasterOptions raster)
    : m_renderer(renderer), m_fonts(std::move(fonts)), m_store(std::make_unique<RasterStore>(raster.cache_dir)) {
    if (raster.workers > 0) m_workers = std::make_unique<RasterWorkers>(*m_store, raster.workers);
}

TextureCache::~TextureCache() {
    m_workers.reset();
    destroy_all(m_pictures);
    destroy_all(m_glyphs);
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

const TextureCache::Texture* TextureCache::remember(Slot& slot, const std::string& file, SDL_Surface* surface,
                                                    const std::string& error) {
    if (!surface) {
        log_warning("Picture could not be loaded: " + file + " (" + error + ")");
        return nullptr;
    }
    slot.tex.texture = make_texture(m_renderer, surface);
    slot.tex.w = surface->w;
    slot.tex.h = surface->h;
    SDL_FreeSurface(surface);
    return slot.tex.texture ? &slot.tex : nullptr;
}

const TextureCache::Texture* TextureCache::stand_in(const std::string& file, int step) {
    // The nearest size of the same picture already made.
    const Texture* best = nullptr;
    int best_gap = INT_MAX;
    for (auto it = m_pictures.lower_bound({file, INT_MIN}); it != m_pictures.end() && std::get<0>(it->first) == file;
         ++it) {
        const int gap = std::abs(std::get<1>(it->first) - step);
        if (it->second.tex.texture && gap < best_gap) best = &it->second.tex, best_gap = gap;
    }
    return best;
}

const TextureCache::Texture* TextureCache::picture(const Picture& pic, float scale) {
    const std::string file = pic.file.string();
    const bool svg = pic.file.extension() == ".svg" && pic.width > 0;
    int step = 0;
    int width = 0, height = 0;
    if (svg) {
        // Never past the largest texture, whatever the scale asks.
        const float most = kMaxTextureSize / std::max(pic.width, pic.height);
        step = std::min(scale_step(scale), scale_step(most) - 1);
        width = std::max(1, static_cast<int>(std::lround(pic.width * step_scale(step))));
        height = std::max(1, static_cast<int>(std::lround(pic.height * step_scale(step))));
    }
    PictureKey key{file, step};
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) {
        Slot& slot = it->second;
        slot.used = m_frame;
        if (!slot.pending) return slot.tex.texture ? &slot.tex : nullptr;
        const Texture* other = stand_in(file, step);
        if (!other) ++m_missing;
        return other;
    }
    Slot& slot = m_pictures.emplace(key, Slot{}).first->second;  // a failed load is not retried
    slot.used = m_frame;
    if (!svg) {
        SDL_Surface* s = IMG_Load(file.c_str());
        return remember(slot, file, s, s ? "" : IMG_GetError());
    }
    if (m_workers) {
        const Texture* other = stand_in(file, step);
        if (!other) {
            const Uint64 freq = SDL_GetPerformanceFrequency();
            if (m_cached_read_ticks < freq * kCachedReadBudgetUs / 1000000) {
                const Uint64 t0 = SDL_GetPerformanceCounter();
                Raster raster;
                const bool hit = m_store->cached(pic.file, width, height, raster);
                if (hit) slot.tex = upload(raster);
                m_cached_read_ticks += SDL_GetPerformanceCounter() - t0;
                if (hit && slot.tex.texture) return &slot.tex;
            }
        }
        slot.pending = true;
        const std::uint64_t id = m_next_id++;
        m_in_flight.emplace(id, key);
        m_workers->submit(id, pic.file, width, height);
        if (!other) ++m_missing;
        return other;
    }
    Raster raster;
    std::string error;
    if (!m_store->produce(pic.file, width, height, raster, error)) return remember(slot, file, nullptr, error);
    slot.tex = upload(raster);
    if (!slot.tex.texture) log_warning("Picture could not be loaded: " + file + " (" + SDL_GetError() + ")");
    return slot.tex.texture ? &slot.tex : nullptr;
}

int TextureCache::poll() {
    if (!m_workers) return 0;
    for (RasterWorkers::Done& done : m_workers->take_done()) m_arrivals.push_back(std::move(done));
    // Making textures is the main thread's share of a raster; a scene with
    // many new pictures spreads it over a few frames (its curtain is up).
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 budget = freq * kUploadBudgetMs / 1000;
    int arrived = 0;
    while (!m_arrivals.empty() && (arrived == 0 || SDL_GetPerformanceCounter() - start < budget)) {
        RasterWorkers::Done done = std::move(m_arrivals.front());
        m_arrivals.pop_front();
        auto key = m_in_flight.find(done.id);
        if (key == m_in_flight.end()) continue;
        auto it = m_pictures.find(key->second);
        const std::string file = std::get<0>(key->second);
        m_in_flight.erase(key);
        if (it == m_pictures.end()) continue;
        Slot& slot = it->second;
        slot.pending = false;
        ++arrived;
        if (!done.ok) {
            remember(slot, file, nullptr, done.error);
            continue;
        }
        slot.tex = upload(done.raster);
        if (!slot.tex.texture) log_warning("Picture could not be loaded: " + file + " (" + SDL_GetError() + ")");
    }
    m_arrived += arrived;
    return arrived;
}

TextureCache::Texture TextureCache::upload(const Raster& raster) {
    Texture t;
    t.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, raster.width,
                                  raster.height);
    if (!t.texture) return t;
    SDL_UpdateTexture(t.texture, nullptr, raster.pixels.data(), raster.width * 4);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.w = raster.width;
    t.h = raster.height;
    t.opaque = raster.opaque;
    return t;
}

void TextureCache::finish_pending() {
    while (m_workers && !m_in_flight.empty()) {
        if (poll() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TextureCache::begin_frame() {
    ++m_frame;
    m_missing = 0;
    m_cached_read_ticks = 0;
}

void TextureCache::end_frame() {
    if (m_release_at == 0 || m_frame < m_release_at) return;
    drop_unused(m_pictures, m_frame);
    drop_unused(m_glyphs, m_frame);
    m_release_at = 0;
}

const TextureCache::Texture* TextureCache::glyph(char32_t cp, int pixel_size, bool bold) {
    if (is_blank(cp)) return nullptr;
    pixel_size = std::clamp(pixel_size, 1, FontSet::kMaxPixelSize);
    auto key = std::make_tuple(cp, pixel_size, bold);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) {
        it->second.used = m_frame;
        return it->second.tex.texture ? &it->second.tex : nullptr;
    }
    Slot& slot = m_glyphs.emplace(key, Slot{}).first->second;
    slot.used = m_frame;
    TTF_Font* face = m_fonts->face(pixel_size, bold);
    if (!face) return nullptr;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    slot.tex = {make_texture(m_renderer, s), s->w, s->h};
    SDL_FreeSurface(s);
    return slot.tex.texture ? &slot.tex : nullptr;
}

}  // namespace eng
