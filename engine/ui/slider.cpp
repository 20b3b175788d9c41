/*
 * Holds a value within a range and shows it through the anchors of an optional fill and handle.
 * Touches, range changes and callers' values end in set_value, which limits the value, places both
 * rects and then signals, so listeners see the bar already updated.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

Slider::Slider() { set_touch_events(kTouchDown | kTouchDrag); }

void Slider::set_value(float v) {
    if (!std::isfinite(v)) return;  // a broken saved volume must not poison the bar
    if (v < m_min) v = m_min;
    if (v > m_max) v = m_max;
    if (whole_numbers) v = std::round(v);
    if (v == m_value) {
        // The rects are placed even for an unchanged value, because set_range may have changed the
        // fraction it stands for: 5 is half of 0 to 10 but a quarter of 0 to 20.
        place();
        return;
    }
    m_value = v;
    place();
    m_changed.emit(v);
}

void Slider::set_range(float min, float max) {
    // A maximum below the minimum collapses the range to the minimum. Listeners hear of a new
    // range only if it changes the value.
    m_min = min;
    m_max = max < min ? min : max;
    set_value(m_value);
}

float Slider::normalized_value() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0; }

RectTransform* Slider::fill_rect() const { return m_fill.get(); }
RectTransform* Slider::handle_rect() const { return m_handle.get(); }
void Slider::set_fill_rect(RectTransform* fill) {
    m_fill = fill;
    place();
}
void Slider::set_handle_rect(RectTransform* handle) {
    m_handle = handle;
    place();
}

void Slider::place() {
    const float t = normalized_value();
    if (RectTransform* f = m_fill.get()) {
        f->set_anchors({0, 0}, {t, 1});
        f->set_size_delta({0, 0});
        f->set_anchored_position({0, 0});
    }
    if (RectTransform* h = m_handle.get()) {
        // Both x anchors are t, so the handle's width comes from its own size delta, which is left
        // alone.
        h->set_anchors({t, 0}, {t, 1});
        h->set_anchored_position({0, 0});
    }
}

void Slider::value_from_screen(Vec2 screen) {
    if (auto at = ui_fraction(object(), screen)) set_normalized_value(at->x);
}

bool Slider::is_interactable() const { return interactable && CanvasGroup::state_of(object()).interactable; }

void Slider::on_touch_down(const TouchEvent& e) {
    if (is_interactable()) value_from_screen(e.position);
}
void Slider::on_touch_drag(const TouchEvent& e) {
    if (is_interactable()) value_from_screen(e.position);
}

}  // namespace eng
