#pragma once
// Text layout: rich-text runs to positioned characters, measured with the
// engine's FontMetrics. Used by Text for its preferred size and by the frame
// builder for glyphs, so both agree to the pixel.
//
// Rules (in canvas units, y up):
// - A line is as high as line_height(largest size on it) × line spacing; the
//   text's height is the sum of its lines. Its baseline sits
//   ascent(largest size) below the line's top.
// - A character is advance(cp, size, bold) wide; its box is that wide and
//   line_height(size) high, with its top at baseline + ascent(size).
// - '\n' always breaks. Wrapping (when a width is given) starts a new line
//   when the next character would pass the width, not counting spaces (a
//   space never starts a wrap; spaces at a wrap are dropped). The line breaks
//   at its last break opportunity, i.e. the latest place between two
//   characters A and B (B being the first character of the next line) where:
//     1. A is a space; or
//     2. neither is a space, A or B is a CJK character (U+1100-11FF,
//        U+2E80-A4CF, U+AC00-D7A3, U+F900-FAFF, U+FE30-FE4F, U+FF00-FFEF,
//        U+20000-3FFFF), B is not a closing mark, A is not an opening mark,
//        and A and B are not both '…' (U+2026), both '—' (U+2014) or both
//        '―' (U+2015).
//   Closing marks: 、。，．・：；？！）」』】》〉〕］｝”’ ー, the small kana
//   ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ, and ASCII , . : ; ? ! ).
//   Opening marks: （「『【《〈〔［｛“‘ and ASCII (.
//   A line with no opportunity breaks before the overflowing character.
// - Hanging (hang_closing, the message windows): a closing mark that would
//   pass the width stays on its line, past the edge, when the line's
//   characters before it fit; only one mark hangs, so a second one breaks
//   as above.
// - Rich text: <color=#RRGGBB>, #RRGGBBAA or a colour name, <size=N>, <b> and their closing
//   tags nest; unknown tags are text (engine/core/graphic.hpp).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/draw.hpp"
#include "engine/core/math.hpp"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// The largest <size=N> a rich text may ask for; larger ones are clamped.
inline constexpr float kMaxRichTextSize = 1000;

struct TextStyle {
    float size = 14;
    Color color = Color::white();
    bool bold = false;
};

struct LaidChar {
    char32_t cp = 0;
    std::size_t index = 0;  // shown-character index (for per-character effects)
    Rect box;               // in the space of the input rect
    float baseline = 0;
    TextStyle style;
    bool visible = true;    // false for spaces and line breaks
};

struct TextLayoutInput {
    std::string_view text;
    bool rich = true;
    TextStyle base;
    float max_rich_size = kMaxRichTextSize;  // the largest <size=N> honoured; larger ones are clamped to it
    float line_spacing = 1;
    bool wrap = false;
    Rect rect;              // the area laid out in (its width wraps; alignment within it)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool hang_closing = false;  // a closing mark may pass the width (see Hanging)
};

struct TextLayout {
    std::vector<LaidChar> chars;
    Vec2 size;              // width of the widest line, height of all lines
    std::size_t lines = 0;
};

TextLayout layout_text(const TextLayoutInput& in, const FontMetrics& metrics);

// The break rules above, for tools and tests that check texts: closing and
// opening marks, and whether a line may break between a and b.
bool is_closing_mark(char32_t cp);
bool is_opening_mark(char32_t cp);
bool can_break_between(char32_t a, char32_t b);

// "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); false if neither.
bool parse_hex_color(std::string_view text, Color& out);
// "red", "green", "blue", "yellow", "white", "black", "orange", "grey".
bool parse_named_color(std::string_view name, Color& out);

}  // namespace eng
