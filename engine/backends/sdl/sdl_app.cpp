#include "engine/backends/sdl/sdl_app.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/display.hpp"

#include "engine/backends/sdl/sdl_audio.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/sdl_picture_decoder.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace {
// The window as it shows the game, without the bars.
class WindowCapture : public ScreenCapture {
public:
    explicit WindowCapture(SdlApp& app) : m_app(app) {}
    bool capture(const std::filesystem::path& file) override { return m_app.save_screenshot(file); }
    bool write_picture(const Picture& picture, const std::filesystem::path& file) override {
        return save_picture(picture, file);
    }

private:
    SdlApp& m_app;
};

// Links open with the desktop's own opener, started without a shell so an
// address can never become a command (nor an option: a leading '-').
class DesktopLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override {
        // The base class is told of every address, including those that the next line does not
        // launch.
        LinkOpener::open(url);
        if (!url.empty() && url[0] != '-') spawn_detached({"xdg-open", url});
    }
};
}  // namespace

SdlApp::SdlApp(Engine& engine, SdlAppOptions options) : m_engine(engine), m_options(std::move(options)) {
    if (m_options.screenshot_dir.empty()) m_options.screenshot_dir = engine.storage().data_dir();
    m_fonts = std::make_shared<FontSet>();
    engine.set_font_metrics(std::make_unique<TtfFontMetrics>(m_fonts));
    engine.set_picture_decoder(std::make_unique<SdlPictureDecoder>());
    engine.set_audio(std::make_unique<SdlAudio>());
    engine.device().set_link_opener(std::make_unique<DesktopLinkOpener>());
    engine.input().set_screen_size(
        {static_cast<float>(m_options.screen_w), static_cast<float>(m_options.screen_h)});

    // Fingers come as touches only, never doubled as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    m_video = true;

    // The reference size, shrunk to fit the desktop (leaving room for a title bar).
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        (usable.w < m_options.screen_w || usable.h < m_options.screen_h))
        scale = std::min(static_cast<float>(usable.w) / static_cast<float>(m_options.screen_w),
                         static_cast<float>(usable.h) * 0.92f / static_cast<float>(m_options.screen_h));
    const int w = std::max(1, static_cast<int>(static_cast<float>(m_options.screen_w) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(m_options.screen_h) * scale));
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_error = std::string("SDL window: ") + SDL_GetError();
        return;
    }
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (m_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_renderer = SDL_CreateRenderer(m_window, -1, flags);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        m_error = std::string("SDL renderer: ") + SDL_GetError();
        return;
    }
    // Rasterising runs beside the frames, on the cores the game leaves free.
    RasterOptions raster;
    raster.cache_dir = engine.storage().data_dir() / "cache" / "rasters";
    raster.workers = RasterWorkers::machine_threads();
    // The last frame is kept and only what changed is drawn again: in the
    // window's own back buffer where it can show just those places, else in
    // a texture copied out whole. SDL's own software renderer samples a
    // stretched picture differently when it is cut, which would show seams
    // at those edges: there the backdrop is kept.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!software) m_rect_present = RectPresent::open(m_window, m_renderer);
    const Renderer::Keep keep = software         ? Renderer::Keep::Backdrop
                                : m_rect_present ? Renderer::Keep::Output
                                                 : Renderer::Keep::Frame;
    m_draw = std::make_unique<Renderer>(m_renderer, m_fonts, std::move(raster), keep);
    // A scene keeps only the pictures it draws.
    m_scene_loaded = engine.world().on_scene_loaded(
        [this](const std::string&) { m_draw->textures().release_after_next_frame(); });
    apply_pacing();
    // The game's shares capture the window through this.
    engine.set_screen_capture(std::make_unique<WindowCapture>(*this));
}

