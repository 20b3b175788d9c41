/*
 * Works out a UI rect from anchors, pivot and size delta against the parent's rect. The parent's
 * rect is asked from ui_place on each call and not stored, so results follow later layout changes.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/ui/ui_layout.hpp"

namespace eng {

namespace {
// The parent's rect in the parent's local space (empty at a root or canvas).
Rect parent_rect(const Object& o) {
    if (!o.parent()) return {};
    auto place = ui_place(*o.parent());
    return place ? place->rect : Rect{};
}
}  // namespace

void RectTransform::set_anchored_position(Vec2 p) {
    const Vec3 lp = object().local_position();
    object().set_local_position({p.x, p.y, lp.z});
}

// With a parent 200 wide, anchors 0 to 0.5, size delta 20 and pivot 0.5, w is 120 and x is -60.
Rect RectTransform::rect_in(const Rect& parent) const {
    const float w = parent.w * (m_anchor_max.x - m_anchor_min.x) + m_size_delta.x;
    const float h = parent.h * (m_anchor_max.y - m_anchor_min.y) + m_size_delta.y;
    return {-w * m_pivot.x, -h * m_pivot.y, w, h};
}

Vec2 RectTransform::pivot_in(const Rect& parent) const {
    const Vec2 ref{parent.x + parent.w * lerp(m_anchor_min.x, m_anchor_max.x, m_pivot.x),
                   parent.y + parent.h * lerp(m_anchor_min.y, m_anchor_max.y, m_pivot.y)};
    return ref + anchored_position();
}

Rect RectTransform::rect() const { return rect_in(parent_rect(object())); }

// Solves rect_in for the size delta: width 150 in a parent 200 wide with anchors 0 to 1 gives -50.
void RectTransform::set_size(Vec2 size) {
    const Rect parent = parent_rect(object());
    m_size_delta = {size.x - parent.w * (m_anchor_max.x - m_anchor_min.x),
                    size.y - parent.h * (m_anchor_max.y - m_anchor_min.y)};
}

Rect RectTransform::screen_rect() const {
    auto r = ui_screen_rect(object());
    return r ? *r : Rect{};
}

// The local position is left alone, so an earlier offset still shifts the stretched rect.
void RectTransform::stretch() {
    m_anchor_min = {0, 0};
    m_anchor_max = {1, 1};
    m_size_delta = {0, 0};
}

}  // namespace eng
