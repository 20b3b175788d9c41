#pragma once
// A UI text label. Layout is text_layout.hpp's; the measures come from the
// engine's FontMetrics: the game's font in the window and in headless runs.
// With FixedFontMetrics (engine/core/draw.hpp, for exact layout tests) a
// character below U+2E80 is 0.5 × size wide, any wider one 1.0 × size; bold
// adds nothing; a line is 1.2 × size high with the baseline 0.95 × size below
// its top. So "Hello" at size 20 is 50 × 24.
//
// Best fit picks the largest whole size in [min, max] at which the text fits
// its rect (wrapped at the rect's width when wrapping is on); the font size
// is the size with best fit off. Texts overflow their rect vertically.
// Texts catch touches unless set otherwise (RaycastTarget).
#include "engine/core/graphic.hpp"
#include "engine/ui/raycast_target.hpp"
#include "engine/ui/text_layout.hpp"

namespace eng {

class Text : public TextGraphic, public RaycastTarget {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kText | Graphic::kKindBits;
    float font_size() const { return m_font_size; }
    void set_font_size(float size) { m_font_size = size; }
    TextAnchor alignment() const { return m_alignment; }
    void set_alignment(TextAnchor a) { m_alignment = a; }
    float line_spacing() const { return m_line_spacing; }
    void set_line_spacing(float s) { m_line_spacing = s; }
    bool bold() const { return m_bold; }
    void set_bold(bool on) { m_bold = on; }
    // Horizontal wrap at the rect's width (on by default); off: one line per '\n'.
    bool wrap() const { return m_wrap; }
    void set_wrap(bool on) { m_wrap = on; }
    // A closing mark may hang past the rect's right edge instead of taking
    // the character before it to the next line (text_layout.hpp).
    bool hang_closing() const { return m_hang_closing; }
    void set_hang_closing(bool on) { m_hang_closing = on; }

    bool best_fit() const { return m_best_fit; }
    void set_best_fit(bool on, float min_size = 10, float max_size = 40) {
        m_best_fit = on, m_min_size = min_size, m_max_size = max_size;
    }
    float best_fit_min() const { return m_min_size; }
    float best_fit_max() const { return m_max_size; }

    // On: a rich <size=N> larger than the rect's height draws at that height,
    // so text from outside the game cannot blow one glyph up past its box.
    bool rich_size_within_rect() const { return m_rich_size_within_rect; }
    void set_rich_size_within_rect(bool on) {
        m_rich_size_within_rect = on;
        m_cache.valid = false;  // the kept layout was made under the other rule
    }

    // The size the text is drawn at (the best-fit result, or font_size).
    float effective_font_size() const;
    // Unwrapped width of the widest line.
    float preferred_width() const;
    // Height of all lines, wrapped at the rect's width when wrapping is on.
    float preferred_height() const;
    // The layout as drawn, in the own local space (as the rect).
    TextLayout layout() const;
    // The same, kept until one of its inputs changes (text, size, rect,
    // alignment, wrap, best fit, rich flag, style or the font metrics); valid
    // until the next call on this text.
    const TextLayout& cached_layout() const;

private:
    TextLayoutInput input(float size, bool wrap) const;
    TextLayoutInput input(float size, bool wrap, const Rect& rect) const;
    Rect own_rect() const;
    float fit_size(const Rect& r) const;
    // Checks the inputs against the cached ones and forgets the results if any moved.
    void refresh_cache() const;

    struct Cache {
        bool valid = false;
        std::string text;
        bool rich = true;
        float font_size = 0, line_spacing = 0, min_size = 0, max_size = 0;
        bool bold = false, wrap = false, best_fit = false, hang_closing = false;
        Color color;
        Rect rect;
        TextAnchor alignment = TextAnchor::UpperLeft;
        const FontMetrics* metrics = nullptr;
        std::uint64_t metrics_generation = 0;
        bool has_size = false, has_layout = false, has_width = false;
        float size = 0, width = 0;
        TextLayout layout;
    };
    mutable Cache m_cache;

    float m_font_size = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_line_spacing = 1;
    bool m_bold = false;
    bool m_wrap = true;
    bool m_hang_closing = false;
    bool m_best_fit = false;
    float m_min_size = 10, m_max_size = 40;
    bool m_rich_size_within_rect = false;
};

}  // namespace eng
