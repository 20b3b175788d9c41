#pragma once
// What the screen shows, written to an image file: PNG, or JPEG when the
// file name ends in ".jpg" or ".jpeg". The window backend captures its own
// window; headless runs draw the frame on a software surface. Builds without
// a drawing backend have none (Engine::screen_capture() is null).
#include <filesystem>

#include "engine/core/resources.hpp"

namespace eng {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The screen as it stands now. False (logged) when nothing was written.
    virtual bool capture(const std::filesystem::path& file) = 0;
    // A picture of the resources, written in the file's format.
    virtual bool write_picture(const Picture& picture, const std::filesystem::path& file) = 0;
};

// True for names ending in ".jpg" or ".jpeg", any case.
bool is_jpeg_name(const std::filesystem::path& file);

}  // namespace eng
