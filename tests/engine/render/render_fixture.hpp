#pragma once
// Helpers for drawing tests: hand-built DrawLists, screenshots read back as
// pixels addressed like the lists (origin lower left).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/draw.hpp"
#include "engine/core/resources.hpp"
#include "engine/util/codec.hpp"

namespace rendertest {

inline std::filesystem::path test_data(const std::string& file) {
    return std::filesystem::path(MUSEUM_SOURCE_DIR) / "tests/engine/render/data" / file;
}

// A picture straight from a file, natural size given.
inline eng::PictureRef picture_file(const std::filesystem::path& file, float w, float h) {
    auto p = std::make_shared<eng::Picture>();
    p->path = file.stem().string();
    p->file = file;
    p->width = w;
    p->height = h;
    return p;
}

inline eng::DrawItem fill(eng::Rect r, eng::Color c) {
    eng::DrawItem d;
    d.kind = eng::DrawItem::Kind::Fill;
    d.center = r.center();
    d.size = {r.w, r.h};
    d.color = c;
    return d;
}

inline eng::DrawItem gradient(eng::Rect r, eng::Color top, eng::Color bottom) {
    eng::DrawItem d = fill(r, top);
    d.kind = eng::DrawItem::Kind::Gradient;
    d.color2 = bottom;
    return d;
}

inline eng::DrawItem sprite(eng::PictureRef pic, eng::Vec2 center, eng::Vec2 size) {
    eng::DrawItem d;
    d.kind = eng::DrawItem::Kind::Picture;
    d.picture = std::move(pic);
    d.center = center;
    d.size = size;
    return d;
}

// One line of glyphs from `left`, its box's top at `top`, as the text layer
// lays them out: each glyph's box is its advance wide and a line high.
inline eng::Rect add_line(eng::DrawList& list, const eng::FontMetrics& m, std::string_view text, float left, float top,
                          float size, eng::Color color, bool bold = false) {
    float x = left;
    for (char32_t cp : eng::utf8_code_points(text)) {
        const float adv = m.advance(cp, size, bold);
        eng::DrawItem g;
        g.kind = eng::DrawItem::Kind::Glyph;
        g.glyph = eng::code_point_to_utf8(cp);
        g.font_size = size;
        g.bold = bold;
        g.color = color;
        g.center = {x + adv / 2, top - m.line_height(size) / 2};
        g.size = {adv, m.line_height(size)};
        list.items.push_back(g);
        x += adv;
    }
    return {left, top - m.line_height(size), x - left, m.line_height(size)};
}

// A PNG read back, addressed with the origin at the lower left.
class Image {
public:
    explicit Image(const std::filesystem::path& file) {
        if (SDL_Surface* s = IMG_Load(file.string().c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Image() {
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    bool ok() const { return m_surface != nullptr; }
    int width() const { return m_surface ? m_surface->w : 0; }
    int height() const { return m_surface ? m_surface->h : 0; }

    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + (m_surface->h - 1 - y) * m_surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of the rectangle are within `tolerance` of the colour.
    int count(eng::Rect r, eng::Color c, int tolerance = 40) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (near(at(x, y), c, tolerance)) ++n;
        return n;
    }
    static bool near(SDL_Color p, eng::Color c, int tolerance) {
        auto d = [](Uint8 a, float b) { return std::abs(static_cast<int>(a) - static_cast<int>(b * 255.0f + 0.5f)); };
        return d(p.r, c.r) <= tolerance && d(p.g, c.g) <= tolerance && d(p.b, c.b) <= tolerance;
    }

private:
    SDL_Surface* m_surface = nullptr;
};

// "r,g,b" for failure messages.
inline std::string show(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

}  // namespace rendertest
