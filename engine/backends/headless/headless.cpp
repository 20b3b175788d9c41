#include "engine/backends/headless/headless.hpp"

#ifdef MUSEUM_WITH_SDL
#include "engine/render/sdl_picture_decoder.hpp"
#include "engine/render/ttf_font_metrics.hpp"
#endif

namespace eng {

Headless::Headless(HeadlessOptions options) {
    auto clock = std::make_unique<FakeClock>(0, options.tz_offset_minutes);
    clock->set_local(options.start_local_time.empty() ? "2026-01-01T09:00:00" : options.start_local_time);
    m_clock = clock.get();
    EngineOptions eo;
    eo.assets_dir = options.assets_dir;
    eo.data_dir = options.data_dir;
    eo.config = std::move(options.config);
    eo.clock = std::move(clock);
    if (options.transport) {
        eo.transport = std::move(options.transport);
    } else {
        auto fake = std::make_unique<FakeTransport>();
        m_fake_http = fake.get();
        eo.transport = std::move(fake);
    }
    eo.headless = true;
    m_settle_network = options.settle_network;
    m_engine = std::make_unique<Engine>(std::move(eo));
#ifdef MUSEUM_WITH_SDL
    if (!options.fixed_font_metrics) m_engine->set_font_metrics(make_real_font_metrics());
    m_engine->set_picture_decoder(std::make_unique<SdlPictureDecoder>());
#endif
}

Headless::~Headless() = default;

void Headless::step(float dt) {
    if (m_settle_network) m_engine->http().settle();
    m_clock->advance_seconds(dt);
    m_engine->step(dt);
}

void Headless::run_frames(int frames, float dt) {
    for (int i = 0; i < frames && !m_engine->finished(); ++i) step(dt);
}

void Headless::run_seconds(double seconds, float dt) {
    // Adding a half rounds to the nearest frame: one second at the default dt divides to just
    // under 60, which plain truncation would turn into 59.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    run_frames(frames, dt);
}

bool Headless::run_until(const std::function<bool()>& condition, double max_seconds, float dt) {
    double t = 0;
    while (!condition()) {
        // The condition is tested before the time limit, so one that comes true on the last
        // allowed step still counts.
        if (t >= max_seconds || m_engine->finished()) return false;
        step(dt);
        t += dt;
    }
    return true;
}

void Headless::press(Vec2 at, int touch) {
    m_engine->input().queue({InputEvent::Kind::Press, touch, at, 0, Key::Other});
}
void Headless::move(Vec2 to, int touch) {
    m_engine->input().queue({InputEvent::Kind::Move, touch, to, 0, Key::Other});
}
void Headless::release(Vec2 at, int touch) {
    m_engine->input().queue({InputEvent::Kind::Release, touch, at, 0, Key::Other});
}

void Headless::tap(Vec2 at) {
    press(at);
    step();
    release(at);
    step();
}

bool Headless::tap(std::string_view object_name) {
    auto at = m_engine->input().locate(object_name);
    if (!at) return false;
    tap(*at);
    return true;
}

void Headless::drag(Vec2 from, Vec2 to, int steps) {
    press(from);
    step();
    for (int i = 1; i <= steps; ++i) {
        // The last move lands on the end point itself; with 6 steps the drag takes 8 frames,
        // counting press and release.
        move(lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        step();
    }
    release(to);
    step();
}

void Headless::pinch(Vec2 center, float from, float to, int steps) {
    // Finger 0 is on the left and finger 1 on the right: a centre at x 100 with a gap of 40 gives
    // 80 and 120.
    auto at = [&](float gap, int finger) { return Vec2{center.x + (finger ? gap : -gap) / 2, center.y}; };
    press(at(from, 0), 0);
    press(at(from, 1), 1);
    step();
    for (int i = 1; i <= steps; ++i) {
        const float gap = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        move(at(gap, 0), 0);
        move(at(gap, 1), 1);
        step();
    }
    release(at(to, 0), 0);
    release(at(to, 1), 1);
    step();
}

void Headless::key(Key k) {
    m_engine->input().queue({InputEvent::Kind::KeyDown, 0, {}, 0, k});
    step();
    m_engine->input().queue({InputEvent::Kind::KeyUp, 0, {}, 0, k});
    step();
}

}  // namespace eng
