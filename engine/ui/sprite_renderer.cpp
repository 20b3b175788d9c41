/*
 * Looks up pictures by resource path and works out the unscaled size, which is zero with neither a
 * set size nor a picture.
 */
#include "engine/ui/sprite_renderer.hpp"

#include "engine/core/engine.hpp"

namespace eng {

void SpriteRenderer::set_picture(std::string_view path) {
    m_picture = path.empty() ? nullptr : engine().resources().picture(path);
}

Vec2 SpriteRenderer::size() const {
    if (m_size) return *m_size;
    if (!m_picture) return {0, 0};
    return {m_picture->width / m_ppu, m_picture->height / m_ppu};
}

}  // namespace eng
