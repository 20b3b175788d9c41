#pragma once
// Bits for the component classes that the frame build and layout look up on
// every object. A class declares `static constexpr std::uint32_t kKindBits`
// as its own bit or'ed with its base's; subclasses inherit it and never
// declare their own. Object::get<T> then passes over every component that
// lacks T's bits without asking the type system.
#include <cstdint>

namespace eng::kind_bit {

inline constexpr std::uint32_t kRectTransform = 1u << 0;
inline constexpr std::uint32_t kGraphic = 1u << 1;
inline constexpr std::uint32_t kImage = 1u << 2;
inline constexpr std::uint32_t kRawImage = 1u << 3;
inline constexpr std::uint32_t kText = 1u << 4;
inline constexpr std::uint32_t kButton = 1u << 5;
inline constexpr std::uint32_t kCanvasGroup = 1u << 6;
inline constexpr std::uint32_t kRectMask = 1u << 7;
inline constexpr std::uint32_t kScrollRect = 1u << 8;
inline constexpr std::uint32_t kCanvas = 1u << 9;
inline constexpr std::uint32_t kSpriteClip = 1u << 10;

}  // namespace eng::kind_bit
