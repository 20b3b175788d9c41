#include "engine/backends/sdl/rect_present.hpp"

#include <SDL_syswm.h>

#include <cstring>
#include <string_view>

namespace eng {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// GLX, reached through SDL's GL loader so that nothing links libGL itself.
using CopySubBuffer = void (*)(Display*, ::Window, int, int, int, int);
using QueryExtensions = const char* (*)(Display*, int);
using QueryRenderer = int (*)(int, unsigned int*);
using CurrentContext = void* (*)();
constexpr int kRendererAccelerated = 0x8186;  // GLX_RENDERER_ACCELERATED_MESA

bool has_extension(const char* list, std::string_view name) {
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const auto end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

class GlxRectPresent : public RectPresent {
public:
    GlxRectPresent(SDL_Window* window, SDL_Renderer* renderer, Display* display, ::Window drawable, CopySubBuffer copy)
        : m_window(window), m_renderer(renderer), m_display(display), m_drawable(drawable), m_copy(copy) {}
    void show(const std::vector<SDL_Rect>& rects) override {
        SDL_RenderFlush(m_renderer);  // SDL batches its commands; they must reach GL first
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        // GLX counts rows from the bottom.
        for (const SDL_Rect& r : rects) m_copy(m_display, m_drawable, r.x, h - r.y - r.h, r.w, r.h);
    }

private:
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    Display* m_display;
    ::Window m_drawable;
    CopySubBuffer m_copy;
};

}  // namespace
#endif

std::unique_ptr<RectPresent> RectPresent::open(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return nullptr;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    auto extensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto accelerated = reinterpret_cast<QueryRenderer>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    // SDL can be told to run OpenGL through EGL even on X11; these calls are GLX's.
    if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return nullptr;
    auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    if (!current || !current() || !extensions || !accelerated || !copy) return nullptr;
    Display* display = wm.info.x11.display;
    const char* list = extensions(display, DefaultScreen(display));
    if (!has_extension(list, "GLX_MESA_copy_sub_buffer") || !has_extension(list, "GLX_MESA_query_renderer"))
        return nullptr;
    unsigned int hardware = 1;
    if (!accelerated(kRendererAccelerated, &hardware) || hardware) return nullptr;
    return std::make_unique<GlxRectPresent>(window, renderer, display, wm.info.x11.window, copy);
#else
    (void)window;
    (void)renderer;
    return nullptr;
#endif
}

}  // namespace eng