// Teardown runs in the reverse order of creation, and each handle is checked because the
// constructor may have returned before making it.
SdlApp::~SdlApp() {
    // The engine outlives the window: its capture must not call back here.
    m_engine.set_screen_capture(nullptr);
    m_draw.reset();  // its textures go before their renderer
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Turns window coordinates into the engine's screen pixels in two stages, first to output pixels
// and then through the letterbox of the last drawn frame. With a window 400 points wide and an
// output of 800 pixels, x 100 becomes 200 before the letterbox is applied.
Vec2 SdlApp::to_screen(float window_x, float window_y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    // On high-DPI displays the output has more pixels than the window has points.
    return m_box.to_screen({window_x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
                            window_y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))});
}

void SdlApp::queue(InputEvent::Kind kind, int touch, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.touch_id = touch;
    e.position = at;
    m_engine.input().queue(e);
}

void SdlApp::key(const SDL_KeyboardEvent& k, bool down) {
    // Typing into a text field: editing keys repeat, the rest are the game's.
    if (down && SDL_IsTextInputActive()) {
        if (auto* ui = m_engine.find_service<UiSystem>()) {
            // Returning here keeps these keys from the game and comes before the repeat check, so
            // holding Backspace goes on deleting.
            if (k.keysym.sym == SDLK_BACKSPACE) return ui->input_key(TextKey::Backspace);
            if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) return ui->input_key(TextKey::Enter);
        }
    }
    // From here on a held key counts once, at its first press.
    if (k.repeat) return;
    Key which = Key::Other;
    if (k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_AC_BACK) which = Key::Back;
    if (k.keysym.sym == SDLK_F12) {
        which = Key::F12;
        // Only on the way down, so one press writes one file; the key itself is still queued for
        // the game.
        if (down) save_screenshot(next_screenshot_path());
    }
    if (which == Key::Other) return;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = which;
    m_engine.input().queue(e);
}

void SdlApp::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: m_engine.request_quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: m_engine.request_quit(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: m_engine.set_background(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    m_engine.set_background(false);
                    m_redraw = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN: m_redraw = true; break;
                default: break;
            }
            break;
        // The kept frame is a target texture, which these leave blank.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: m_redraw = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_mouse_down = true;
            queue(InputEvent::Kind::Press, 0, to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouse_down) break;
            queue(InputEvent::Kind::Move, 0, to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouse_down) break;
            m_mouse_down = false;
            queue(InputEvent::Kind::Release, 0, to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            InputEvent w;
            w.kind = InputEvent::Kind::Wheel;
            w.position = to_screen(static_cast<float>(mx), static_cast<float>(my));
            w.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            m_engine.input().queue(w);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            int ww = 1, wh = 1;
            SDL_GetWindowSize(m_window, &ww, &wh);
            const Vec2 at = to_screen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN) {
                int id = 1;  // the lowest free one, as a phone numbers its touches
                while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](auto& f) { return f.second == id; })) ++id;
                m_fingers[e.tfinger.fingerId] = id;
                queue(InputEvent::Kind::Press, id, at);
                break;
            }
            auto it = m_fingers.find(e.tfinger.fingerId);
            if (it == m_fingers.end()) break;
            queue(e.type == SDL_FINGERUP ? InputEvent::Kind::Release : InputEvent::Kind::Move, it->second, at);
            if (e.type == SDL_FINGERUP) m_fingers.erase(it);
            break;
        }
        case SDL_TEXTINPUT:
            if (auto* ui = m_engine.find_service<UiSystem>()) ui->input_text(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (auto* ui = m_engine.find_service<UiSystem>()) ui->input_composition(e.edit.text);
            break;
        case SDL_KEYDOWN: key(e.key, true); break;
        case SDL_KEYUP: key(e.key, false); break;
        default: break;
    }
}

