#include "engine/render/sdl_picture_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

std::optional<std::pair<int, int>> SdlPictureDecoder::decode_size(std::span<const std::uint8_t> bytes) const {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // Only the two kinds a server may send: no other decoder sees the bytes.
    const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isJPG(rw) ? "JPG" : nullptr;
    SDL_Surface* surface = type ? IMG_LoadTyped_RW(rw, 0, type) : nullptr;
    SDL_RWclose(rw);
    if (!surface) return std::nullopt;
    const std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

}  // namespace eng
