#pragma once
// The twenty artworks as data: one JSON file per artwork under
// assets/Bijyutuhin/ ("Bijyutuhin/Bijyutu_<n>.json"), read once and checked
// before anything is built from it. A file that fails a check is refused as a
// whole, with one log line naming the file and the field, so the round never
// gets an artwork it cannot finish.
//
// File format (positions and sizes in world units on the unpanned, unzoomed
// picture, origin at its centre, y up; pictures are resource paths):
//
//   { "picture":   "Bijyutuhin/Picture/Bijyutu_4",          clean copy
//     "base":      "Bijyutuhin/Picture/Bijyutu_4_Base",     what both copies
//                                                           start with (optional,
//                                                           default "picture")
//     "shop":      "Moyougae/Bijyutu/4",
//     "member":    "Bijyutu_4",                             repair behaviour
//     "top_sprite":"Bijyutuhin/Picture/Bijyutu_4",          members only
//     "spots": [ { "nam": 0, "x": -1.2, "y": 0.8,
//                  "shape": "circle", "radius": 0.45,       or "box", "w", "h"
//                  "damage": "Bijyutuhin/Damage/Bijyutu_4_0",
//                  "repaired": "Bijyutuhin/Repair/Bijyutu_4_0" } ] }
//
// "repaired" is given exactly for the member's special spots. A "title" and
// each spot's "kind" (the damage drawn there) are for people and for
// tools/art/artworks.py, which writes the picture paths; the game ignores them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/util/json.hpp"

namespace eng {
class Resources;
}

namespace restoration {

inline constexpr int kArtworkCount = 20;
// The viewing area of a round copy; every spot lies wholly inside it, and the
// pan keeps the picture within it.
inline constexpr eng::Vec2 kViewingArea{8.5f, 6.8f};
// The round's two copies of an artwork: the clean reference and the damaged
// one the player taps.
inline constexpr const char* kTopName = "B_Top";
inline constexpr const char* kDownName = "B_Down";

// A repair behaviour and the spots whose repaired piece it swaps in, in the
// order its pairs are declared.
struct ArtworkMember {
    std::string_view name;
    std::vector<int> special_spots;
};
// Every behaviour an artwork may carry; "Bijyutu_Sinple" has no special spots.
const std::vector<ArtworkMember>& artwork_members();
const ArtworkMember* find_artwork_member(std::string_view name);

struct ArtworkSpotRecord {
    enum class Shape { Circle, Box };
    int nam = 0;
    eng::Vec2 position{0, 0};
    Shape shape = Shape::Circle;
    float radius = 0;         // circle
    eng::Vec2 size{0, 0};     // box
    std::string damage;       // sprite shown on the damaged copy
    std::string repaired;     // special spots only: swapped in after the fade
    // Half extents of the collider's bounding box.
    eng::Vec2 half_extent() const;
};

// One special spot's pair: the repaired sprite that spot `nam`'s own
// renderer receives.
struct ArtworkPair {
    int nam = 0;
    std::string sprite;
};

struct ArtworkRecord {
    int index = 0;
    std::string file;  // resource path of the data file, for log lines
    std::string picture;
    std::string base;
    std::string shop;
    std::string member;
    std::string top_sprite;  // empty for "Bijyutu_Sinple"
    std::vector<ArtworkSpotRecord> spots;

    const ArtworkSpotRecord* spot(int nam) const;
    // The member's pairs in declaration order (empty for "Bijyutu_Sinple").
    std::vector<ArtworkPair> pairs() const;
};

// The artworks a repair strikes with the hammer; every other one gets the brush.
bool uses_hammer(int index);
// "Bijyutuhin/Bijyutu_<n>": the data file and the template share the path.
std::string artwork_path(int index);

// Checks one parsed file; nullopt (logged, naming `file` and the field) when
// anything is wrong. Pictures must exist among `resources`.
std::optional<ArtworkRecord> parse_artwork(const eng::Json& json, int index, std::string_view file,
                                           const eng::Resources& resources);
// Reads and checks "Bijyutuhin/Bijyutu_<index>".
std::optional<ArtworkRecord> load_artwork(const eng::Resources& resources, int index);

// All twenty, by index; a refused or missing file leaves its slot empty.
struct ArtworkSet {
    std::vector<std::optional<ArtworkRecord>> artworks;
    const ArtworkRecord* find(int index) const;
};
ArtworkSet load_artworks(const eng::Resources& resources);

}  // namespace restoration
