/*
 * Handles an image's picture, slice borders and rect size; the size comes from the picture, so
 * set_native_size() has to follow set_picture().
 */
#include "engine/ui/image.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void Image::set_picture(std::string_view path) {
    m_picture = path.empty() ? nullptr : engine().resources().picture(path);
}

void Image::set_borders(float left, float bottom, float right, float top) {
    m_borders[0] = left, m_borders[1] = bottom, m_borders[2] = right, m_borders[3] = top;
    m_type = Type::Sliced;
}

Vec2 Image::native_size() const { return m_picture ? Vec2{m_picture->width, m_picture->height} : Vec2{}; }

// Adds a RectTransform if the object has none; without a picture nothing is added or resized.
void Image::set_native_size() {
    if (!m_picture) return;
    auto* rt = object().get<RectTransform>();
    if (!rt) rt = object().add<RectTransform>();
    rt->set_size(native_size());
}

}  // namespace eng
