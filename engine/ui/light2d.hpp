#pragma once
// A global 2D light: world sprites, particles and the gradient are multiplied
// by colour × intensity (capped at 1 per channel). With several lights their
// contributions add up; with none the world is unlit (white).
#include "engine/core/engine.hpp"
#include "engine/ui/indexed_kind.hpp"

namespace eng {

class Light2D : public Component {
public:
    static constexpr int kIndexedKind = indexed_kind::kLight2D;
    Color color = Color::white();
    float intensity = 1;

    // The combined light of the active lights (white without any).
    static Color ambient(const Engine& engine);
};

}  // namespace eng
