/*
 * Writes images to disk, either a DrawList drawn by SDL's software renderer or a picture file
 * decoded and saved again. Both paths end in save_image, which picks the format from the target's
 * name, and a failure comes back as false.
 */
#include "engine/render/screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/render/ttf_font_metrics.hpp"
#include "engine/util/log.hpp"

namespace eng {

bool save_png(SDL_Surface* surface, const std::filesystem::path& file) {
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        log_warning("Screenshot not saved to " + file.string() + ": " + IMG_GetError());
        return false;
    }
    log_info("Screenshot saved to " + file.string());
    return true;
}

bool screenshot(const DrawList& list, const std::filesystem::path& file) {
    if (list.width <= 0 || list.height <= 0) return false;
    // The surface has the list's own size, so the letterbox comes out at scale 1 without bars.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool saved = false;
    if (SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface)) {
        {
            Renderer renderer(sdl, shared_font_set());
            renderer.draw(list);
            // SDL may queue draw calls; presenting carries them out, so the surface holds the
            // whole frame before it is saved.
            SDL_RenderPresent(sdl);
        }  // its textures go before their renderer
        SDL_DestroyRenderer(sdl);
        // The renderer only drew into the surface, so the pixels remain until SDL_FreeSurface.
        saved = save_image(surface, file);
    } else {
        log_warning(std::string("Software renderer: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

bool save_image(SDL_Surface* surface, const std::filesystem::path& file) {
    // Any name that is not a JPEG one gets PNG data, whatever its extension.
    if (!is_jpeg_name(file)) return save_png(surface, file);
    if (IMG_SaveJPG(surface, file.string().c_str(), kJpegQuality) != 0) {
        log_warning("Picture not saved to " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool save_picture(const Picture& picture, const std::filesystem::path& file) {
    // Decoding first lets the target's format differ from the source's.
    SDL_Surface* loaded = IMG_Load(picture.file.string().c_str());
    if (!loaded) {
        log_warning("Picture not loaded: " + picture.file.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    const bool saved = save_image(loaded, file);
    SDL_FreeSurface(loaded);
    return saved;
}

bool FrameCapture::capture(const std::filesystem::path& file) { return screenshot(build_frame(m_engine), file); }

bool FrameCapture::write_picture(const Picture& picture, const std::filesystem::path& file) {
    return save_picture(picture, file);
}

}  // namespace eng
