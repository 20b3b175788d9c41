#include "engine/ui/text.hpp"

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
    const Rect r = own_rect();
    const FontMetrics& metrics = engine().font_metrics();
    for (float s = std::floor(m_max_size); s > m_min_size; s -= 1) {
        const TextLayout l = layout_text(input(s, m_wrap), metrics);
        if (l.size.y <= r.h + 0.001f && l.size.x <= r.w + 0.001f) return s;
    }
    return m_min_size;
}

float Text::preferred_width() const {
    return layout_text(input(effective_font_size(), false), engine().font_metrics()).size.x;
}

float Text::preferred_height() const {
    return layout_text(input(effective_font_size(), m_wrap), engine().font_metrics()).size.y;
}

TextLayout Text::layout() const { return layout_text(input(effective_font_size(), m_wrap), engine().font_metrics()); }

}  // namespace eng
