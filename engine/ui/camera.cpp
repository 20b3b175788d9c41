/*
 * Converts between world units and screen pixels for an orthographic view and finds the main
 * camera. The conversions share one scale, pixels_per_world_unit, and one anchor: the camera's
 * position maps to the centre of pixel_rect. Nothing is cached, so a new screen size or viewport
 * counts from the next call.
 */
#include "engine/ui/camera.hpp"

#include "engine/core/engine.hpp"

namespace eng {

Camera::Camera() = default;

float Camera::orthographic_size() const {
    // A reference height of 1136 at 100 pixels per unit gives 5.68. This overrides m_size, which
    // is used again when the mode is off or the pixels per unit are not positive.
    if (m_pixel_perfect && m_ppu > 0) return m_reference.y / m_ppu / 2;
    return m_size;
}

Rect Camera::pixel_rect() const {
    const Vec2 s = engine().input().screen_size();
    return {m_viewport.x * s.x, m_viewport.y * s.y, m_viewport.w * s.x, m_viewport.h * s.y};
}

float Camera::pixels_per_world_unit() const {
    const float size = orthographic_size(), h = pixel_rect().h;
    // An empty viewport still maps points (1:1) rather than dividing by zero.
    return size > 0 && h > 0 ? h / (2 * size) : 1;
}

Vec2 Camera::world_to_screen(Vec3 world) const {
    const Rect px = pixel_rect();
    const Vec3 eye = object().world_position();
    const float k = pixels_per_world_unit();
    return {px.x + px.w / 2 + (world.x - eye.x) * k, px.y + px.h / 2 + (world.y - eye.y) * k};
}

// The exact inverse of world_to_screen; k is never zero, so the divisions hold for an empty
// viewport too.
Vec3 Camera::screen_to_world(Vec2 screen) const {
    const Rect px = pixel_rect();
    const Vec3 eye = object().world_position();
    const float k = pixels_per_world_unit();
    return {eye.x + (screen.x - px.x - px.w / 2) / k, eye.y + (screen.y - px.y - px.h / 2) / k, 0};
}

Rect Camera::world_view() const {
    const Rect px = pixel_rect();
    const float k = pixels_per_world_unit();
    const Vec3 eye = object().world_position();
    const float w = px.w / k, h = px.h / k;
    return {eye.x - w / 2, eye.y - h / 2, w, h};
}

Camera* Camera::main(const Engine& engine) {
    World& world = const_cast<Engine&>(engine).world();
    Camera* first = nullptr;
    for (Camera* c : world.find_components<Camera>()) {
        if (!c->is_active_and_enabled()) continue;
        // A labelled camera wins wherever it stands in the order, so the search goes on after
        // `first` is found.
        if (c->object().label() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace eng
