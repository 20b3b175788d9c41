#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

Rect Text::own_rect() const {
    auto place = ui_place(object());
    return place ? place->rect : Rect{};
}

TextLayoutInput Text::input(float size, bool wrap) const {
    TextLayoutInput in;
    in.text = text();
    in.rich = rich_text();
    in.base = {size, color(), m_bold};
    in.line_spacing = m_line_spacing;
    in.wrap = wrap;
    in.rect = own_rect();
    in.alignment = m_alignment;
    return in;
}

float Text::effective_font_size() const {
    if (!m_best_fit) return m_font_size;
    if (!std::isfinite(m_min_size) || !std::isfinite(m_max_size)) return m_font_size;
    const Rect r = own_rect();
    const FontMetrics& metrics = engine().font_metrics();
    auto fits = [&](float s) {
        const TextLayout l = layout_text(input(s, m_wrap), metrics);
        return l.size.y <= r.h + 0.001f && l.size.x <= r.w + 0.001f;
    };
    // The whole sizes from floor(max) down while above min; a larger size
    // never fits where a smaller one does not, so halve the range rather
    // than lay a long text out at every size, every frame.
    const float top = std::floor(m_max_size);
    const int count = static_cast<int>(std::clamp(std::ceil(top - m_min_size), 0.0f, 1.0e6f));
    int lo = 0, hi = count;  // the first step down from top that fits lies in [lo, hi]
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(top - static_cast<float>(mid))) hi = mid;
        else lo = mid + 1;
    }
    return lo < count ? top - static_cast<float>(lo) : m_min_size;
}

float Text::preferred_width() const {
    return layout_text(input(effective_font_size(), false), engine().font_metrics()).size.x;
}

float Text::preferred_height() const {
    return layout_text(input(effective_font_size(), m_wrap), engine().font_metrics()).size.y;
}

TextLayout Text::layout() const { return layout_text(input(effective_font_size(), m_wrap), engine().font_metrics()); }

}  // namespace eng
