#pragma once
// Layout queries for any object under a canvas: where its rect is on screen.
// They walk up to the canvas each time (UI trees are shallow); the frame
// builder and the touch router walk down instead with the same step.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_math.hpp"

namespace eng {

class Canvas;

struct UiPlace {
    Affine2 to_screen;  // own local space -> screen pixels
    Rect rect;          // own rect in own local space
};

// The place of the canvas object itself.
UiPlace canvas_place(const Canvas& canvas);
// The place of `child` given its parent's place (the one layout step).
UiPlace child_place(const UiPlace& parent, const Object& child);
// The place of an object under a canvas; nullopt if it is under none.
std::optional<UiPlace> ui_place(const Object& object);
// Its rect on screen (the axis-aligned box around it); nullopt off any canvas.
std::optional<Rect> ui_screen_rect(const Object& object);
// Where a screen point falls in an object's rect: (0, 0) at its lower-left
// corner, (1, 1) at its upper-right (outside: beyond 0..1). nullopt off any
// canvas or for an empty rect.
std::optional<Vec2> ui_fraction(const Object& object, Vec2 screen_point);
// Whether a screen point lies inside the object's (possibly rotated) rect.
bool ui_contains(const UiPlace& place, Vec2 screen_point);

// One object met by a canvas walk.
struct UiNode {
    Object* object = nullptr;
    UiPlace place;
    bool clipped = false;
    Rect clip;                 // screen pixels, from masks and scroll viewports above
    CanvasGroup::State group;  // combined canvas groups at and above
    float scale = 1;           // the canvas' scale factor
};
// Every active object of a canvas (the canvas object first), depth first in
// sibling order: the drawing order, back to front.
void walk_canvas(const Canvas& canvas, const std::function<void(const UiNode&)>& visit);
// The active root canvases, in drawing order (ascending sort order, then scene order).
std::vector<Canvas*> canvases_in_order(const Engine& engine);

}  // namespace eng
