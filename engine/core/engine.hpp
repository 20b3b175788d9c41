#pragma once
// The engine: one instance per run (and one per test). It owns the world and
// every service, and steps frames. Game code reaches it through
// Component::engine(); nothing in the engine is a hidden global except the
// engine log.
//
// A frame (Engine::step):
//   1. frame time advances (scaled by the time scale, capped at kMaxFrameDelta)
//   2. plugin answers queued by the bridge are delivered
//   3. web requests are polled; their completion hooks run
//   4. input queued by the backend is routed; sound output learns the time
//   5. the world's phases (world.hpp), tweens among them
//   6. a requested quit: quit hooks, settings saved, all objects destroyed
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/audio.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/device.hpp"
#include "engine/core/draw.hpp"
#include "engine/core/input.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/picture_decoder.hpp"
#include "engine/core/screen_capture.hpp"
#include "engine/core/time.hpp"
#include "engine/core/tween.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http.hpp"
#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"

namespace eng {

struct EngineOptions {
    std::filesystem::path assets_dir;
    std::filesystem::path data_dir;
    Config config;
    std::unique_ptr<Clock> clock;              // default: SystemClock
    std::unique_ptr<HttpTransport> transport;  // default: libcurl
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *m_world; }
    TweenManager& tweens() { return *m_tweens; }
    Resources& resources() { return *m_resources; }
    Storage& storage() { return *m_storage; }
    SettingsStore& settings() { return *m_settings; }
    Config& config() { return m_config; }
    Http& http() { return *m_http; }
    Bridge& bridge() { return *m_bridge; }
    Device& device() { return *m_device; }
    Input& input() { return *m_input; }
    Clock& clock() { return *m_clock; }
    // Sound output; the window backend replaces it with one that really plays.
    AudioOut& audio() { return *m_audio; }
    void set_audio(std::unique_ptr<AudioOut> audio) { m_audio = std::move(audio); }
    // The screen as an image file; null in builds without a drawing backend.
    ScreenCapture* screen_capture() const { return m_capture.get(); }
    void set_screen_capture(std::unique_ptr<ScreenCapture> capture) { m_capture = std::move(capture); }
    // Decodes downloaded pictures before they are shown; null without a drawing backend.
    const PictureDecoder* picture_decoder() const { return m_decoder.get(); }
    void set_picture_decoder(std::unique_ptr<PictureDecoder> decoder) { m_decoder = std::move(decoder); }
    // Glyph measures for text layout: fixed in headless runs, the real font's in a window.
    const FontMetrics& font_metrics() const { return *m_metrics; }
    void set_font_metrics(std::unique_ptr<FontMetrics> metrics) {
        m_metrics = std::move(metrics);
        ++m_metrics_generation;
    }
    // Moves whenever the metrics are replaced (layouts kept by texts are redone).
    std::uint64_t font_metrics_generation() const { return m_metrics_generation; }
    Random& random() { return m_random; }
    bool headless() const { return m_headless; }

    // Registers a service of the layers above (audio, drawing, UI) by type,
    // owned by the engine and deleted before the world's objects... after them.
    template <class T>
    T& service();
    template <class T>
    T* find_service() const;
    template <class T, class... Args>
    T& install_service(Args&&... args);

    const FrameTime& time() const { return m_time; }
    float time_scale() const { return m_time_scale; }
    void set_time_scale(float scale) { m_time_scale = scale < 0 ? 0 : scale; }

    // Enters the first scene at once (before the first frame).
    bool start(std::string_view first_scene);
    // One frame of `real_delta` seconds.
    void step(float real_delta);

    // Background and return: pause(true) then focus(false); focus(true) then pause(false).
    void set_background(bool background);
    bool in_background() const { return m_background; }

    // Quit runs at the end of the current frame (or at once between frames
    // when `now`): quit hooks, settings store saved, every object destroyed.
    void request_quit();
    bool quit_requested() const { return m_quit_requested; }
    bool finished() const { return m_finished; }
    // Between frames: at once. From a hook inside a frame (or inside the
    // background/return walk): once that walk is over, as objects may not
    // be deleted while the engine still walks them.
    void finish_now();

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceBox : ServiceBase {
        template <class... Args>
        explicit ServiceBox(Args&&... a) : value(std::forward<Args>(a)...) {}
        T value;
    };

    std::unique_ptr<Clock> m_clock;
    Config m_config;
    bool m_headless;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<Bridge> m_bridge;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<AudioOut> m_audio;
    std::unique_ptr<ScreenCapture> m_capture;
    std::unique_ptr<PictureDecoder> m_decoder;
    std::unique_ptr<FontMetrics> m_metrics = std::make_unique<FixedFontMetrics>();
    std::uint64_t m_metrics_generation = 0;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<ServiceBase>>> m_services;
    std::unique_ptr<World> m_world;
    Random m_random;
    FrameTime m_time;
    float m_time_scale = 1;
    bool m_background = false;
    bool m_quit_requested = false;
    bool m_finished = false;
    int m_walking = 0;  // step or background walks under way
    bool m_finish_deferred = false;
};

template <class T>
T* Engine::find_service() const {
    for (auto& [type, box] : m_services)
        if (*type == typeid(T)) return &static_cast<ServiceBox<T>*>(box.get())->value;
    return nullptr;
}

template <class T, class... Args>
T& Engine::install_service(Args&&... args) {
    for (auto& [type, box] : m_services)
        if (*type == typeid(T)) {
            box = std::make_unique<ServiceBox<T>>(std::forward<Args>(args)...);
            return static_cast<ServiceBox<T>*>(box.get())->value;
        }
    m_services.emplace_back(&typeid(T), std::make_unique<ServiceBox<T>>(std::forward<Args>(args)...));
    return static_cast<ServiceBox<T>*>(m_services.back().second.get())->value;
}

template <class T>
T& Engine::service() {
    if (T* t = find_service<T>()) return *t;
    return install_service<T>(*this);
}

}  // namespace eng
