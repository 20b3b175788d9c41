#pragma once
// Raw input as the backends deliver it: touches (the mouse is touch 0), keys
// held (the phone's back key is Escape on the desktop), and the wheel. The UI
// layer routes touches to targets; this holds the current state and the
// queue of events of the frame.
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;        // screen pixels, origin lower-left
    Vec2 delta;           // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back, F12, Other };

struct InputEvent {
    enum class Kind { Press, Move, Release, Wheel, KeyDown, KeyUp } kind = Kind::Press;
    int touch_id = 0;
    Vec2 position;
    float wheel = 0;
    Key key = Key::Other;
};

class Input {
public:
    void queue(InputEvent e) { m_queue.push_back(e); }
    // Called by the engine once a frame: applies the queued events to the
    // touch list and hands each event to the router (the UI layer).
    void begin_frame();
    void set_router(std::function<void(const InputEvent&)> router) { m_router = std::move(router); }

    const std::vector<Touch>& touches() const { return m_touches; }
    std::size_t touch_count() const { return m_touches.size(); }
    bool key_held(Key k) const;
    bool key_down_this_frame(Key k) const;
    float wheel_this_frame() const { return m_wheel; }
    // Where an object named `name` can be touched on screen (set by the UI
    // layer; scripted taps by name use it).
    void set_locator(std::function<std::optional<Vec2>(std::string_view name)> locator) { m_locator = std::move(locator); }
    std::optional<Vec2> locate(std::string_view name) const { return m_locator ? m_locator(name) : std::nullopt; }

    // Screen size the positions refer to.
    Vec2 screen_size() const { return m_screen; }
    void set_screen_size(Vec2 s) { m_screen = s; }

private:
    std::vector<InputEvent> m_queue;
    std::vector<Touch> m_touches;
    std::vector<Key> m_held;
    std::vector<Key> m_down;
    float m_wheel = 0;
    Vec2 m_screen{static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
    std::function<void(const InputEvent&)> m_router;
    std::function<std::optional<Vec2>(std::string_view)> m_locator;
};

}  // namespace eng
