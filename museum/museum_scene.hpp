#pragma once
// The museum scene "Game_Bijyutukan": the room with the chosen artwork and
// furnishings, the visitor positions, the coin counter and the coin parent.
#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"

namespace museum {

// Registers the museum scene and the coin template. Call after frame::register_frame.
void register_museum(eng::Engine& engine);

// Where the visitors stand: feet on the floor, in world units.
inline constexpr int kVisitorPositions = 12;
eng::Vec2 visitor_feet(int index);

}  // namespace museum
