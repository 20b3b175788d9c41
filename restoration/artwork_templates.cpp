/*
 * Builds artwork copies and effect visuals from plain data. Registration stores one builder per
 * accepted record; when the template is instantiated, the builder makes the object tree and hands
 * the resulting ArtworkTree to the decorator. The same tree description can be recovered later
 * from a built copy by child names and components, so names and components used in the build must
 * match those used in the search. Effect visuals come from a fixed table looked up by template
 * path.
 */
#include "restoration/artwork_templates.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/rigidbody2d.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/util/log.hpp"

namespace restoration {

namespace {

eng::SpriteRenderer* add_renderer(eng::Engine& engine, eng::Object& o, const std::string& path, int order) {
    auto* r = o.add<eng::SpriteRenderer>();
    r->set_picture(engine.resources().picture(path));
    r->set_sorting_order(order);
    return r;
}

}  // namespace

ArtworkTree build_artwork_tree(eng::Engine& engine, eng::Object& root, const ArtworkRecord& record) {
    ArtworkTree tree;
    tree.root = &root;
    auto* info = root.add<ArtworkInfo>();
    // The component keeps its own copy of the record and tree.record points to that copy, so the
    // pointer does not depend on how long the caller's record lives. It is valid as long as the
    // root keeps its ArtworkInfo.
    info->record = record;
    tree.record = &info->record;

    tree.picture = root.create_child(std::string(kArtworkPictureName));
    tree.picture_renderer = add_renderer(engine, *tree.picture, record.base, kArtworkPictureOrder);

    tree.hit_group = tree.picture->create_child(std::string(kHitGroupName));
    for (const ArtworkSpotRecord& s : record.spots) {
        eng::Object* o = tree.hit_group->create_child("Hit_" + std::to_string(s.nam));
        o->set_local_position({s.position.x, s.position.y, 0});
        add_renderer(engine, *o, s.damage, kArtworkSpotOrder);
        if (s.shape == ArtworkSpotRecord::Shape::Circle) {
            auto* c = o->add<eng::CircleCollider2D>();
            c->set_radius(s.radius);
            c->set_trigger(true);
        } else {
            auto* c = o->add<eng::BoxCollider2D>();
            c->set_size(s.size);
            c->set_trigger(true);
        }
        o->add<ArtworkSpot>()->record = s;
        tree.spots.push_back(o);
    }
    // The outer loop runs over the pairs so that renderers come out in pair order, not file order:
    // with pairs for spots 3 and 1 and file order 1, 3, the list is the renderer of 3, then that
    // of 1.
    for (const ArtworkPair& p : record.pairs())
        for (eng::Object* o : tree.spots)
            if (o->get<ArtworkSpot>()->record.nam == p.nam) tree.pair_renderers.push_back(o->get<eng::SpriteRenderer>());

    tree.probe = root.create_child(std::string(kProbeName));
    auto* probe = tree.probe->add<eng::CircleCollider2D>();
    probe->set_radius(kProbeRadius);
    probe->set_trigger(true);
    tree.probe->add<eng::Rigidbody2D>();
    return tree;
}

// A root without ArtworkInfo gives an all-null tree. Otherwise the parts are looked up from the
// top down, and a part that is not found leaves those below it null or empty.
ArtworkTree artwork_tree_of(eng::Object& root) {
    ArtworkTree tree;
    auto* info = root.get<ArtworkInfo>();
    if (!info) return tree;
    tree.record = &info->record;
    tree.root = &root;
    tree.picture = root.find_child(kArtworkPictureName);
    tree.probe = root.find_child(kProbeName);
    if (tree.picture) {
        tree.picture_renderer = tree.picture->get<eng::SpriteRenderer>();
        tree.hit_group = tree.picture->find_child(kHitGroupName);
    }
    if (tree.hit_group)
        for (std::size_t i = 0; i < tree.hit_group->child_count(); ++i)
            if (tree.hit_group->child(i)->get<ArtworkSpot>()) tree.spots.push_back(tree.hit_group->child(i));
    for (const ArtworkPair& p : info->record.pairs())
        for (eng::Object* o : tree.spots)
            if (o->get<ArtworkSpot>()->record.nam == p.nam) tree.pair_renderers.push_back(o->get<eng::SpriteRenderer>());
    return tree;
}

void register_artwork_templates(eng::Engine& engine, const ArtworkSet& set, ArtworkDecorator decorate) {
    for (const auto& slot : set.artworks) {
        if (!slot) continue;
        // Copied because the builder runs whenever the template is instantiated, which can be long
        // after the set passed in is gone.
        const ArtworkRecord record = *slot;
        engine.resources().register_template(artwork_path(record.index),
                                             [record, decorate](eng::Engine& e, eng::Object& root) {
                                                 const ArtworkTree tree = build_artwork_tree(e, root, record);
                                                 // An empty decorator is allowed and leaves the copy
                                                 // with the plain tree.
                                                 if (decorate) decorate(e, tree);
                                             });
    }
}

const std::vector<EffectVisual>& effect_visuals() {
    static const std::vector<EffectVisual> visuals = {
        {"Ohter/Pre_Hanmer", "Animator/Ohter/Pre_Hanmer", "Ohter/Hanmer_0"},
        {"Ohter/Pre_Hude", "Animator/Ohter/Pre_Hude", "Ohter/Hude_0"},
        {"Ohter/Pre_OK", "Animator/Ohter/Pre_OK", "Ohter/OK_0"},
        {"Ohter/Pre_NG", "Animator/Ohter/Pre_NG", "Ohter/NG_0"},
        {"Ohter/Pre_Hint", "Animator/Ohter/Pre_Hint", "Ohter/Hint_0"},
    };
    return visuals;
}

bool build_effect_visual(eng::Engine& engine, eng::Object& root, std::string_view template_path) {
    // Nothing is added to root until a path matches, so an unknown path leaves it unchanged.
    for (const EffectVisual& v : effect_visuals()) {
        if (v.template_path != template_path) continue;
        add_renderer(engine, root, std::string(v.first_picture), kArtworkEffectOrder);
        root.add<eng::Animator>()->set_controller(v.animator);
        return true;
    }
    eng::log_error("No effect visual for " + std::string(template_path));
    return false;
}

}  // namespace restoration
