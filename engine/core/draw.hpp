#pragma once
// What a frame looks like, as a flat list for a drawing backend. The UI and
// world layers build it from the scene (back to front); a backend draws it to
// a window or to an off-screen surface for screenshots. Coordinates are
// screen pixels with the origin at the lower left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/resources.hpp"

namespace eng {

struct DrawItem {
    enum class Kind { Picture, Fill, Gradient, Glyph } kind = Kind::Fill;
    PictureRef picture;          // Picture
    Vec2 center;                 // centre of the quad
    Vec2 size;                   // width and height before rotation
    float rotation = 0;          // degrees, counter-clockwise
    bool flip_x = false, flip_y = false;
    Color color = Color::white();   // tint (Picture, Glyph), fill, or gradient top
    Color color2 = Color::white();  // gradient bottom
    // Nine-slice borders in picture pixels (left, bottom, right, top); 0 = plain stretch.
    float slice[4] = {0, 0, 0, 0};
    float slice_scale = 1;       // screen pixels per picture pixel for the borders
    bool clipped = false;
    Rect clip;                   // screen rectangle the item is cut to
    std::string glyph;           // Glyph: one character, UTF-8
    float font_size = 0;         // Glyph: pixel size
    bool bold = false;

    bool operator==(const DrawItem&) const = default;
};

struct DrawList {
    int width = kScreenWidth, height = kScreenHeight;  // screen pixels
    Color clear_color = Color::black();
    std::vector<DrawItem> items;
    // A colour multiplied over everything (the screen-wide colour grade).
    Color filter = Color::white();

    // Equal lists draw the same pixels (pictures compare by identity).
    bool operator==(const DrawList&) const = default;
};

// Glyph measures for text layout. The window and the headless runs measure the
// game's font (engine/render/ttf_font_metrics.hpp), so both lay text out alike;
// engine unit tests that pin exact layout numbers use the fixed metrics below.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float advance(char32_t cp, float size, bool bold) const = 0;
    virtual float line_height(float size) const = 0;
    virtual float ascent(float size) const = 0;
};

// Fixed metrics: a character below U+2E80 (Latin, digits, punctuation) is
// 0.5 × size wide, a CJK or other wide character 1.0 × size; bold adds
// nothing; a line is 1.2 × size high with the baseline 0.95 × size below its top.
class FixedFontMetrics : public FontMetrics {
public:
    float advance(char32_t cp, float size, bool) const override { return cp < 0x2E80 ? size * 0.5f : size; }
    float line_height(float size) const override { return size * 1.2f; }
    float ascent(float size) const override { return size * 0.95f; }
};

}  // namespace eng