bool SdlApp::frame() {
    if (!ok() || m_engine.finished()) return false;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frame_seconds = 1.0 / std::max(1, m_fps);
    const double dt = m_last_counter ? static_cast<double>(start - m_last_counter) / static_cast<double>(freq)
                                     : frame_seconds;
    m_last_counter = start;

    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    m_engine.step(static_cast<float>(dt));
    ++m_frames;
    if (m_engine.finished()) return false;
    // The platform's input method is up exactly while a text field is focused.
    if (auto* ui = m_engine.find_service<UiSystem>()) {
        const bool wanted = ui->text_input_wanted();
        if (wanted && !SDL_IsTextInputActive()) SDL_StartTextInput();
        if (!wanted && SDL_IsTextInputActive()) SDL_StopTextInput();
    }

    apply_pacing();

    // A frame like the one on screen is not drawn again: on a still screen
    // the window costs its events and the frame's build only.
    const bool arrived = m_draw->textures().poll() > 0;
    bool changed = !m_drawn || m_redraw || arrived;
    if (m_options.build_frame) {
        m_options.build_frame(m_engine, m_next);
        if (!(m_next == m_last)) {
            std::swap(m_last, m_next);
            changed = true;
        }
    }
    if (changed) {
        if (m_redraw) m_draw->redraw_all();
        m_box = m_draw->draw(m_last);
        m_drawn = true;
        m_redraw = false;
        ++m_draws;
        if (m_rect_present)
            m_rect_present->show(m_draw->redrawn());
        else
            SDL_RenderPresent(m_renderer);
    }
    m_engine.service<FramePacing>().pictures_pending = m_draw->textures().missing();

    // Vsync usually did the waiting; without it (or on a fast display) a timer does.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    if (spent < frame_seconds) SDL_Delay(static_cast<Uint32>((frame_seconds - spent) * 1000.0));
    return true;
}

void SdlApp::run() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    auto limit_reached = [&] {
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
        // A negative limit means no limit, while 0 stops before the first frame. Both limits are
        // tested between frames, so a frame under way is completed.
        return (m_options.max_frames >= 0 && m_frames >= m_options.max_frames) ||
               (m_options.max_seconds >= 0 && elapsed >= m_options.max_seconds);
    };
    while (!limit_reached() && frame()) {
    }
}

void SdlApp::apply_pacing() {
    const FramePacing& p = m_engine.service<FramePacing>();
    if (p.vsync_count == m_vsync_asked && p.target_frame_rate == m_rate_asked) return;
    m_vsync_asked = p.vsync_count;
    m_rate_asked = p.target_frame_rate;
    m_fps = m_rate_asked > 0 ? m_rate_asked : m_options.target_fps;
    // The frame timer keeps the target with vsync on or off.
    const bool vsync = m_vsync_asked < 0 ? m_options.vsync : m_vsync_asked > 0;
    SDL_RenderSetVSync(m_renderer, vsync ? 1 : 0);
}

bool SdlApp::save_screenshot(const std::filesystem::path& file) {
    if (!ok()) return false;
    if (!m_drawn && m_options.build_frame && !m_engine.finished()) {  // nothing shown yet: the frame as it is now
        m_options.build_frame(m_engine, m_last);
        m_drawn = true;
    }
    if (!m_drawn) return false;
    // Drawn again into the back buffer, which is read before anything is
    // shown; with every picture in it, however long the raster takes.
    m_draw->textures().finish_pending();
    const Letterbox box = m_draw->draw(m_last);
    m_redraw = true;  // the back buffer no longer holds what was shown
    const SDL_Rect r{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                     static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height()))};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool saved = false;
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) == 0) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        saved = save_image(s, file);
    } else {
        log_warning(std::string("Screenshot failed: ") + SDL_GetError());
    }
    SDL_FreeSurface(s);
    return saved;
}

std::filesystem::path SdlApp::next_screenshot_path() const {
    // Numbered like the shares: the first number not yet taken.
    std::filesystem::path p;
    for (int n = 1; p.empty() || std::filesystem::exists(p); ++n)
        p = m_options.screenshot_dir / ("screenshot_" + std::to_string(n) + ".png");
    return p;
}

}  // namespace eng
