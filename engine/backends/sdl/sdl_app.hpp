#pragma once
// The window backend: a window showing the game's portrait screen (scaled to
// fit the desktop, letterboxed when resized, sharp on high-DPI displays),
// real sound and the real font, and the frame loop:
//   events → engine input (the mouse is touch 0, fingers are touches 1.., the
//   wheel is Wheel, Escape is the back key, F12 saves a screenshot into the
//   data folder, closing the window quits through the quit hooks, losing
//   focus or minimising sends the game to the background)
//   → engine.step(real seconds since the last frame) → the frame built, and
//   drawn and shown only when it differs from the one on screen, and then
//   only where it differs (whole when the window was exposed, restored or
//   resized, or a picture finished rasterising) → the rest of the frame
//   waited out (vsync, else a timer).
// Pictures are rasterised on worker threads into the data folder's
// cache/rasters/ and told to the game through eng::FramePacing, which also
// carries the game's vsync and frame-rate request, applied here.
// The app installs its sound output, font metrics, screen capture and link
// opener on the engine when it opens; the engine must outlive the app.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/backends/sdl/rect_present.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/render.hpp"

namespace eng {

struct SdlAppOptions {
    std::string title = "Museum";
    int screen_w = kScreenWidth, screen_h = kScreenHeight;
    int target_fps = 60;
    bool vsync = true;
    long max_frames = -1;    // run() returns after this many frames (-1: no limit)
    double max_seconds = -1; // or after this many real seconds
    std::filesystem::path screenshot_dir;  // F12; default: the engine's data folder
    // Fills the frame's draw list: the window hands the same two lists back
    // frame after frame, so a large frame reuses their storage.
    std::function<void(Engine&, DrawList&)> build_frame;
};

class SdlApp {
public:
    SdlApp(Engine& engine, SdlAppOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // False when no window could be opened (error() says why).
    bool ok() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }

    // One pass of the loop. False once the engine has finished; the last
    // frame drawn stays available for a screenshot.
    bool frame();
    // Passes until the engine finishes or a limit of the options is reached;
    // at a limit the engine is left running (the caller quits it).
    void run();
    long frames() const { return m_frames; }
    // Frames actually drawn and shown (an unchanged frame is not).
    long draws() const { return m_draws; }
    Renderer& renderer() { return *m_draw; }

    // Saves the game's screen as the window shows it now (without the
    // bars) as PNG; before the first frame, the frame as the engine is now.
    bool save_screenshot(const std::filesystem::path& file);
    // Where F12 saves next: screenshot_<n>.png, the first n from 1 not taken.
    std::filesystem::path next_screenshot_path() const;

private:
    void handle(const SDL_Event& e);
    // Window coordinates to the game's screen (origin lower left).
    Vec2 to_screen(float window_x, float window_y) const;
    void queue(InputEvent::Kind kind, int touch, Vec2 at);
    void key(const SDL_KeyboardEvent& k, bool down);
    void apply_pacing();

    Engine& m_engine;
    SdlAppOptions m_options;
    std::string m_error;
    bool m_video = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::shared_ptr<FontSet> m_fonts;
    std::unique_ptr<Renderer> m_draw;
    std::unique_ptr<RectPresent> m_rect_present;  // null: each shown frame is swapped in whole
    DrawList m_last;
    DrawList m_next;  // built here, then swapped with m_last when it differs
    bool m_drawn = false;
    bool m_redraw = true;  // the window lost what it showed (expose, resize)
    long m_draws = 0;
    int m_vsync_asked = -2, m_rate_asked = -2;  // the pacing request applied last
    int m_fps = 60;                             // frames a second aimed at now
    Connection m_scene_loaded;
    Letterbox m_box;
    bool m_mouse_down = false;
    std::map<SDL_FingerID, int> m_fingers;  // to touch ids 1..
    Uint64 m_last_counter = 0;
    long m_frames = 0;
};

}  // namespace eng
