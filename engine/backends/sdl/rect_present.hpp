#pragma once
// Shows only the changed rectangles of the window's back buffer, which then
// keeps every pixel drawn into it: the renderer draws the changed places
// straight there (Renderer::Keep::Output) and nothing is copied or swapped
// whole. Only for a software-rasterised OpenGL window on X11 (Mesa's
// GLX_MESA_copy_sub_buffer, whose copy leaves the back buffer as it was):
// there a full swap and a full-window copy are most of a frame's CPU, and
// there is no vertical sync to keep. A hardware display keeps its swap.
#include <SDL.h>

#include <memory>
#include <vector>

namespace eng {

class RectPresent {
public:
    virtual ~RectPresent() = default;
    // Null where the window cannot show part of its back buffer.
    static std::unique_ptr<RectPresent> open(SDL_Window* window, SDL_Renderer* renderer);
    // Shows these output rectangles (Y down) of what was drawn.
    virtual void show(const std::vector<SDL_Rect>& rects) = 0;
};

}  // namespace eng
