#pragma once
// SVG pictures rasterised with the full renderer (filters, masks, clip paths,
// patterns), so the art can use all of it. Files are read by us and handed
// over as bytes with no base location: a picture can never pull in another
// file or a URL.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eng {

// The picture at exactly width × height pixels, stretched to fill them, as a
// straight-alpha ARGB8888 surface the caller frees. Null on failure, with the
// reason in `error`.
SDL_Surface* rasterise_svg(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace eng
