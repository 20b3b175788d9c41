#pragma once
// The restoration room "Game_Syuhuku": the timed spot-the-damage round on the
// owned artwork, the payment for the next artwork once it is restored, and
// the scene's tutorials.
#include "restoration/ad_hint_manager.hpp"
#include "restoration/artwork_data.hpp"
#include "restoration/artwork_equip.hpp"
#include "restoration/artwork_templates.hpp"
#include "restoration/bijyutu_chk_manager.hpp"
#include "restoration/daikin_siharai_manager.hpp"
#include "restoration/repair_effects.hpp"
#include "restoration/round_input.hpp"
#include "restoration/round_parts.hpp"
#include "restoration/tutorial_manager.hpp"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace restoration {

// Registers the scene's builder, the artwork and the effect templates.
void register_restoration(eng::Engine& engine);
// Builds the scene's content under its "Canvas" (what the scene load does).
void build_restoration(eng::Engine& engine, eng::Object& canvas);

}  // namespace restoration
