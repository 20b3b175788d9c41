#pragma once
// Where the game's screen sits in a window of another shape: scaled to fit,
// centred, with bars on the long side. Output pixels have the origin at the
// top left; screen pixels (the DrawList's) at the lower left.
#include "engine/core/math.hpp"

namespace eng {

struct Letterbox {
    float x = 0, y = 0;  // top-left corner of the screen in output pixels
    float scale = 1;     // output pixels per screen pixel
    float screen_w = kScreenWidth, screen_h = kScreenHeight;

    static Letterbox fit(float output_w, float output_h, float screen_w, float screen_h);
    // Output pixel to screen pixel (origin lower-left); may fall outside the screen.
    Vec2 to_screen(Vec2 output) const;
    Vec2 to_output(Vec2 screen) const;
    float width() const { return screen_w * scale; }
    float height() const { return screen_h * scale; }
};

}  // namespace eng
