#pragma once
// An orthographic 2D camera looking along +z from its object's position: a
// world point nearer the camera has a smaller z. `orthographic_size` is half
// the visible height in world units; the width follows the viewport's aspect.
// The viewport is normalized (0..1 of the screen, lower-left origin).
// Pixel-perfect: the visible height is reference_resolution.y / pixels per
// unit, so one picture pixel maps to a whole number of screen pixels at the
// reference resolution.
//
// The main camera is the active one labelled "MainCamera", else the first
// active camera in scene order. Only the main camera draws the world.
#include "engine/core/object.hpp"
#include "engine/ui/indexed_kind.hpp"

namespace eng {

class Camera : public Component {
public:
    static constexpr int kIndexedKind = indexed_kind::kCamera;
    Camera();

    float orthographic_size() const;
    void set_orthographic_size(float s) { m_size = s; }
    Rect viewport() const { return m_viewport; }
    void set_viewport(Rect normalized) { m_viewport = normalized; }
    Color background() const { return m_background; }
    void set_background(Color c) { m_background = c; }

    bool pixel_perfect() const { return m_pixel_perfect; }
    void set_pixel_perfect(bool on, Vec2 reference_resolution = kCanvasReference, float pixels_per_unit = 100) {
        m_pixel_perfect = on, m_reference = reference_resolution, m_ppu = pixels_per_unit;
    }
    Vec2 reference_resolution() const { return m_reference; }
    float pixels_per_unit() const { return m_ppu; }

    // The viewport in screen pixels for the current screen size.
    Rect pixel_rect() const;
    // Screen pixels per world unit.
    float pixels_per_world_unit() const;
    // World to screen pixels (z ignored) and back (z of the result: 0).
    Vec2 world_to_screen(Vec3 world) const;
    Vec3 screen_to_world(Vec2 screen) const;
    // The world rectangle the camera sees.
    Rect world_view() const;

    static Camera* main(const Engine& engine);

private:
    float m_size = 5;
    Rect m_viewport{0, 0, 1, 1};
    Color m_background = Color::rgb(0x314D79);
    bool m_pixel_perfect = false;
    Vec2 m_reference = kCanvasReference;
    float m_ppu = 100;
};

}  // namespace eng
