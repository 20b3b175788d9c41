#pragma once
// The game's typeface (Noto Sans CJK, regular and bold) opened through
// SDL2_ttf. One face per weight is kept and resized on demand; whoever draws
// glyphs caches the results, so resizing is rare. The drawing and the
// measuring side share one FontSet.
#include <map>
#include <string>

struct _TTF_Font;

namespace eng {

class FontSet {
public:
    // Debian's fonts-noto-cjk; face 0 of the collection is the Japanese one,
    // which covers Simplified and Traditional Chinese as well.
    static constexpr const char* kRegularFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kBoldFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when the font files are missing (texts then draw nothing).
    bool ok() const { return m_faces[0].font != nullptr; }
    // The face at `pixel_size` (clamped to 1..kMaxPixelSize); bold falls back to regular.
    _TTF_Font* face(int pixel_size, bool bold);

    // Measures at a fixed large size, scaled linearly, so layout does not
    // depend on the window's scale or on hinting.
    float advance(char32_t cp, float size, bool bold);
    float line_height(float size) const { return m_line_height * size; }
    float ascent(float size) const { return m_ascent * size; }

    static constexpr int kMaxPixelSize = 512;

private:
    struct Face {
        _TTF_Font* font = nullptr;
        int size = 0;
    };
    static constexpr int kMeasureSize = 128;
    Face m_faces[2];
    float m_line_height = 1.2f, m_ascent = 0.95f;  // per unit of size
    std::map<std::pair<char32_t, bool>, float> m_advances;  // per unit of size
    bool m_ttf_open = false;
};

}  // namespace eng
