/*
 * Works out where UI objects land on screen. A place pairs a local-to-screen transform with a rect
 * in local units; it starts at the canvas and child_place carries it down. ui_place does this
 * along one parent chain, while walk_canvas does it for a whole tree and also passes down clip,
 * group and scale. Both use the same step, so their places agree.
 */
#include "engine/ui/ui_layout.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace eng {

UiPlace canvas_place(const Canvas& canvas) {
    const Vec2 size = canvas.size();
    return {canvas.to_screen(), {-size.x / 2, -size.y / 2, size.x, size.y}};
}


UiPlace child_place(const UiPlace& parent, const Object& child) {
    const Vec3 p = child.local_position(), s = child.local_scale();
    auto* rt = child.get<RectTransform>();
    // Without a RectTransform the child sits at its own local position and takes the parent's rect
    // unchanged.
    const Vec2 at = rt ? rt->pivot_in(parent.rect) : p.xy();
    UiPlace out;
    out.to_screen = parent.to_screen * Affine2::trs(at, child.local_rotation().z, {s.x, s.y});
    out.rect = rt ? rt->rect_in(parent.rect) : parent.rect;
    return out;
}

std::optional<UiPlace> ui_place(const Object& object) {
    std::vector<const Object*> chain;
    const Canvas* canvas = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        // No stop at the first canvas: the last one met is the outermost, and inner canvases are
        // placed as plain children.
        if (auto* c = o->get<Canvas>()) canvas = c;
    }
    if (!canvas) return std::nullopt;
    // Down from the outermost canvas.
    while (chain.back() != &canvas->object()) chain.pop_back();
    UiPlace place = canvas_place(*canvas);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) place = child_place(place, **it);
    return place;
}

std::optional<Rect> ui_screen_rect(const Object& object) {
    auto place = ui_place(object);
    if (!place) return std::nullopt;
    return bounds_of(place->to_screen, place->rect);
}

std::optional<Vec2> ui_fraction(const Object& object, Vec2 screen_point) {
    auto place = ui_place(object);
    if (!place || place->rect.w <= 0 || place->rect.h <= 0) return std::nullopt;
    const Vec2 local = place->to_screen.inverse().apply(screen_point);
    // Not clamped: in a 100 by 20 rect at (-50, -10), local (0, 0) gives (0.5, 0.5), and a point
    // outside falls below 0 or above 1.
    return Vec2{(local.x - place->rect.x) / place->rect.w, (local.y - place->rect.y) / place->rect.h};
}

bool ui_contains(const UiPlace& place, Vec2 screen_point) {
    // A zero scale flattens the object, leaving no inverse to take the point back with.
    if (place.to_screen.determinant() == 0) return false;
    return place.rect.contains(place.to_screen.inverse().apply(screen_point));
}


namespace {
void walk_node(const UiNode& node, const std::function<void(const UiNode&)>& visit) {
    visit(node);
    const Object& o = *node.object;
    // Children start from this copy, so a clip set below limits them and not the node itself,
    // already visited.
    UiNode below = node;
    // A mask or a scroll view's viewport clips what is under it.
    auto clips_view = [&](const Object* holder) {
        const ScrollRect* s = holder ? holder->get<ScrollRect>() : nullptr;
        return s && s->clip_to_viewport && s->viewport() && &s->viewport()->object() == &o;
    };
    // The scroll view may sit on the viewport object itself or on its parent, hence both checks.
    const bool clips = o.get<RectMask>() != nullptr || clips_view(&o) || clips_view(o.parent());
    if (clips) {
        // The bounds are upright, so a rotated mask clips to its bounding box on screen.
        const Rect mine = bounds_of(node.place.to_screen, node.place.rect);
        below.clip = node.clipped ? intersect(node.clip, mine) : mine;
        below.clipped = true;
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        Object* child = o.child(i);
        if (!child->active_self() || child->is_destroying()) continue;
        UiNode next = below;
        next.object = child;
        next.place = child_place(below.place, *child);
        next.group = CanvasGroup::combine(below.group, child->get<CanvasGroup>());
        walk_node(next, visit);
    }
}
}  // namespace

// The canvas object's own active state is not checked here; canvases_in_order leaves inactive ones
// out.
void walk_canvas(const Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    UiNode root;
    root.object = &canvas.object();
    root.place = canvas_place(canvas);
    root.group = CanvasGroup::combine({}, canvas.object().get<CanvasGroup>());
    root.scale = canvas.scale_factor();
    walk_node(root, visit);
}

std::vector<Canvas*> canvases_in_order(const Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* c : const_cast<Engine&>(engine).world().find_components<Canvas>())
        if (c->is_active_and_enabled() && Canvas::of(c->object()) == c) out.push_back(c);
    // Stable, so canvases of equal order keep the order find_components gave them.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order() < b->sort_order(); });
    return out;
}

}  // namespace eng
