#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

// Under no canvas the rect is empty, and its zero width turns wrapping off in layout_text.
Rect Text::own_rect() const {
    auto place = ui_place(object());
    return place ? place->rect : Rect{};
}

TextLayoutInput Text::input(float size, bool wrap) const { return input(size, wrap, own_rect()); }

TextLayoutInput Text::input(float size, bool wrap, const Rect& rect) const {
    TextLayoutInput in;
    if (m_rich_size_within_rect) in.max_rich_size = std::max(1.0f, rect.h);
    in.text = text();
    in.rich = rich_text();
    in.base = {size, color(), m_bold};
    in.line_spacing = m_line_spacing;
    in.wrap = wrap;
    in.rect = rect;
    in.alignment = m_alignment;
    in.hang_closing = m_hang_closing;
    return in;
}

void Text::refresh_cache() const {
    Cache& c = m_cache;
    const Rect rect = own_rect();
    const FontMetrics* metrics = &engine().font_metrics();
    const std::uint64_t generation = engine().font_metrics_generation();
    if (c.valid && c.text == text() && c.rich == rich_text() && c.font_size == m_font_size &&
        c.line_spacing == m_line_spacing && c.min_size == m_min_size && c.max_size == m_max_size && c.bold == m_bold &&
        c.wrap == m_wrap && c.hang_closing == m_hang_closing && c.best_fit == m_best_fit && c.color == color() && c.rect == rect &&
        c.alignment == m_alignment && c.metrics == metrics && c.metrics_generation == generation)
        return;
    c.valid = true;
    c.text = text();
    c.rich = rich_text();
    c.font_size = m_font_size;
    c.line_spacing = m_line_spacing;
    c.min_size = m_min_size;
    c.max_size = m_max_size;
    c.bold = m_bold;
    c.wrap = m_wrap;
    c.hang_closing = m_hang_closing;
    c.best_fit = m_best_fit;
    c.color = color();
    c.rect = rect;
    c.alignment = m_alignment;
    c.metrics = metrics;
    c.metrics_generation = generation;
    c.has_size = c.has_layout = c.has_width = false;
}

float Text::effective_font_size() const {
    refresh_cache();
    if (!m_cache.has_size) {
        m_cache.size = fit_size(m_cache.rect);
        m_cache.has_size = true;
    }
    return m_cache.size;
}

float Text::fit_size(const Rect& r) const {
    if (!m_best_fit) return m_font_size;
    // An infinite or NaN bound gives no countable range of sizes, so best fit is skipped.
    if (!std::isfinite(m_min_size) || !std::isfinite(m_max_size)) return m_font_size;
    const FontMetrics& metrics = engine().font_metrics();
    // Lays out directly, since cached_layout asks for the effective size and would call back into
    // here.
    auto fits = [&](float s) {
        const TextLayout l = layout_text(input(s, m_wrap, r), metrics);
        return l.size.y <= r.h + 0.001f && l.size.x <= r.w + 0.001f;
    };
    // The whole sizes from floor(max) down while above min; a larger size
    // never fits where a smaller one does not, so halve the range rather
    // than lay a long text out at every size, every frame.
    const float top = std::floor(m_max_size);
    // Step k stands for size top - k. With bounds 10 and 40 there are 30 steps, 40 down to 11; the
    // minimum is left out as the fallback. The clamp keeps the cast to int in range, and a minimum
    // above the maximum gives no steps.
    const int count = static_cast<int>(std::clamp(std::ceil(top - m_min_size), 0.0f, 1.0e6f));
    int lo = 0, hi = count;  // the first step down from top that fits lies in [lo, hi]
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(top - static_cast<float>(mid))) hi = mid;
        else lo = mid + 1;
    }
    // Reaching count means no step fitted, so the minimum is used even if the text overflows at
    // it.
    return lo < count ? top - static_cast<float>(lo) : m_min_size;
}

float Text::preferred_width() const {
    const float size = effective_font_size();
    if (!m_cache.has_width) {
        m_cache.width = layout_text(input(size, false, m_cache.rect), engine().font_metrics()).size.x;
        m_cache.has_width = true;
    }
    return m_cache.width;
}

float Text::preferred_height() const { return cached_layout().size.y; }

const TextLayout& Text::cached_layout() const {
    const float size = effective_font_size();
    if (!m_cache.has_layout) {
        m_cache.layout = layout_text(input(size, m_wrap, m_cache.rect), engine().font_metrics());
        m_cache.has_layout = true;
    }
    return m_cache.layout;
}

TextLayout Text::layout() const { return cached_layout(); }

}  // namespace eng
