/*
 * Equips a freshly built artwork copy for play and hooks that step into template registration.
 * register_round_artworks loads the data and passes equip_artwork as the decorator, so it runs at
 * the end of a template's build, once the tree exists. The probe's Tap_Hit is added before the
 * drag component that points to it, and the repair behaviour is chosen by the record's member
 * name.
 */
#include "restoration/artwork_equip.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/sprite_clip.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "restoration/repair_effects.hpp"
#include "restoration/round_input.hpp"

namespace restoration {

void equip_artwork(eng::Engine& engine, const ArtworkTree& tree) {
    if (!tree.root || !tree.record) return;
    eng::Object& root = *tree.root;
    root.add<eng::SpriteClip>()->set_size(kViewingArea);
    // A hair behind the root, so a press inside the area reaches the root's
    // collider (added at set-up) before any spot's.
    if (eng::Object* picture = tree.picture) {
        const eng::Vec3 p = picture->local_position();
        picture->set_local_position({p.x, p.y, 0.01f});
    }
    for (eng::Object* spot : tree.spots)
        if (auto* record = spot->get<ArtworkSpot>()) spot->add<Hit_Eria>()->_nam = record->record.nam;

    Tap_Hit* probe = tree.probe ? tree.probe->add<Tap_Hit>() : nullptr;
    auto* drag = root.add<Bijyutu_Drag_Move>();
    drag->_hit_aria_gloop = tree.hit_group;
    drag->_tap_hit = probe;

    Bijyutu_Override* repair = add_override(root, tree.record->member);
    // A behaviour that is no Bijyutu_Member, or a null one, gives null here and needs no pictures.
    if (auto* member = dynamic_cast<Bijyutu_Member*>(repair)) {
        member->_top_spriteRenderer = tree.picture_renderer;
        member->_top_sprite = engine.resources().try_picture(tree.record->top_sprite);
        const std::vector<ArtworkPair> pairs = tree.record->pairs();
        // Both lists follow the member's pair order, so index i joins them.
        for (std::size_t i = 0; i < pairs.size() && i < tree.pair_renderers.size(); ++i)
            member->set_pair(pairs[i].nam, {tree.pair_renderers[i], engine.resources().try_picture(pairs[i].sprite)});
    }
}

void register_round_artworks(eng::Engine& engine) {
    register_artwork_templates(engine, load_artworks(engine.resources()), equip_artwork);
}

}  // namespace restoration
