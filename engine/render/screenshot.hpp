#pragma once
// Screenshots without a window: the list is drawn by SDL's software renderer
// onto a surface of the list's size and saved as PNG. Needs no display and
// no video subsystem, so headless runs and tests can take them.
#include <filesystem>

#include "engine/core/draw.hpp"
#include "engine/core/screen_capture.hpp"

struct SDL_Surface;

namespace eng {

class Engine;

// PNG, or JPEG for a ".jpg"/".jpeg" name.
bool screenshot(const DrawList& list, const std::filesystem::path& file);
// Saves a surface as PNG, logging why not when it fails.
bool save_png(SDL_Surface* surface, const std::filesystem::path& file);
// Saves a surface as PNG or, for a ".jpg"/".jpeg" name, as JPEG (quality kJpegQuality).
bool save_image(SDL_Surface* surface, const std::filesystem::path& file);
inline constexpr int kJpegQuality = 90;

// The headless engine's screen capture: the frame as the engine stands,
// drawn on a software surface.
class FrameCapture : public ScreenCapture {
public:
    explicit FrameCapture(Engine& engine) : m_engine(engine) {}
    bool capture(const std::filesystem::path& file) override;
    bool write_picture(const Picture& picture, const std::filesystem::path& file) override;

private:
    Engine& m_engine;
};

// A picture file (SVG or PNG) rasterised at its natural size and saved as save_image does.
bool save_picture(const Picture& picture, const std::filesystem::path& file);

}  // namespace eng
