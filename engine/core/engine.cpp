#include "engine/core/engine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/state_home.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace {

// "device.network": "machine" follows the machine's routing table; "reachable"
// and "offline" force the answer. A window follows the machine unless told
// otherwise; a headless run is reachable, so the same command plays the same.
void apply_network_setting(Http& http, const Config& config, bool headless) {
    const std::string fallback = headless ? "reachable" : "machine";
    std::string mode = config.get("device.network", fallback);
    if (mode != "machine" && mode != "reachable" && mode != "offline") {
        log_warning("device.network: \"" + mode + "\" is none of machine, reachable, offline; " + fallback +
                    " is taken");
        mode = fallback;
    }
    if (mode == "machine")
        http.follow(make_machine_probe());
    else
        http.set_reachability(mode == "offline" ? Reachability::NotReachable : Reachability::ViaLocalArea);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : m_clock(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      m_config(std::move(options.config)),
      m_headless(options.headless) {
    // A new engine starts from a clean game: no record, constants or stores
    // left from an engine made earlier in this process.
    StateHome::reset_all();
    m_storage = std::make_unique<Storage>(options.data_dir);
    m_settings = std::make_unique<SettingsStore>(m_storage->path("settings.json"));
    m_resources = std::make_unique<Resources>(options.assets_dir);
    m_http = std::make_unique<Http>(options.transport ? std::move(options.transport) : make_curl_transport());
    apply_network_setting(*m_http, m_config, m_headless);
    m_bridge = std::make_unique<Bridge>();
    m_device = std::make_unique<Device>(m_config);
    m_input = std::make_unique<Input>();
    m_tweens = std::make_unique<TweenManager>();
    m_audio = std::make_unique<AudioOut>();
    m_world = std::make_unique<World>(*this);
    m_random.seed(static_cast<std::uint64_t>(m_config.get_int("engine.random_seed", 0x5EED)));
}

Engine::~Engine() {
    // Objects go before the services they may still call while going. A quit
    // asked for by one of their on_destroy hooks has nothing left to do.
    m_finished = true;
    m_world->destroy_all();
    m_tweens->kill_all();
}

bool Engine::start(std::string_view first_scene) {
    if (!m_world->load_scene(first_scene)) return false;
    m_world->apply_pending_scene();
    return true;
}

void Engine::step(float real_delta) {
    if (m_finished) return;
    // A broken frame time (not a number) would poison scaled time for good.
    const float unscaled = std::isfinite(real_delta) ? std::clamp(real_delta, 0.0f, kMaxFrameDelta) : 0.0f;
    m_time.unscaled_delta = unscaled;
    m_time.time_scale = m_time_scale;
    m_time.delta = unscaled * m_time_scale;
    m_time.unscaled_time += unscaled;
    m_time.time += m_time.delta;
    m_time.frame += 1;

    ++m_walking;
    m_world->begin_frame(m_time);
    m_bridge->deliver(*m_world);
    m_http->poll(m_time.unscaled_time);
    m_input->begin_frame();
    m_audio->update(m_time.unscaled_time);
    m_world->step(m_time);
    --m_walking;
    if (m_quit_requested) finish_now();
}

void Engine::set_background(bool background) {
    if (background == m_background) return;
    m_background = background;
    ++m_walking;
    if (background) {
        m_world->send_pause(true);
        m_world->send_focus(false);
    } else {
        m_world->send_focus(true);
        m_world->send_pause(false);
    }
    --m_walking;
    if (m_finish_deferred && m_walking == 0) finish_now();
}

void Engine::request_quit() { m_quit_requested = true; }

void Engine::finish_now() {
    if (m_finished) return;
    if (m_walking > 0) {
        m_quit_requested = true;
        m_finish_deferred = true;
        return;
    }
    m_finished = true;
    m_world->send_quit();
    m_settings->save();
    m_world->destroy_all();
    m_tweens->kill_all();
}

}  // namespace eng
