#pragma once
// The round's components on a freshly built artwork copy (artwork_templates.hpp
// builds the tree): the pan and tap detector and the viewing-area clip on the
// root, the repair behaviour with its reference picture and pairs, a Hit_Eria
// with its number on every spot, and the probe.
#include "restoration/artwork_templates.hpp"

namespace eng {
class Engine;
}

namespace restoration {

void equip_artwork(eng::Engine& engine, const ArtworkTree& tree);
// Loads the artwork data and registers every template with the round's components.
void register_round_artworks(eng::Engine& engine);

}  // namespace restoration
