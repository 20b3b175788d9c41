#pragma once
// The tree of one restoration artwork, as its template builds it:
//
//   root             Bijyutu_Drag_Move, the repair behaviour, the viewing-area clip
//   ├─ Bijyutu       the picture (the damaged one; members swap the clean one in on "B_Top")
//   │  └─ Hit_Eria   the spots, one child "Hit_<n>" each: damage picture, trigger collider, Hit_Eria
//   └─ Tap_Hit       the tap probe
//
// A hit area's local position is its place on the unmoved, unzoomed picture.
// Pictures draw in this order: picture, damage, effects.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace restoration {

inline constexpr eng::Vec2 kViewingArea{8.5f, 6.8f};
inline constexpr int kPictureOrder = 0;
inline constexpr int kDamageOrder = 1;

struct ArtworkSpot {
    int nam = 0;
    eng::Vec2 pos;              // centre on the picture, picture units
    eng::Vec2 size{0.6f, 0.6f}; // the collider and the damage picture
    std::string damage;         // picture of the damage
    std::string repaired;       // special spots: the repaired piece swapped in
};

struct ArtworkSpec {
    std::string picture;      // the picture the damaged copy shows
    std::string top_picture;  // members: the clean picture of the reference copy
    eng::Vec2 size{6, 4.5f};  // picture size, units
    std::string member = "Bijyutu_Sinple";
    std::vector<ArtworkSpot> spots;
};

// Builds the tree above on `root` with every component wired.
void build_artwork(eng::Object& root, const ArtworkSpec& spec);
// Registers the template "Bijyutuhin/Bijyutu_<index>" building `spec`.
void register_artwork(eng::Engine& engine, int index, ArtworkSpec spec);

}  // namespace restoration
