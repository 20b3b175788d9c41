/*
 * Builds a complete, playable artwork copy in one pass from an ArtworkSpec. The picture and its
 * spots come first, then the probe and drag component, and last the repair behaviour, which needs
 * renderers made earlier. Registration wraps this in a template that builds a new tree for each
 * copy.
 */
#include "restoration/artwork_tree.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/sprite_clip.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "restoration/repair_effects.hpp"
#include "restoration/round_input.hpp"

namespace restoration {

void build_artwork(eng::Object& root, const ArtworkSpec& spec) {
    eng::Engine& engine = root.engine();
    root.add<eng::SpriteClip>()->set_size(kViewingArea);

    eng::Object* picture = root.create_child("Bijyutu");
    // A hair behind the root, so a press inside the area reaches the root's collider first.
    picture->set_local_position({0, 0, 0.01f});
    auto* art = picture->add<eng::SpriteRenderer>();
    art->set_picture(engine.resources().try_picture(spec.picture));
    art->set_size(spec.size);
    art->set_sorting_order(kPictureOrder);

    eng::Object* group = picture->create_child("Hit_Eria");
    // Collected during the spot loop because the behaviour that receives the pairs is added after
    // it.
    std::vector<std::pair<int, RepairPair>> pairs;
    for (const ArtworkSpot& s : spec.spots) {
        eng::Object* spot = group->create_child("Hit_" + std::to_string(s.nam));
        spot->set_local_position({s.pos.x, s.pos.y, 0});
        auto* damage = spot->add<eng::SpriteRenderer>();
        damage->set_picture(engine.resources().try_picture(s.damage));
        damage->set_size(s.size);
        damage->set_sorting_order(kDamageOrder);
        auto* box = spot->add<eng::BoxCollider2D>();
        box->set_size(s.size);
        box->set_trigger(true);
        spot->add<Hit_Eria>()->_nam = s.nam;
        // The repaired piece goes to the renderer that shows the damage, so swapping its picture
        // replaces the damage in place. An empty repaired path means the spot gets no pair.
        if (!s.repaired.empty()) pairs.emplace_back(s.nam, RepairPair{damage, engine.resources().try_picture(s.repaired)});
    }

    eng::Object* probe = root.create_child("Tap_Hit");
    auto* tap = probe->add<Tap_Hit>();

    auto* drag = root.add<Bijyutu_Drag_Move>();
    drag->_hit_aria_gloop = group;
    drag->_tap_hit = tap;

    Bijyutu_Override* repair = add_override(root, spec.member);
    // For a behaviour that is not a Bijyutu_Member the collected pairs and top_picture are
    // dropped.
    if (auto* member = dynamic_cast<Bijyutu_Member*>(repair)) {
        member->_top_spriteRenderer = art;
        member->_top_sprite = engine.resources().try_picture(spec.top_picture);
        for (auto& [nam, pair] : pairs) member->set_pair(nam, pair);
    }
}

void register_artwork(eng::Engine& engine, int index, ArtworkSpec spec) {
    // The spec is moved into the builder, which owns it and only reads it, so repeated copies
    // start from the same data.
    engine.resources().register_template("Bijyutuhin/Bijyutu_" + std::to_string(index),
                                         [spec = std::move(spec)](eng::Engine&, eng::Object& root) {
                                             build_artwork(root, spec);
                                         });
}

}  // namespace restoration
