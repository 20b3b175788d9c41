#pragma once
// Text measures from the real font, for layout in the window. A glyph's box
// is its advance wide and line_height high, with the baseline ascent below
// its top; the renderer centres the drawn glyph on that box.
#include <memory>

#include "engine/core/draw.hpp"
#include "engine/render/font_set.hpp"

namespace eng {

class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<FontSet> fonts) : m_fonts(std::move(fonts)) {}
    float advance(char32_t cp, float size, bool bold) const override { return m_fonts->advance(cp, size, bold); }
    float line_height(float size) const override { return m_fonts->line_height(size); }
    float ascent(float size) const override { return m_fonts->ascent(size); }

private:
    std::shared_ptr<FontSet> m_fonts;
};

// The game's font, opened once a process and shared by whoever measures or
// draws without a window (headless runs, screenshots): opening the faces is
// the slow part, and they never change.
std::shared_ptr<FontSet> shared_font_set();
// Metrics of the real font; the fixed metrics, with an error logged, when the
// font files are missing.
std::unique_ptr<FontMetrics> make_real_font_metrics();

}  // namespace eng
