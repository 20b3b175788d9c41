#pragma once
// SVG pictures rasterised with the full renderer (filters, masks, clip paths,
// patterns), so the art can use all of it. Files are read by us and handed
// over as bytes with no base location: a picture can never pull in another
// file or a URL.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace eng {

// Straight-alpha ARGB8888 pixels, row after row; no SDL, so a worker thread
// can make them.
struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool opaque = false;  // no pixel lets anything through
};

// The document in `svg` at exactly width × height pixels, stretched to fill
// them. False on failure, with the reason in `error`. Safe on any thread.
bool rasterise_svg_bytes(std::string_view svg, int width, int height, Raster& out, std::string& error);
// A raster as a surface the caller frees (null if SDL has no memory).
SDL_Surface* raster_surface(const Raster& raster);

// The picture at exactly width × height pixels, stretched to fill them, as a
// straight-alpha ARGB8888 surface the caller frees. Null on failure, with the
// reason in `error`.
SDL_Surface* rasterise_svg(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace eng
