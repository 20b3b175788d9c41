#pragma once
// The screen kit: the few widgets every screen builds, in one call each, in
// the game's look (docs/assets.md). Each returns the component it made; its
// object is named as given and carries a RectTransform of the given size,
// placed at `pos` (anchored position, canvas units, centre pivot).
//
// Rules:
// - Pictures are resource paths; a missing picture draws the tint alone.
// - Labels and decorations never catch touches; buttons and panels do
//   (a panel swallows touches so the screen under it stays still).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text_layout.hpp"
#include "frame/page_gloop.hpp"
#include "frame/palette.hpp"

namespace eng {
class Button;
class Camera;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
}  // namespace eng

namespace frame::kit {

// Nine-slice borders of the shared pictures (left, bottom, right, top).
struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
};
inline constexpr Borders kButtonBorders{28, 32, 28, 28};  // "UI/Button", "UI/Button_White"
inline constexpr Borders kPanelBorders{36, 44, 36, 36};   // "UI/Panel"

struct LabelStyle {
    float size = 32;
    eng::Color color = palette::Ink;
    eng::TextAnchor align = eng::TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    // Best fit shrinks a long text down to min_size instead of overflowing.
    bool best_fit = false;
    float min_size = 18;
};

struct ButtonStyle {
    // Drawn white, so the tint is the colour seen ("UI/Button" is the same
    // picture drawn coral, for pictures shown as they are).
    std::string picture = "UI/Button_White";
    Borders borders = kButtonBorders;
    eng::Color tint = palette::Coral;
    // Deep ink reads 4.5:1 or more on every button colour of the palette
    // (5:1 on teal, the least); on sand, Ink does.
    LabelStyle label{34, palette::DeepInk, eng::TextAnchor::MiddleCenter, true, false, true, 18};
};

// Named styles: every screen draws its buttons and labels from these.
namespace style {
// Heading of a card: bold, deep teal, shrinks to fit.
LabelStyle heading(float size = 38);
// Body text of a card, shrinking to fit.
LabelStyle body(float size = 26, eng::TextAnchor align = eng::TextAnchor::MiddleLeft);
// The white button picture tinted: the tint is the colour seen.
ButtonStyle tinted(eng::Color tint = palette::Coral, float label_size = 34);
// The main action of a card (coral).
inline ButtonStyle primary() { return tinted(); }
// A second action beside it (teal).
ButtonStyle secondary();
// A quiet action: close, later, links (sand, dark label).
ButtonStyle quiet();
// A switch of a row of choices: its look picture shows its own colours.
ButtonStyle toggle();
// A picture button drawn as it is (round icons).
ButtonStyle icon(std::string picture);
}  // namespace style

// A button press that reaches `owner` only while it is alive: a panel may
// outlive its manager for the rest of a frame.
template <class T, class F>
std::function<void()> guarded(T* owner, F f) {
    return [ref = eng::Ref<T>(owner), f] {
        if (T* o = ref.get()) f(*o);
    };
}

// An empty UI object with a rect.
eng::Object* node(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos = {});
// A picture, drawn whole (or nine-sliced when borders are given).
eng::Image* image(eng::Object& parent, std::string name, std::string_view picture, eng::Vec2 size, eng::Vec2 pos = {},
                  Borders borders = {});
// A flat colour rectangle (backgrounds, bars).
eng::Image* fill(eng::Object& parent, std::string name, eng::Color color, eng::Vec2 size, eng::Vec2 pos = {});
// A window or card: "UI/Panel" nine-sliced, tinted.
eng::Image* panel(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos = {},
                  eng::Color tint = palette::Cream);
eng::Text* label(eng::Object& parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 pos = {},
                 const LabelStyle& style = {});
// A button with its label as the child "Text"; `on_click` may be empty
// (set the button's message later).
eng::Button* button(eng::Object& parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 pos,
                    std::function<void()> on_click, const ButtonStyle& style = {});

// An empty UI object stretched over its parent.
eng::Object* stretched(eng::Object& parent, std::string name);
// A picture stretched over its parent, behind what follows; catches no touches.
eng::Image* backdrop(eng::Object& parent, std::string name, std::string_view picture);

// A modal layer: a stretched shade that swallows touches, and its card (a
// panel named "Panel"). The layer comes in front of its sibling layers each
// time it is shown, so the panel opened last is the one on top (message
// windows opened over the layers stay over them).
struct Modal {
    eng::Object* layer = nullptr;
    eng::Object* card = nullptr;
};
Modal modal(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos = {});
// The same full-screen shade alone (a cover while something loads).
eng::Object* shade(eng::Object& parent, std::string name);

// Moves its object in front of every sibling that has one too, whenever it is shown.
class ComesToFront : public eng::Component {
protected:
    void on_enable() override;
};

// Lines up the shown children of its object along one axis, centred, each
// by its own size, `gap` apart: hiding one closes the row up instead of
// leaving a hole. With `fit` the object takes the length of what it holds
// plus `padding` at both ends (a card that shrinks with its content).
// Vertical stacks go top to bottom, horizontal ones left to right.
class Stack : public eng::Component {
public:
    enum class Axis { Horizontal, Vertical };
    explicit Stack(Axis axis, float gap = 0, float padding = 0, bool fit = false)
        : m_axis(axis), m_gap(gap), m_padding(padding), m_fit(fit) {}
    // Lays the children out now (also done whenever which of them show changes).
    void layout();

protected:
    void on_start() override { layout(); }
    void on_late_update(const eng::FrameTime&) override;

private:
    std::vector<bool> shown() const;
    Axis m_axis;
    float m_gap, m_padding;
    bool m_fit;
    std::vector<bool> m_laid;
};

// A time gauge: the slider picture with its fill, full, not interactive.
eng::Slider* gauge(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos = {});

// The scene's main camera ("Main Camera", labelled MainCamera), pixel-perfect
// over `background`, with the canvas fitted to it (null: no canvas to fit).
eng::Camera* world_camera(eng::World& world, eng::Color background, eng::Object* canvas);

// A scroll view with its content and scrollbar: the viewport `name` (clips,
// catches drags), its child "Content" (anchored to the top, full width, height
// 0 until the list sets it) and a thin bar "Scrollbar" with its "Handle" on the
// right (or bottom, for a horizontal list).
struct ScrollList {
    eng::Object* view = nullptr;
    eng::RectTransform* viewport = nullptr;
    eng::RectTransform* content = nullptr;
    eng::ScrollRect* scroll = nullptr;
    eng::Scrollbar* bar = nullptr;
};
ScrollList scroll_list(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos = {},
                       bool vertical = true);

// Wires a recycling grid to a scroll list: its cells are copies of the
// registered template `cell_template`, put into the list's content.
void wire_grid(Page_Gloop& grid, const ScrollList& list, std::string cell_template);

// A recycling grid in its own scroll list, in one call. `Grid` is Page_Gloop
// or a list derived from it; show data with grid->reset_Set or Btn_Put.
template <class Grid = Page_Gloop, class... Args>
Grid* grid_list(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 pos, std::string cell_template,
                Args&&... args) {
    const ScrollList list = scroll_list(parent, std::move(name), size, pos);
    Grid* grid = list.view->add<Grid>(std::forward<Args>(args)...);
    wire_grid(*grid, list, std::move(cell_template));
    return grid;
}

}  // namespace frame::kit
