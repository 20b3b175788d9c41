/*
 * Makers for the waits a routine can co_await. Each one fills in a wait with relative seconds or a
 * condition, and await_suspend stores it on the promise once its times are absolute.
 */
#include "engine/core/routine.hpp"

namespace eng {
namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    RoutineWait w = std::move(wait);
    if (p.clock) {
        w.after_frame = p.clock->frame;
        // Seconds become a deadline on the matching clock: 1.5 awaited at scaled time 10 gives
        // until = 11.5.
        if (w.kind == RoutineWait::Kind::Scaled) w.until += p.clock->scaled;
        if (w.kind == RoutineWait::Kind::Real) w.until += p.clock->real;
    }
    p.wait = std::move(w);
}

}  // namespace detail

using detail::WaitAwaiter;

WaitAwaiter wait_seconds(float seconds) { return {{RoutineWait::Kind::Scaled, seconds, 0, {}}}; }
WaitAwaiter wait_real_seconds(float seconds) { return {{RoutineWait::Kind::Real, seconds, 0, {}}}; }
WaitAwaiter next_frame() { return {{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }
WaitAwaiter end_of_frame() { return {{RoutineWait::Kind::EndOfFrame, 0, 0, {}}}; }
WaitAwaiter wait_until(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, 0, std::move(condition)}};
}
WaitAwaiter wait_request(HttpHandle request) {
    // A null handle counts as done.
    return wait_until([request = std::move(request)] { return !request || request->done(); });
}
WaitAwaiter wait_routine(RoutineRef routine) {
    return wait_until([routine = std::move(routine)] { return routine.done(); });
}

}  // namespace eng
