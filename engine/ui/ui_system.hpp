#pragma once
// The UI layer's engine service: routes touches (touch_receiver.hpp has the
// rules) and the two-finger pinch, locates objects for scripted taps by
// name, holds the focused text field and the screen-wide colour filter.
//
// It installs itself on the engine the first time any UI or world-drawing
// component is created (engine.service<UiSystem>()), so a scene never sets
// it up by hand; install_ui() does it up front (a backend feeding text).
// It owns the Input's router and locator: nothing else sets them. Routing
// happens inside Input::begin_frame (step 4 of a frame), one event at a time
// in the order the backend queued them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/touch_receiver.hpp"

namespace eng {

class InputField;
class Collider2D;

enum class TextKey { Backspace, Enter };

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Engine& engine() const { return m_engine; }

    // Typed text from the window backend (UTF-8, committed by the input
    // method) and editing keys; both go to the focused field, if any.
    void input_text(std::string_view utf8);
    void input_key(TextKey key);
    // The input method's text still being composed (not yet committed; the
    // window shows it beside the focused field). Committing text, or a focus
    // change, ends it.
    void input_composition(std::string_view utf8);
    const std::string& composition() const { return m_composition; }
    // Whether a field wants text (the backend starts or stops the input method).
    bool text_input_wanted() const { return focused_field() != nullptr; }
    InputField* focused_field() const;
    // Focusing another field (or none) ends the editing of the one before.
    void set_focused_field(InputField* field);
    // The focused field even while it is being disabled.
    InputField* focus_holder() const { return m_focused.get(); }

    // A colour multiplied into everything the cameras draw (not the UI): the
    // time-of-day grade of the sky scenes. White by default.
    Color color_filter() const { return m_filter; }
    void set_color_filter(Color c) { m_filter = c; }

    // The topmost UI object under a screen point that catches touches, or null.
    Object* ui_hit(Vec2 screen) const;
    // Where a named object can be tapped: the centre of its UI rect, else the
    // screen point of its collider's centre, else of its world position
    // (main camera). Inactive or unknown: nullopt.
    std::optional<Vec2> locate(std::string_view name) const;
    // Where a player could tap the named object: its located point, when the
    // object is shown (no group above it faded out wholly), the point lies on
    // the screen, and the topmost UI target there is the object or one of its
    // children (for a world object: no UI target is there). Otherwise
    // nullopt: it cannot be tapped now.
    // Scripted taps by name go through this.
    std::optional<Vec2> tap_point(std::string_view name) const;

    // The pinch of this frame, in screen pixels the fingers moved apart
    // (negative: together): with exactly two touches down, their distance
    // now less their distance a frame ago (from each touch's own delta);
    // the desktop's wheel adds kWheelPixels per notch up. A third finger
    // ends it. Window, headless and scripted pinches all arrive this way.
    static constexpr float kWheelPixels = 20;
    float pinch_this_frame() const;

    // Per frame, from Physics2D's late step: drag events of world touches
    // held on a collider (they fire every frame, moved or not).
    void tick_world_touches();

private:
    struct Press;
    void route(const InputEvent& e);
    void press(const InputEvent& e);
    void move(const InputEvent& e);
    void release(const InputEvent& e);
    Press* find_press(int touch_id);
    TouchEvent event_for(const Press& p, Vec2 position, Vec2 delta) const;

    Engine& m_engine;
    std::vector<Press> m_presses;
    Ref<InputField> m_focused;
    std::string m_composition;
    Color m_filter = Color::white();
};

// Installs the UI service now (it would be installed on first use anyway).
UiSystem& install_ui(Engine& engine);

}  // namespace eng
