#pragma once
// Clips the world pictures drawn at or below its object to a box centred on
// the object, `size` in the object's local units (axis-aligned on screen).
// The nearest clip above a picture applies; clips do not nest. Touches are
// not clipped: colliders answer wherever they are.
#include "engine/core/object.hpp"

namespace eng {

class SpriteClip : public Component {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kSpriteClip;
    Vec2 size() const { return m_size; }
    void set_size(Vec2 s) { m_size = s; }

private:
    Vec2 m_size{1, 1};
};

}  // namespace eng
