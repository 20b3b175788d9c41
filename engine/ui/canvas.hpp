#pragma once
// A screen-space overlay canvas: the root of a UI tree. Its children are laid
// out in canvas units against a reference resolution (the game's portrait
// 640 × 1136 by default) scaled to the screen: the scale is the weighted
// geometric mean of width and height ratios, `match` 0 fitting the width and
// 1 the height. Canvases draw after the world in ascending sort order (equal
// orders in scene order); the highest draws on top and gets touches first.
//
// The canvas' local space has its origin at the screen centre, so children
// without a RectTransform are placed by their local position from there.
// A canvas under another canvas is an ordinary child of it.
#include "engine/core/object.hpp"
#include "engine/ui/ui_math.hpp"
#include "engine/ui/indexed_kind.hpp"

namespace eng {

class Canvas : public Component {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kCanvas;
    static constexpr int kIndexedKind = indexed_kind::kCanvas;
    Canvas();

    int sort_order() const { return m_sort_order; }
    void set_sort_order(int order) { m_sort_order = order; }

    Vec2 reference_resolution() const { return m_reference; }
    void set_reference_resolution(Vec2 r) { m_reference = r; }
    float match() const { return m_match; }
    void set_match(float width_or_height) { m_match = clamp01(width_or_height); }
    // Off: a constant scale factor instead of fitting the screen.
    bool scale_with_screen() const { return m_scale_with_screen; }
    void set_scale_with_screen(bool on) { m_scale_with_screen = on; }
    void set_constant_scale(float factor) { m_constant_scale = factor; }

    // Screen pixels per canvas unit for the current screen size.
    float scale_factor() const;
    // The canvas' size in canvas units (screen size / scale factor).
    Vec2 size() const;
    // Canvas local space to screen pixels.
    Affine2 to_screen() const;

    // The canvas an object's UI belongs to (the outermost one above it), or null.
    static Canvas* of(const Object& object);

protected:
    void on_create() override;

private:
    int m_sort_order = 0;
    Vec2 m_reference = kCanvasReference;
    float m_match = 0;
    bool m_scale_with_screen = true;
    float m_constant_scale = 1;
};

}  // namespace eng
