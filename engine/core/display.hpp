#pragma once
// What the game asks of the display, and what the window tells back; an
// engine service (`engine.service<eng::FramePacing>()`), read and written by
// the window backend once a frame. Headless runs keep their fixed 60 frames.
namespace eng {

class Engine;

struct FramePacing {
    explicit FramePacing(Engine&) {}
    // Asked by the game: vertical-sync count (0 off, -1 as the window opened)
    // and the frame rate to aim at (-1: the window's own); the window applies
    // them when they change.
    int vsync_count = -1;
    int target_frame_rate = -1;
    // Told by the window: pictures the screen shows that are still being
    // rasterised (a scene's curtain stays up for them).
    int pictures_pending = 0;
};

}  // namespace eng
