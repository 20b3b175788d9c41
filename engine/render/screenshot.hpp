#pragma once
// Screenshots without a window: the list is drawn by SDL's software renderer
// onto a surface of the list's size and saved as PNG. Needs no display and
// no video subsystem, so headless runs and tests can take them.
#include <filesystem>

#include "engine/core/draw.hpp"

struct SDL_Surface;

namespace eng {

bool screenshot(const DrawList& list, const std::filesystem::path& file);
// Saves a surface as PNG, logging why not when it fails.
bool save_png(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace eng
