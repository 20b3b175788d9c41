#pragma once
// The headless backend: no window, no sound device. Frames are stepped by
// hand against a fake clock that moves with them; input is injected; what
// would have been heard or opened is recorded by the engine's services.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"

namespace eng {

struct HeadlessOptions {
    std::filesystem::path assets_dir;
    std::filesystem::path data_dir;
    Config config;
    std::unique_ptr<HttpTransport> transport;  // default: a FakeTransport
    std::string start_local_time;              // "YYYY-MM-DDTHH:MM:SS"; default 2026-01-01T09:00:00
    int tz_offset_minutes = 0;
    // Texts are laid out with the window's font, so a headless run wraps and
    // sizes them as the player sees them. Engine unit tests that pin exact
    // layout numbers ask for the fixed metrics instead.
    bool fixed_font_metrics = false;
    // With a real network: before a frame moves the simulated clock on, wait
    // in real time for the requests in flight to finish, so a run gives the
    // same outcome however fast the network answers.
    bool settle_network = false;
};

class Headless {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Headless(HeadlessOptions options);
    ~Headless();

    Engine& engine() { return *m_engine; }
    FakeClock& clock() { return *m_clock; }
    // The fake transport when the options gave none (else null).
    FakeTransport* fake_http() { return m_fake_http; }

    // One frame: the wall clock moves by dt, then the engine steps.
    void step(float dt = kFrame);
    void run_frames(int frames, float dt = kFrame);
    void run_seconds(double seconds, float dt = kFrame);
    // Steps until the condition holds or the time runs out; true if it held.
    bool run_until(const std::function<bool()>& condition, double max_seconds, float dt = kFrame);

    // Input, delivered at the next frame. Positions are screen pixels,
    // origin at the lower left.
    void press(Vec2 at, int touch = 0);
    void move(Vec2 to, int touch = 0);
    void release(Vec2 at, int touch = 0);
    // Press, one frame, release, one frame.
    void tap(Vec2 at);
    // Taps the centre of a named object on screen (false if the UI layer
    // cannot place it).
    bool tap(std::string_view object_name);
    void drag(Vec2 from, Vec2 to, int steps = 6);
    // Two fingers on a level line through `center`, `from` pixels apart,
    // spread (or closed) to `to` pixels apart over `steps` frames, then lifted.
    void pinch(Vec2 center, float from, float to, int steps = 6);
    void key(Key k);

private:
    FakeClock* m_clock = nullptr;
    FakeTransport* m_fake_http = nullptr;
    bool m_settle_network = false;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace eng
