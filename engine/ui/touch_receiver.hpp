#pragma once
// Touch events for components, as virtual hooks. Derive from TouchReceiver
// and say in the constructor which events you take (set_touch_events).
//
// On UI: a press hits the topmost raycast target under it; each kind of event
// then goes to the first object from the hit upwards (to the canvas) with an
// active receiver that takes that kind. So a press on a label inside a button
// clicks the button, and a drag on that button scrolls the scroll view around
// it: once the finger moves past kDragThreshold pixels the drag receiver gets
// the drag, the press receiver gets its up at once and no click follows.
//   down   - at the press
//   up     - at the release (or when a drag takes over the press)
//   click  - at the release, if it is over the object that was pressed
//   enter / exit - the pressed finger moves back onto / off the pressed object
//   begin_drag, drag, end_drag - movement of a press, on the drag receiver
// On the world (colliders), only where no UI raycast target took the touch:
// the first collider at the touch's world point (Physics2D::overlap_point
// order) is the pressed one, and every receiver on its object gets down, drag
// every frame while the finger stays down (moved or not), exit / enter as the
// finger leaves / re-enters the collider, up at the release wherever it is,
// and click at a release over the collider.
// A hook may destroy its own object; the router keeps only Refs. A UI
// receiver hidden or disabled since the press hears nothing more of it.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

inline constexpr float kDragThreshold = 10;  // screen pixels

struct TouchEvent {
    int touch_id = 0;
    Vec2 position;        // screen pixels, origin lower-left
    Vec2 press_position;  // where this touch went down
    Vec2 delta;           // movement since the last event of this touch
    Vec2 world;           // world point under the touch (main camera; z 0)
};

enum TouchEventKind : std::uint32_t {
    kTouchDown = 1u << 0,
    kTouchUp = 1u << 1,
    kTouchClick = 1u << 2,
    kTouchEnter = 1u << 3,
    kTouchExit = 1u << 4,
    kTouchDrag = 1u << 5,  // begin_drag, drag and end_drag together
    kTouchAll = 0x3Fu,
};

class TouchReceiver : public Component {
public:
    std::uint32_t touch_events() const { return m_touch_events; }
    bool takes(TouchEventKind kind) const { return (m_touch_events & kind) != 0; }

protected:
    // Which hooks the router calls; every kind by default.
    void set_touch_events(std::uint32_t kinds) { m_touch_events = kinds; }

    virtual void on_touch_down(const TouchEvent&) {}
    virtual void on_touch_up(const TouchEvent&) {}
    virtual void on_touch_click(const TouchEvent&) {}
    virtual void on_touch_enter(const TouchEvent&) {}
    virtual void on_touch_exit(const TouchEvent&) {}
    virtual void on_touch_begin_drag(const TouchEvent&) {}
    virtual void on_touch_drag(const TouchEvent&) {}
    virtual void on_touch_end_drag(const TouchEvent&) {}

private:
    friend class UiSystem;
    std::uint32_t m_touch_events = kTouchAll;
};

}  // namespace eng
