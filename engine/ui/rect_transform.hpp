#pragma once
// A UI rectangle laid out against its parent's rectangle.
//
// Anchors (0..1 of the parent's rect) give a reference point or a stretched
// area; the rect's size is the anchored area plus `size_delta`; `pivot` (0..1
// of the own rect) is the point the object's transform sits at.
// For an object with a RectTransform, its local position (x, y) IS its
// anchored position: the pivot's offset from the anchor reference point (the
// point of the parent's rect at lerp(anchor_min, anchor_max, pivot)). So an
// element anchored to the top of the canvas stays there on any screen shape,
// and moves and tweens of the local position move UI elements as expected.
// Local scale and rotation z apply around the pivot.
//
// An object under a canvas without a RectTransform has its parent's rect,
// shifted by its local position.
#include "engine/core/object.hpp"
#include "engine/ui/ui_math.hpp"

namespace eng {

class RectTransform : public Component {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kRectTransform;
    Vec2 anchor_min() const { return m_anchor_min; }
    Vec2 anchor_max() const { return m_anchor_max; }
    void set_anchor_min(Vec2 a) { m_anchor_min = a; }
    void set_anchor_max(Vec2 a) { m_anchor_max = a; }
    void set_anchors(Vec2 min, Vec2 max) { m_anchor_min = min, m_anchor_max = max; }
    Vec2 pivot() const { return m_pivot; }
    void set_pivot(Vec2 p) { m_pivot = p; }
    Vec2 size_delta() const { return m_size_delta; }
    void set_size_delta(Vec2 s) { m_size_delta = s; }

    Vec2 anchored_position() const { return object().local_position().xy(); }
    void set_anchored_position(Vec2 p);

    // Own rect (in own local space) and the pivot's place in the parent's
    // local space, for a parent rect.
    Rect rect_in(const Rect& parent_rect) const;
    Vec2 pivot_in(const Rect& parent_rect) const;

    // Own rect in own local space (lower-left relative to the pivot).
    Rect rect() const;
    Vec2 size() const { return {rect().w, rect().h}; }
    // Sets size_delta so the rect gets this size under the current anchors.
    void set_size(Vec2 size);
    // The axis-aligned screen rectangle (pixels) of the rect.
    Rect screen_rect() const;

    // A stretched rect filling its parent (anchors 0..1, size delta 0).
    void stretch();

private:
    Vec2 m_anchor_min{0.5f, 0.5f};
    Vec2 m_anchor_max{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_size_delta{100, 100};
};

}  // namespace eng
