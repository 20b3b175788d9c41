#include "x11_fixture.hpp"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace windowtest {

Uint32 shown_pixel(SDL_Window* window, int x, int y) {
    // libX11 is loaded with SDL; its reader is looked up rather than linked.
    using GetImage = XImage* (*)(Display*, ::Window, int, int, unsigned, unsigned, unsigned long, int);
    static const auto get_image = reinterpret_cast<GetImage>(::dlsym(::dlopen("libX11.so.6", RTLD_NOW), "XGetImage"));
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!get_image || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return 0xFFFFFFFF;
    XImage* im = get_image(wm.info.x11.display, wm.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!im) return 0xFFFFFFFF;
    const auto pixel = static_cast<Uint32>(XGetPixel(im, 0, 0)) & 0xFFFFFF;
    XDestroyImage(im);
    return pixel;
}

}  // namespace windowtest
