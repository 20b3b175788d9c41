#pragma once
// The drawable model's common ground: anything with a colour (images, texts,
// sprites) and texts with per-character effects. Tweens work on these; the UI
// and world-drawing layers derive their components from them.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

class Graphic : public Component {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kGraphic;
    Color color() const { return m_color; }
    virtual void set_color(Color c) { m_color = c; }
    float alpha() const { return m_color.a; }
    void set_alpha(float a) { set_color(m_color.with_alpha(a)); }

private:
    Color m_color = Color::white();
};

// One character's extra transform and colour, applied on top of the layout.
struct CharEffect {
    Vec2 offset{0, 0};
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
    float alpha = 1;     // multiplies the text colour's alpha
    bool tinted = false;
    Color tint = Color::white();
    bool operator==(const CharEffect&) const = default;
};

class TextGraphic : public Graphic {
public:
    const std::string& text() const { return m_text; }
    virtual void set_text(std::string text);
    bool rich_text() const { return m_rich; }
    void set_rich_text(bool on) { m_rich = on; }

    // Shown characters (code points, rich-text tags left out).
    std::size_t char_count() const;
    // The effect of character i (created on first use); reset when the text changes.
    CharEffect& char_effect(std::size_t i);
    const std::vector<CharEffect>& char_effects() const { return m_effects; }

private:
    std::string m_text;
    bool m_rich = true;
    std::vector<CharEffect> m_effects;
};

// The shown characters of a rich text: tags such as <color=#ff0000>, </color>,
// <size=40>, <b>, </b> are markup; anything else is text.
struct RichRun {
    std::string text;
    bool is_tag = false;
};
std::vector<RichRun> split_rich_text(std::string_view text);
std::string strip_rich_text(std::string_view text);

}  // namespace eng
