#pragma once
// Artwork templates "Bijyutuhin/Bijyutu_<n>" built from the artwork data
// (artwork_data.hpp), and the visuals of the round's effect templates.
//
// The tree of one artwork copy:
//
//   Bijyutu_<n>            root: ArtworkInfo (the record); the round adds its
//   |                      drag, repair behaviour and probe components here
//   +- Bijyutu             SpriteRenderer: the base picture (the round pans and
//   |  |                   zooms this object)
//   |  +- Hit_Eria_Gloop   the spots; moves and scales with the picture
//   |     +- Hit_<nam>     one per spot, in file order: SpriteRenderer with the
//   |                      damage sprite, a trigger collider of the spot's shape
//   |                      and size, ArtworkSpot (the spot's record); its local
//   |                      position is the spot's place on the unpanned picture
//   +- Tap_Hit             the tap probe: a small trigger circle with a body
//
// Nothing here reacts to input or plays a repair: the round's own components
// do, reading ArtworkInfo and ArtworkSpot.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "restoration/artwork_data.hpp"

namespace eng {
class Engine;
class SpriteRenderer;
}  // namespace eng

namespace restoration {

// Drawing order of a copy: picture, then damage on top; effects go above.
inline constexpr int kArtworkPictureOrder = 10;
inline constexpr int kArtworkSpotOrder = 11;
inline constexpr int kArtworkEffectOrder = 20;
inline constexpr float kProbeRadius = 0.05f;

inline constexpr std::string_view kArtworkPictureName = "Bijyutu";
inline constexpr std::string_view kHitGroupName = "Hit_Eria_Gloop";
inline constexpr std::string_view kProbeName = "Tap_Hit";

// The record an artwork copy was built from (on the copy's root).
class ArtworkInfo : public eng::Component {
public:
    ArtworkRecord record;
};

// One spot's record (on each hit-area object).
class ArtworkSpot : public eng::Component {
public:
    ArtworkSpotRecord record;
};

// What one build made, for the code that adds the round's components.
struct ArtworkTree {
    const ArtworkRecord* record = nullptr;  // the root's ArtworkInfo record
    eng::Object* root = nullptr;
    eng::Object* picture = nullptr;
    eng::SpriteRenderer* picture_renderer = nullptr;
    eng::Object* hit_group = nullptr;
    std::vector<eng::Object*> spots;  // file order, as the hit group's children
    eng::Object* probe = nullptr;
    // The renderer each special spot's repaired sprite goes to (the spot's
    // own), in the member's pair order alongside record->pairs().
    std::vector<eng::SpriteRenderer*> pair_renderers;
};

// Builds the tree under `root`, which becomes the copy's root.
ArtworkTree build_artwork_tree(eng::Engine& engine, eng::Object& root, const ArtworkRecord& record);
// The same parts found again on a built copy (null parts if it is not one).
ArtworkTree artwork_tree_of(eng::Object& root);

// Called at the end of every build of an artwork template, so the round adds
// its components to the fresh tree.
using ArtworkDecorator = std::function<void(eng::Engine&, const ArtworkTree&)>;
// Registers "Bijyutuhin/Bijyutu_<n>" for every artwork the set holds; a
// refused artwork gets no template, so loading it yields nothing (logged).
void register_artwork_templates(eng::Engine& engine, const ArtworkSet& set, ArtworkDecorator decorate = {});

// The round's effect templates: picture and frame animation of each. The
// tool animations send "Se_Start" on the frame their sound belongs to.
struct EffectVisual {
    std::string_view template_path;  // "Ohter/Pre_Hude"
    std::string_view animator;       // "Animator/Ohter/Pre_Hude"
    std::string_view first_picture;  // shown before the animator's first frame
};
const std::vector<EffectVisual>& effect_visuals();
// Adds the effect's SpriteRenderer (effect order) and Animator to `root`;
// false (logged) for an unknown path.
bool build_effect_visual(eng::Engine& engine, eng::Object& root, std::string_view template_path);

// The progress mark's pictures.
inline constexpr std::string_view kMarkOnPicture = "Ohter/Hude_On";
inline constexpr std::string_view kMarkOffPicture = "Ohter/Hude_Off";

}  // namespace restoration
