#pragma once
// Real pictures made on the spot, for tests of what downloads and shows them:
// the game decodes a downloaded picture before it accepts it, so a test's
// picture must decode too.
//   png(w, h)     a grey one-bit PNG in stored deflate blocks, small at any
//                 size up to 4096 a side; past that only its head, enough for
//                 a size check to refuse it before anything decodes it;
//   damaged_png   the same with a broken body behind a good head;
//   jpeg(w, h)    encoded by SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "engine/util/codec.hpp"

namespace test_pictures {

namespace detail {

inline void put32(std::string& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>((v >> shift) & 0xFF);
}

inline void chunk(std::string& png, const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    put32(png, static_cast<std::uint32_t>(data.size()));
    png += body;
    put32(png, eng::crc32(body));
}

// zlib around stored (uncompressed) deflate blocks.
inline std::string zlib_stored(const std::string& raw) {
    std::string z("\x78\x01", 2);
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF), z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF), z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    put32(z, b << 16 | a);
    return z;
}

inline std::string head(int width, int height, char depth, char colour) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += depth;
    ihdr += colour;
    ihdr += std::string(3, '\0');
    chunk(png, "IHDR", ihdr);
    return png;
}

}  // namespace detail

inline std::string png(int width, int height) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return detail::head(width, height, 8, 6);
    std::string png = detail::head(width, height, 1, 0);
    const std::size_t row = 1 + (static_cast<std::size_t>(width) + 7) / 8;
    std::string raw;
    raw.reserve(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        raw.append(row - 1, static_cast<char>(y % 2 ? 0xAA : 0x55));
    }
    detail::chunk(png, "IDAT", detail::zlib_stored(raw));
    detail::chunk(png, "IEND", "");
    return png;
}

inline std::string damaged_png(int width, int height) {
    std::string p = png(width, height);
    // Past the head (8 + 25 bytes) and the IDAT chunk's length and type.
    for (std::size_t i = 33 + 8; i < p.size() - 12; ++i) p[i] = static_cast<char>(0xC3);
    return p;
}

inline std::string jpeg(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return {};
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 120, 60));
    std::string out;
    // A flat picture encodes far below its raw size.
    const std::size_t cap = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 + 4096;
    std::string buffer(cap, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (rw && IMG_SaveJPG_RW(s, rw, 0, 90) == 0) out = buffer.substr(0, static_cast<std::size_t>(SDL_RWtell(rw)));
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace test_pictures
