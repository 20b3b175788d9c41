#include "engine/render/font_set.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/util/log.hpp"

namespace eng {

FontSet::FontSet() {
    // TTF_Init counts its callers, so several FontSets may live at once.
    if (TTF_Init() != 0) {
        log_error(std::string("SDL_ttf: ") + TTF_GetError());
        return;
    }
    m_ttf_open = true;
    const char* files[2] = {kRegularFile, kBoldFile};
    for (int i = 0; i < 2; ++i) {
        m_faces[i].font = TTF_OpenFontIndex(files[i], kMeasureSize, 0);
        m_faces[i].size = kMeasureSize;
        if (!m_faces[i].font) log_warning(std::string("Font not found: ") + files[i]);
    }
    if (!ok()) return;
    // The face's whole box (ascender to descender): a glyph drawn by SDL_ttf
    // has exactly this height, so layout and drawing agree on the baseline.
    m_line_height = static_cast<float>(TTF_FontHeight(m_faces[0].font)) / kMeasureSize;
    m_ascent = static_cast<float>(TTF_FontAscent(m_faces[0].font)) / kMeasureSize;
}

FontSet::~FontSet() {
    for (auto& f : m_faces)
        if (f.font) TTF_CloseFont(f.font);
    if (m_ttf_open) TTF_Quit();
}

_TTF_Font* FontSet::face(int pixel_size, bool bold) {
    Face& f = m_faces[bold && m_faces[1].font ? 1 : 0];
    if (!f.font) return nullptr;
    pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
    if (f.size != pixel_size && TTF_SetFontSize(f.font, pixel_size) == 0) f.size = pixel_size;
    return f.font;
}

float FontSet::advance(char32_t cp, float size, bool bold) {
    auto key = std::make_pair(cp, bold);
    auto it = m_advances.find(key);
    if (it == m_advances.end()) {
        float per_unit = cp < 0x2E80 ? 0.5f : 1.0f;  // the fixed metrics, if the font cannot say
        int minx, maxx, miny, maxy, adv;
        if (_TTF_Font* f = face(kMeasureSize, bold);
            f && TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
            per_unit = static_cast<float>(adv) / kMeasureSize;
        it = m_advances.emplace(key, per_unit).first;
    }
    return it->second * size;
}

}  // namespace eng
