/*
 * Turns an SVG file into an SDL surface in three stages. The bytes are read and parsed by librsvg,
 * drawn through a scaled cairo context onto an ARGB32 image, then copied pixel by pixel into a
 * straight-alpha surface. A stage that fails fills `error` and returns null, and the deleters at
 * the top release the librsvg and cairo objects made by then.
 */
#include "engine/render/svg_raster.hpp"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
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
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    GError* err = nullptr;
    std::unique_ptr<RsvgHandle, GObjectFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err));
    if (!handle) {
        error = take_message(err, "not an SVG");
        return nullptr;
    }

    std::unique_ptr<cairo_surface_t, SurfaceFree> target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS) {
        error = "no memory for the surface";
        return nullptr;
    }
    {
        // The inner scope destroys the context before the image is flushed and its pixels are
        // read.
        std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(target.get()));
        // The document's own aspect ratio is ignored: the caller chose the size
        // from the picture's natural width and height.
        gdouble doc_w = 0, doc_h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &doc_w, &doc_h) || doc_w <= 0 || doc_h <= 0) {
            error = "no width and height";
            return nullptr;
        }
        // A 100 × 50 document asked for at 200 × 200 is scaled by 2 across and 4 down, so a
        // viewport in document units fills the target exactly.
        cairo_scale(cr.get(), width / doc_w, height / doc_h);
        const RsvgRectangle viewport{0, 0, doc_w, doc_h};
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)) {
            error = take_message(err, "cannot be drawn");
            return nullptr;
        }
    }
    cairo_surface_flush(target.get());

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        error = SDL_GetError();
        return nullptr;
    }
    // Cairo keeps premultiplied alpha in native-endian words; textures blend
    // straight alpha.
    const auto* src = cairo_image_surface_get_data(target.get());
    // Either library may pad its rows, so source and target each advance by their own pitch.
    const int src_pitch = cairo_image_surface_get_stride(target.get());
    for (int y = 0; y < height; ++y) {
        const auto* s = reinterpret_cast<const Uint32*>(src + y * src_pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            const Uint32 p = s[x];
            const Uint32 a = p >> 24;
            // Fully transparent pixels are handled first because `un` divides by the alpha.
            if (a == 0) {
                d[x] = 0;
                continue;
            }
            // Undoes the premultiplication, with a / 2 added to round to nearest: c = 64 at a =
            // 128 gives (16320 + 64) / 128 = 128. The cap keeps a channel larger than its alpha
            // from spilling into the neighbouring byte.
            auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            d[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
    }
    return out;
}

}  // namespace eng
