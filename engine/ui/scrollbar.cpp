/*
 * Keeps a value and a handle size, both 0 to 1, and shows them through the handle's anchors. A
 * touch becomes a fraction of the sliding area, then a value, which set_value passes to the owning
 * scroll view and to listeners. The scroll view writes back through set_value_silently, which does
 * neither.
 */
#include "engine/ui/scrollbar.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

Scrollbar::Scrollbar() { set_touch_events(kTouchDown | kTouchDrag); }

RectTransform* Scrollbar::handle() const { return m_handle.get(); }

void Scrollbar::set_handle(RectTransform* handle) {
    m_handle = handle;
    place_handle();
}

void Scrollbar::set_value(float v) {
    v = clamp01(v);
    if (v == m_value) return;
    set_value_silently(v);
    // The owner moves first, so listeners find the content already in its new place.
    if (ScrollRect* owner = m_owner.get()) owner->scrollbar_moved(this, v);
    m_changed.emit(v);
}

void Scrollbar::set_value_silently(float v) {
    m_value = clamp01(v);
    place_handle();
}

void Scrollbar::set_size(float s) {
    m_size = clamp01(s);
    place_handle();
}

void Scrollbar::place_handle() {
    RectTransform* h = m_handle.get();
    if (!h) return;
    // Value 0.5 with size 0.2 spans 0.4 to 0.6; value 1 spans 0.8 to 1, so the handle stays inside
    // the area.
    const float lo = m_value * (1 - m_size), hi = lo + m_size;
    if (direction == Direction::BottomToTop) h->set_anchors({0, lo}, {1, hi});
    else h->set_anchors({lo, 0}, {hi, 1});
    h->set_size_delta({0, 0});
    h->set_anchored_position({0, 0});
}

void Scrollbar::value_from_screen(Vec2 screen) {
    // Along the handle's parent (the sliding area), handle centred on the finger.
    const Object& area = m_handle ? (m_handle->object().parent() ? *m_handle->object().parent() : object()) : object();
    auto at = ui_fraction(area, screen);
    if (!at) return;
    const float along = direction == Direction::BottomToTop ? at->y : at->x;
    const float span = 1 - m_size;
    // A touch at 0.5 with size 0.2 gives 0.4 / 0.8 = 0.5. Touches near the ends fall outside 0 to
    // 1 and are clamped by set_value; a handle filling the bar gives 0.
    set_value(span > 0 ? (along - m_size / 2) / span : 0);
}

bool Scrollbar::is_interactable() const { return interactable && CanvasGroup::state_of(object()).interactable; }

void Scrollbar::on_touch_down(const TouchEvent& e) {
    if (is_interactable()) value_from_screen(e.position);
}
void Scrollbar::on_touch_drag(const TouchEvent& e) {
    if (is_interactable()) value_from_screen(e.position);
}

}  // namespace eng
