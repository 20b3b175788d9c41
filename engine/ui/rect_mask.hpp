#pragma once
// Clips everything drawn below its object to its rect (axis-aligned on
// screen), and touches outside it miss what it clips. Nested masks intersect.
#include "engine/core/object.hpp"

namespace eng {

class RectMask : public Component {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kRectMask;
};

}  // namespace eng
