/*
 * Fits a screen into an output and converts points between the two, flipping Y.
 */
#include "engine/render/letterbox.hpp"

#include <algorithm>

namespace eng {

Letterbox Letterbox::fit(float output_w, float output_h, float screen_w, float screen_h) {
    Letterbox b;
    b.screen_w = screen_w;
    b.screen_h = screen_h;
    if (screen_w <= 0 || screen_h <= 0 || output_w <= 0 || output_h <= 0) return b;
    // The tighter axis decides: a 100x100 screen in a 300x200 output gets scale 2, x 50, y 0.
    b.scale = std::min(output_w / screen_w, output_h / screen_h);
    b.x = (output_w - b.width()) / 2;
    b.y = (output_h - b.height()) / 2;
    return b;
}

Vec2 Letterbox::to_screen(Vec2 p) const { return {(p.x - x) / scale, screen_h - (p.y - y) / scale}; }

Vec2 Letterbox::to_output(Vec2 p) const { return {x + p.x * scale, y + (screen_h - p.y) * scale}; }

}  // namespace eng
