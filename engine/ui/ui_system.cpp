#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/physics2d.hpp"
#include "engine/ui/raycast_target.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

// One held touch, from press to release. Whether it belongs to the UI or the world is settled at
// the press, so a world touch moved over a button stays with its collider.
struct UiSystem::Press {
    int id = 0;
    Vec2 press_position;
    Vec2 last_position;
    bool on_ui = false;
    // UI: the receivers of each kind found from the hit upwards.
    Ref<TouchReceiver> down, click, drag;
    bool dragging = false;
    // Whether the touch was last seen over its target; true at first because the press landed on
    // it, so an exit comes before any enter.
    bool inside = true;
    bool click_ok = true;
    // World: the pressed collider.
    Ref<Collider2D> collider;
};

UiSystem& install_ui(Engine& engine) { return engine.service<UiSystem>(); }

UiSystem::UiSystem(Engine& engine) : m_engine(engine) {
    engine.input().set_router([this](const InputEvent& e) { route(e); });
    engine.input().set_locator([this](std::string_view name) { return tap_point(name); });
}

UiSystem::~UiSystem() {
    // Both callbacks capture this, so they must be cleared while the engine's Input is still
    // alive.
    m_engine.input().set_router(nullptr);
    m_engine.input().set_locator(nullptr);
}

namespace {

bool catches(const Object& o) {
    for (std::size_t i = 0; i < o.component_count(); ++i) {
        Component* c = o.component(i);
        auto* target = dynamic_cast<RaycastTarget*>(c);
        if (target && target->raycast_target() && c->is_active_and_enabled()) return true;
    }
    return false;
}

// The first active receiver taking `kind` from `o` up to the canvas object.
TouchReceiver* receiver_above(Object* o, TouchEventKind kind) {
    const Canvas* canvas = o ? Canvas::of(*o) : nullptr;
    for (; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->component_count(); ++i)
            if (auto* r = dynamic_cast<TouchReceiver*>(o->component(i)))
                if (r->takes(kind) && r->is_active_and_enabled()) return r;
        // Tested after the components, so the canvas object's own receivers still count. Without a
        // canvas the walk goes on to the root.
        if (canvas && o == &canvas->object()) break;
    }
    return nullptr;
}

// A receiver still there to hear its touch: one hidden or disabled since the
// press hears nothing more of it (its own on_disable has reset it).
TouchReceiver* still_there(const Ref<TouchReceiver>& r) {
    TouchReceiver* p = r.get();
    return p && p->is_active_and_enabled() ? p : nullptr;
}

bool is_under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Every active receiver taking `kind` on a collider's object.
std::vector<Ref<TouchReceiver>> receivers_on(Object& o, TouchEventKind kind) {
    // Refs rather than pointers: a hook early in the list may destroy a receiver further on, which
    // the caller's null check then skips.
    std::vector<Ref<TouchReceiver>> out;
    for (std::size_t i = 0; i < o.component_count(); ++i)
        if (auto* r = dynamic_cast<TouchReceiver*>(o.component(i)))
            if (r->takes(kind) && r->is_active_and_enabled()) out.emplace_back(r);
    return out;
}

}  // namespace

Object* UiSystem::ui_hit(Vec2 screen) const {
    auto canvases = canvases_in_order(m_engine);
    // Last drawn canvas first: one with a hit hides the canvases behind it, so they are not
    // walked.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Object* top = nullptr;
        walk_canvas(**it, [&](const UiNode& n) {
            if (!n.group.blocks_raycasts || !catches(*n.object)) return;
            if (n.clipped && !n.clip.contains(screen)) return;
            if (ui_contains(n.place, screen)) top = n.object;  // later nodes draw on top
        });
        if (top) return top;
    }
    return nullptr;
}

std::optional<Vec2> UiSystem::locate(std::string_view name) const {
    Object* o = m_engine.world().find(name);
    if (!o) return std::nullopt;
    if (auto r = ui_screen_rect(*o)) return r->center();
    Camera* cam = Camera::main(m_engine);
    if (!cam) return std::nullopt;
    if (auto* c = o->get<Collider2D>()) {
        const Vec2 w = c->world_center();
        return cam->world_to_screen({w.x, w.y, 0});
    }
    return cam->world_to_screen(o->world_position());
}

