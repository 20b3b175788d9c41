#include "engine/render/svg_raster.hpp"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace eng {

namespace {

struct GObjectFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Copies the text before freeing `e`, so the caller must not use `e` afterwards. `fallback` stands
// in when there is no error object or it has no message.
std::string take_message(GError* e, const char* fallback) {
    std::string m = e && e->message ? e->message : fallback;
    if (e) g_error_free(e);
    return m;
}

}  // namespace

bool rasterise_svg_bytes(std::string_view svg, int width, int height, Raster& raster, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty size";
        return false;
    }
    GError* err = nullptr;
    std::unique_ptr<RsvgHandle, GObjectFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err));
    if (!handle) {
        error = take_message(err, "not an SVG");
        return false;
    }

    std::unique_ptr<cairo_surface_t, SurfaceFree> target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS) {
        error = "no memory for the surface";
        return false;
    }
    {
        std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(target.get()));
        // The document's own aspect ratio is ignored: the caller chose the size
        // from the picture's natural width and height.
        gdouble doc_w = 0, doc_h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &doc_w, &doc_h) || doc_w <= 0 || doc_h <= 0) {
            error = "no width and height";
            return false;
        }
        cairo_scale(cr.get(), width / doc_w, height / doc_h);
        const RsvgRectangle viewport{0, 0, doc_w, doc_h};
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)) {
            error = take_message(err, "cannot be drawn");
            return false;
        }
    }
    cairo_surface_flush(target.get());

    raster.width = width;
    raster.height = height;
    raster.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::uint32_t all_alpha = 0xFF;
    // Cairo keeps premultiplied alpha in native-endian words; textures blend
    // straight alpha.
    const auto* src = cairo_image_surface_get_data(target.get());
    const int src_pitch = cairo_image_surface_get_stride(target.get());
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(src + y * src_pitch);
        std::uint32_t* d = raster.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = s[x];
            const std::uint32_t a = p >> 24;
            all_alpha &= a;
            if (a == 0) continue;
            if (a == 0xFF) {
                d[x] = p;
                continue;
            }
            auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            d[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
    }
    raster.opaque = all_alpha == 0xFF;
    return true;
}

SDL_Surface* raster_surface(const Raster& raster) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const auto* src = reinterpret_cast<const Uint8*>(raster.pixels.data());
    const std::size_t row = static_cast<std::size_t>(raster.width) * 4;
    for (int y = 0; y < raster.height; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch, src + row * static_cast<std::size_t>(y), row);
    return out;
}

SDL_Surface* rasterise_svg(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty size";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Raster raster;
    if (!rasterise_svg_bytes(bytes, width, height, raster, error)) return nullptr;
    SDL_Surface* out = raster_surface(raster);
    if (!out) error = SDL_GetError();
    return out;
}

}  // namespace eng
