#pragma once
// The game's colours by name: those the pictures use, and a deeper ink for
// lettering on coloured buttons. Screens take colours from here, never as
// literals, so one look holds everywhere.
#include "engine/core/math.hpp"

namespace frame::palette {

inline constexpr eng::Color Ink = eng::Color::bytes(74, 59, 53);         // outlines, text, shadows
// Lettering on coral and teal buttons, where Ink stays under 4.5:1.
inline constexpr eng::Color DeepInk = eng::Color::bytes(50, 38, 34);
inline constexpr eng::Color Cream = eng::Color::bytes(255, 246, 229);    // panels, light text on buttons
inline constexpr eng::Color Sand = eng::Color::bytes(242, 217, 169);     // secondary surfaces, wood, floors
inline constexpr eng::Color Coral = eng::Color::bytes(242, 122, 99);     // the main action
inline constexpr eng::Color Teal = eng::Color::bytes(63, 167, 160);      // second accent, selected states
inline constexpr eng::Color DeepTeal = eng::Color::bytes(31, 111, 120);  // dialog frames, title lettering
inline constexpr eng::Color Sunny = eng::Color::bytes(255, 201, 74);     // rewards, coins, highlights
inline constexpr eng::Color Sky = eng::Color::bytes(143, 208, 240);      // sky, water, calm backgrounds
inline constexpr eng::Color Leaf = eng::Color::bytes(124, 195, 107);     // plants, success
inline constexpr eng::Color White = eng::Color::white();                 // highlights only
// A modal backdrop: Ink at 60 %.
inline constexpr eng::Color Backdrop = Ink.with_alpha(0.6f);
// Drop shadows: Ink at 20 %.
inline constexpr eng::Color Shadow = Ink.with_alpha(0.2f);

}  // namespace frame::palette