std::optional<Vec2> UiSystem::tap_point(std::string_view name) const {
    Object* o = m_engine.world().find(name);
    if (!o) return std::nullopt;
    const std::optional<Vec2> at = locate(name);
    if (!at) return std::nullopt;
    // A faded-out group is put away; a clear hit area of its own (a
    // full-screen catcher over a story line) is still there to be tapped.
    if (CanvasGroup::state_of(*o).alpha <= 0) return std::nullopt;
    const Vec2 screen = m_engine.input().screen_size();
    if (at->x < 0 || at->y < 0 || at->x >= screen.x || at->y >= screen.y) return std::nullopt;
    if (Object* hit = ui_hit(*at)) return is_under(hit, o) ? at : std::nullopt;
    // A world object under no UI target: the world takes the touch there
    // (the collider that takes it may be the room the object stands in).
    return ui_screen_rect(*o) ? std::nullopt : at;
}

InputField* UiSystem::focused_field() const {
    // A hidden or disabled field may still be held in m_focused, but it gets no text or keys.
    InputField* f = m_focused.get();
    return f && f->is_active_and_enabled() ? f : nullptr;
}

void UiSystem::set_focused_field(InputField* field) {
    InputField* old = m_focused.get();
    if (old == field) return;
    // Focus and composition change before edit_ended runs, so the old field already sees the new
    // state. Reading m_focused directly lets a disabled field be told too.
    m_focused = field;
    m_composition.clear();
    if (old) old->edit_ended();
}

void UiSystem::input_text(std::string_view utf8) {
    m_composition.clear();
    if (InputField* f = focused_field()) f->insert(utf8);
}

void UiSystem::input_composition(std::string_view utf8) {
    m_composition = focused_field() ? std::string(utf8) : std::string();
}

void UiSystem::input_key(TextKey key) {
    InputField* f = focused_field();
    if (!f) return;
    if (key == TextKey::Backspace) f->backspace();
    else f->end_edit();
}

// The pointer goes into m_presses and holds only until that list changes.
UiSystem::Press* UiSystem::find_press(int id) {
    auto it = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& p) { return p.id == id; });
    return it == m_presses.end() ? nullptr : &*it;
}

TouchEvent UiSystem::event_for(const Press& p, Vec2 position, Vec2 delta) const {
    TouchEvent e;
    e.touch_id = p.id;
    e.position = position;
    e.press_position = p.press_position;
    e.delta = delta;
    if (Camera* cam = Camera::main(m_engine)) {
        const Vec3 w = cam->screen_to_world(position);
        e.world = {w.x, w.y};
    } else {
        // With no main camera, world positions are simply screen pixels.
        e.world = position;
    }
    return e;
}

float UiSystem::pinch_this_frame() const {
    const Input& input = m_engine.input();
    float spread = input.wheel_this_frame() * kWheelPixels;
    if (input.touch_count() == 2) {
        const Touch& a = input.touches()[0];
        const Touch& b = input.touches()[1];
        // Position less delta is where a finger was a frame ago. Fingers now at x = 10 and 110
        // that moved by -5 and 5 were at 15 and 105, so the spread grows by 100 - 90 = 10.
        const float before = ((a.position - a.delta) - (b.position - b.delta)).length();
        spread += (a.position - b.position).length() - before;
    }
    return spread;
}

void UiSystem::route(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Press: press(e); break;
        case InputEvent::Kind::Move: move(e); break;
        case InputEvent::Kind::Release: release(e); break;
        default: break;
    }
}

void UiSystem::press(const InputEvent& e) {
    // A second press with the same id replaces the old record without an up event, so each id has
    // at most one Press.
    std::erase_if(m_presses, [&](const Press& p) { return p.id == e.touch_id; });
    Press p;
    p.id = e.touch_id;
    p.press_position = p.last_position = e.position;
    Object* hit = ui_hit(e.position);
    // A touch anywhere but on the focused field ends its editing.
    if (InputField* f = focused_field())
        if (!hit || !is_under(hit, &f->object())) set_focused_field(nullptr);
    if (hit) {
        p.on_ui = true;
        // Each kind is looked up on its own, so a button can take the down and the click while an
        // object above it in the tree takes the drag.
        p.down = receiver_above(hit, kTouchDown);
        p.click = receiver_above(hit, kTouchClick);
        p.drag = receiver_above(hit, kTouchDrag);
        m_presses.push_back(p);
        if (TouchReceiver* r = p.down.get()) r->on_touch_down(event_for(p, e.position, {}));
        return;
    }
    Physics2D* physics = m_engine.find_service<Physics2D>();
    if (!physics) return;
    Collider2D* c = physics->overlap_point_first(event_for(p, e.position, {}).world);
    // A press that meets no collider is not recorded, so its later moves and release are dropped
    // by find_press.
    if (!c) return;
    p.collider = c;
    m_presses.push_back(p);
    for (auto& r : receivers_on(c->object(), kTouchDown))
        if (r) r->on_touch_down(event_for(p, e.position, {}));
}

