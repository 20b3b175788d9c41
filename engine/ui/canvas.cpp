/*
 * Works out the scale between canvas units and screen pixels, and from it the canvas' size and its
 * transform to the screen. Each call reads the current screen size, so nothing needs refreshing
 * after a resize.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

Canvas::Canvas() = default;

void Canvas::on_create() { engine().service<UiSystem>(); }

float Canvas::scale_factor() const {
    if (!m_scale_with_screen) return m_constant_scale;
    const Vec2 screen = engine().input().screen_size();
    if (m_reference.x <= 0 || m_reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Geometric blend, so a screen twice as wide and half as high keeps scale 1 at match 0.5.
    const float lw = std::log2(screen.x / m_reference.x), lh = std::log2(screen.y / m_reference.y);
    // For a 1280 × 1136 screen against 640 × 1136 the logs are 1 and 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives about 1.41.
    return std::exp2(lerp(lw, lh, m_match));
}

Vec2 Canvas::size() const {
    const float s = scale_factor();
    const Vec2 screen = engine().input().screen_size();
    return {screen.x / s, screen.y / s};
}

Affine2 Canvas::to_screen() const {
    const Vec2 screen = engine().input().screen_size();
    const float s = scale_factor();
    return Affine2::translate(screen * 0.5f) * Affine2::scale({s, s});
}

Canvas* Canvas::of(const Object& object) {
    Canvas* found = nullptr;
    for (const Object* o = &object; o; o = o->parent())
        if (auto* c = o->get<Canvas>()) found = c;
    return found;
}

}  // namespace eng
