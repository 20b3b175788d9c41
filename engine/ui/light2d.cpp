/*
 * Sums colour times intensity over the active lights and caps only the total: two lights of 0.7
 * red give 1.
 */
#include "engine/ui/light2d.hpp"

#include <algorithm>

namespace eng {

Color Light2D::ambient(const Engine& engine) {
    bool any = false;
    Color sum{0, 0, 0, 1};
    for (Light2D* l : const_cast<Engine&>(engine).world().find_components<Light2D>()) {
        if (!l->is_active_and_enabled()) continue;
        any = true;
        sum.r += l->color.r * l->intensity;
        sum.g += l->color.g * l->intensity;
        sum.b += l->color.b * l->intensity;
    }
    // Lights that add up to black stay black.
    if (!any) return Color::white();
    return {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f), 1};
}

}  // namespace eng
