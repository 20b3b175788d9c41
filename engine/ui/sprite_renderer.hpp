#pragma once
// A picture in the world, centred on its object. Its size in world units is
// the picture's pixel size / pixels per unit (100 by default), or the size
// set, times the object's world scale. World drawing order: sorting order
// ascending, then z descending (farther first), then scene order.
#include <optional>
#include <string_view>

#include "engine/core/graphic.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/indexed_kind.hpp"

namespace eng {

class SpriteRenderer : public Graphic {
public:
    static constexpr int kIndexedKind = indexed_kind::kSpriteRenderer;
    const PictureRef& picture() const { return m_picture; }
    void set_picture(PictureRef p) { m_picture = std::move(p); }
    void set_picture(std::string_view resource_path);

    bool flip_x() const { return m_flip_x; }
    bool flip_y() const { return m_flip_y; }
    void set_flip_x(bool on) { m_flip_x = on; }
    void set_flip_y(bool on) { m_flip_y = on; }
    int sorting_order() const { return m_order; }
    void set_sorting_order(int o) { m_order = o; }
    float pixels_per_unit() const { return m_ppu; }
    void set_pixels_per_unit(float ppu) { m_ppu = ppu > 0 ? ppu : 100; }

    // Unscaled size in world units.
    Vec2 size() const;
    void set_size(Vec2 s) { m_size = s; }
    void clear_size() { m_size.reset(); }

private:
    PictureRef m_picture;
    bool m_flip_x = false, m_flip_y = false;
    int m_order = 0;
    float m_ppu = 100;
    std::optional<Vec2> m_size;
};

}  // namespace eng
