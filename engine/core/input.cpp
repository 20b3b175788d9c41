/*
 * Turns the events queued since the last frame into the current touches, keys and wheel movement.
 * Each frame first ages the old state, then applies the events in order and passes each one to the
 * router, so touches and held keys last across frames while key presses and wheel movement start
 * afresh.
 */
#include "engine/core/input.hpp"

#include <algorithm>

namespace eng {

// An ended touch stays listed for the whole frame in which it ended, so readers can see the
// release before it is dropped here.
void Input::begin_frame() {
    // Ended touches of the last frame leave; the rest become stationary.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    m_touches.end());
    for (auto& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
    }
    m_down.clear();
    m_wheel = 0;
    // Taking the queue out first means an event queued by the router waits for the next frame and
    // can't disturb this loop.
    auto events = std::move(m_queue);
    m_queue.clear();
    for (const InputEvent& e : events) {
        auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.id == e.touch_id; });
        switch (e.kind) {
            case InputEvent::Kind::Press:
                if (it == m_touches.end()) {
                    m_touches.push_back({e.touch_id, e.position, {0, 0}, TouchPhase::Began});
                } else {
                    it->position = e.position;
                    it->phase = TouchPhase::Began;
                }
                break;
            case InputEvent::Kind::Move:
                if (it != m_touches.end()) {
                    // Several moves in one frame add up: x from 10 to 13 to 18 gives a delta of 8.
                    it->delta = it->delta + (e.position - it->position);
                    it->position = e.position;
                    // A touch that begins and moves in one frame stays Began, so its start isn't
                    // missed.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case InputEvent::Kind::Release:
                if (it != m_touches.end()) {
                    it->delta = it->delta + (e.position - it->position);
                    it->position = e.position;
                    it->phase = TouchPhase::Ended;
                }
                break;
            case InputEvent::Kind::Wheel: m_wheel += e.wheel; break;
            case InputEvent::Kind::KeyDown:
                // A repeated KeyDown adds no second held entry, but still counts as pressed this
                // frame.
                if (!key_held(e.key)) m_held.push_back(e.key);
                m_down.push_back(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                m_held.erase(std::remove(m_held.begin(), m_held.end(), e.key), m_held.end());
                break;
        }
        // Runs after the state is updated, so the router sees the event already applied.
        if (m_router) m_router(e);
    }
}

bool Input::key_held(Key k) const { return std::find(m_held.begin(), m_held.end(), k) != m_held.end(); }
bool Input::key_down_this_frame(Key k) const { return std::find(m_down.begin(), m_down.end(), k) != m_down.end(); }

}  // namespace eng
