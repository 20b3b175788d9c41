#pragma once
// The component classes the engine looks up every frame, each with its own
// slot (engine/core/object.hpp, kIndexedKinds): the world counts them per
// subtree, so a lookup enters only the subtrees that hold one.
namespace eng::indexed_kind {

inline constexpr int kCamera = 0;
inline constexpr int kCanvas = 1;
inline constexpr int kSpriteRenderer = 2;
inline constexpr int kParticleEmitter = 3;
inline constexpr int kGradientBackground = 4;
inline constexpr int kLight2D = 5;

}  // namespace eng::indexed_kind
