#pragma once
// Routines: C++20 coroutines that wait across frames. A routine is started by
// a component (Component::start_routine) and belongs to it: it ends when the
// component is destroyed or its object is deactivated, or when stopped. It
// runs at once up to its first wait; later resumes happen in the routine
// phase of the frame, after the per-frame hooks (end-of-frame waits resume in
// the end-of-frame phase).
//
//   eng::Routine Logo::boot() {
//       co_await eng::wait_seconds(1.0f);
//       co_await eng::wait_until([this] { return ready; });
//   }
//
// Do not build a lambda with captures by value inside the co_await expression
// itself: the compiler this game is built with (GCC 12) may destroy such a
// temporary twice. Name it first (`auto done = [..] {..}; co_await
// eng::wait_until(done);`) or capture only `this` or references.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/net/http.hpp"

namespace eng {

// Times the waits are measured against; owned by the engine.
struct RoutineClock {
    double scaled = 0;  // scaled seconds since start
    double real = 0;    // unscaled seconds since start
    std::uint64_t frame = 0;
};

struct RoutineWait {
    enum class Kind { Ready, NextFrame, Scaled, Real, Until, EndOfFrame } kind = Kind::Ready;
    double until = 0;
    std::uint64_t after_frame = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        const RoutineClock* clock = nullptr;
        bool finished = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = o.m_handle;
            o.m_handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    Handle release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    Handle m_handle;
};

// Identifies a started routine; done() is true once it has finished or been stopped.
class RoutineRef {
public:
    RoutineRef() = default;
    explicit RoutineRef(std::shared_ptr<bool> done) : m_done(std::move(done)) {}
    bool done() const { return !m_done || *m_done; }
    bool valid() const { return m_done != nullptr; }
    const std::shared_ptr<bool>& state() const { return m_done; }

private:
    std::shared_ptr<bool> m_done;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits on scaled time (stops while the time scale is 0).
detail::WaitAwaiter wait_seconds(float seconds);
// Waits on unscaled time.
detail::WaitAwaiter wait_real_seconds(float seconds);
detail::WaitAwaiter next_frame();
detail::WaitAwaiter end_of_frame();
// Checked once a frame in the routine phase (first check: the next frame).
detail::WaitAwaiter wait_until(std::function<bool()> condition);
detail::WaitAwaiter wait_request(HttpHandle request);
detail::WaitAwaiter wait_routine(RoutineRef routine);

}  // namespace eng
