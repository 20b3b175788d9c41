#pragma once
// Reading the X server's copy of a window: what the player sees, not what
// the renderer holds. Kept apart because X11's headers define names
// (None, Bool, Status...) that clash with the rest.
#include <SDL.h>

namespace windowtest {

// The pixel shown at (x, y) of the window, as 0xRRGGBB; 0xFFFFFFFF when it
// cannot be read (not an X11 window).
Uint32 shown_pixel(SDL_Window* window, int x, int y);

}  // namespace windowtest
