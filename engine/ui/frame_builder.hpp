#pragma once
// The frame as a DrawList (engine/core/draw.hpp), back to front:
//  1. with a main camera: its background as a Fill over its viewport, then
//     every GradientBackground as a Gradient over the viewport, then sprites
//     and particles (sprite_renderer.hpp order), all cut to the viewport,
//     multiplied by the UI system's colour filter and (all but the
//     background) by the 2D light;
//  2. every canvas in ascending sort order, its tree depth first in sibling
//     order (parents before children, later siblings on top): images as
//     Picture items (sliced ones with their borders) or Fill items without a
//     picture, raw images as Picture items (a Fill until their bytes come),
//     texts as one Glyph per shown character (spaces make none).
//     Canvas-group alphas and button tints are multiplied in; masks and
//     scroll viewports set clip rectangles.
// A Glyph's quad is the character's advance wide and its line height high,
// its top at the baseline plus the ascent (a rendered glyph of that font
// size fits it exactly); rotation and size carry per-character effects.
// DrawList.filter stays white: the colour filter is already in the colours.
#include "engine/core/draw.hpp"
#include "engine/core/engine.hpp"

namespace eng {

DrawList build_frame(Engine& engine);
// The same into `list`, whose storage is kept for the next frame.
void build_frame_into(Engine& engine, DrawList& list);

}  // namespace eng
