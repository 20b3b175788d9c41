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

#include "engine/core/math.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/core/object.hpp"
#include "frame/page_gloop.hpp"
#include "frame/palette.hpp"

namespace eng {
class Button;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Scrollbar;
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
    // "UI/Button" is drawn coral (tint it white to show it as it is);
    // "UI/Button_White" is drawn white, for a tint that is the colour seen.
    std::string picture = "UI/Button";
    Borders borders = kButtonBorders;
    eng::Color tint = palette::Coral;
    // Ink reads on every button colour of the palette (4:1 on coral, the least).
    LabelStyle label{34, palette::Ink, eng::TextAnchor::MiddleCenter, true, false, true, 18};
};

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