void UiSystem::move(const InputEvent& e) {
    Press* live = find_press(e.touch_id);
    if (!live) return;
    const Vec2 delta = e.position - live->last_position;
    live->last_position = e.position;
    Press p = *live;  // hooks may route nothing, but may destroy anything
    const TouchEvent ev = event_for(p, e.position, delta);
    if (p.on_ui) {
        // Measured from the press position, not the last move, so small steps in one direction
        // still add up to a drag.
        if (!p.dragging && p.drag && (e.position - p.press_position).length() >= kDragThreshold) {
            live->dragging = true;
            // A drag taken by another receiver rules out the click; a receiver that takes both can
            // still be clicked afterwards.
            if (p.click != p.drag) live->click_ok = false;
            // The pressed receiver loses the touch to the drag and gets its up now. Clearing down
            // first keeps release from sending a second one.
            if (p.down && p.down != p.drag) {
                live->down = nullptr;
                if (TouchReceiver* d = still_there(p.down)) d->on_touch_up(ev);
            }
            // The drag begins at the press position with no delta; the drag call below then
            // reports this same move.
            if (TouchReceiver* d = still_there(p.drag)) d->on_touch_begin_drag(event_for(p, p.press_position, {}));
            p.dragging = true;
            p.down = live->down;
        }
        if (p.dragging)
            if (TouchReceiver* d = still_there(p.drag)) d->on_touch_drag(ev);
        if (TouchReceiver* d = still_there(p.down)) {
            // The topmost object decides: an element covering the receiver counts as outside
            // unless it is a descendant of it.
            Object* hit = ui_hit(e.position);
            const bool inside = hit && is_under(hit, &d->object());
            if (Press* again = find_press(e.touch_id)) again->inside = inside;
            if (inside != p.inside) {
                if (TouchReceiver* still = still_there(p.down)) {
                    if (inside && still->takes(kTouchEnter)) still->on_touch_enter(ev);
                    if (!inside && still->takes(kTouchExit)) still->on_touch_exit(ev);
                }
            }
        }
        return;
    }
    Collider2D* c = p.collider.get();
    Physics2D* physics = m_engine.find_service<Physics2D>();
    if (!c || !physics) return;
    // The whole list is searched, not just its first entry, so another collider at the same point
    // does not cause an exit.
    auto under = physics->overlap_point(ev.world);
    const bool inside = std::find(under.begin(), under.end(), c) != under.end();
    if (inside == p.inside) return;
    live->inside = inside;
    for (auto& r : receivers_on(c->object(), inside ? kTouchEnter : kTouchExit))
        if (r) inside ? r->on_touch_enter(ev) : r->on_touch_exit(ev);
}

void UiSystem::release(const InputEvent& e) {
    Press* live = find_press(e.touch_id);
    if (!live) return;
    const Vec2 delta = e.position - live->last_position;
    Press p = *live;
    // Removed before any hook runs, so the touch is already over for them; the rest works on the
    // copy.
    std::erase_if(m_presses, [&](const Press& q) { return q.id == e.touch_id; });
    const TouchEvent ev = event_for(p, e.position, delta);
    if (p.on_ui) {
        if (p.dragging)
            if (TouchReceiver* d = still_there(p.drag)) d->on_touch_end_drag(ev);
        if (TouchReceiver* d = still_there(p.down)) d->on_touch_up(ev);
        if (p.click_ok)
            if (TouchReceiver* c = still_there(p.click)) {
                // Clicks only where the finger is still over the pressed element.
                Object* hit = ui_hit(e.position);
                if (hit && receiver_above(hit, kTouchClick) == c) c->on_touch_click(ev);
            }
        return;
    }
    Collider2D* c = p.collider.get();
    Physics2D* physics = m_engine.find_service<Physics2D>();
    if (!c || !physics) return;
    // The up goes out wherever the finger lifts; only the click needs it to be over the collider
    // still.
    for (auto& r : receivers_on(c->object(), kTouchUp))
        if (r) r->on_touch_up(ev);
    // An up hook may have destroyed the collider, which would leave c dangling.
    if (!p.collider) return;
    auto under = physics->overlap_point(ev.world);
    if (std::find(under.begin(), under.end(), c) == under.end()) return;
    for (auto& r : receivers_on(c->object(), kTouchClick))
        if (r) r->on_touch_click(ev);
}

void UiSystem::tick_world_touches() {
    // Looping over a copy keeps the iteration valid whatever the drag hooks do to m_presses.
    std::vector<Press> held = m_presses;
    for (const Press& p : held) {
        if (p.on_ui || !p.collider) continue;
        const TouchEvent ev = event_for(p, p.last_position, {});
        for (auto& r : receivers_on(p.collider->object(), kTouchDrag))
            if (r) r->on_touch_drag(ev);
    }
}

}  // namespace eng
