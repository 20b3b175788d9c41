#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/backends/headless/headless.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/rigidbody2d.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"
#include "museum/bijyutu_moto.hpp"
#include "restoration/artwork_data.hpp"
#include "restoration/artwork_templates.hpp"

using namespace restoration;
namespace fs = std::filesystem;

namespace {

class ArtworkTest : public test_support::GameTest {
protected:
    ArtworkTest() : GameTest("artwork") {}
    eng::Headless& boot(const fs::path& assets = MUSEUM_ASSETS_DIR) {
        eng::HeadlessOptions o = game_options();
        o.assets_dir = assets;
        o.data_dir = m_dir / "data";
        m_headless = std::make_unique<eng::Headless>(std::move(o));
        return *m_headless;
    }
    std::unique_ptr<eng::Headless> m_headless;
};

// How far a spot's collider reaches from its centre.
float reach(const ArtworkSpotRecord& s) {
    // A box counts as far as its corner in every direction: 0.9 by 0.6 reaches hypot(0.45, 0.3),
    // about 0.54. The spacing check is therefore stricter for boxes than their edges alone would
    // require.
    return s.shape == ArtworkSpotRecord::Shape::Circle ? s.radius : std::hypot(s.size.x / 2, s.size.y / 2);
}

// Artworks drawn so far, from 0 up.
constexpr int kShipped = kArtworkCount;

// A picture's size in world units at the sprites' 100 pixels per unit.
eng::Vec2 units(const eng::PictureRef& p) { return {p->width / 100, p->height / 100}; }

// The shipped set: every file loads and holds up as a round a player can win
// by eye.
TEST_F(ArtworkTest, TheTwentyArtworksLoadAndFollowTheRules) {
    eng::Resources res(MUSEUM_ASSETS_DIR);
    const ArtworkSet set = load_artworks(res);
    ASSERT_EQ(set.artworks.size(), static_cast<std::size_t>(kArtworkCount));
    std::map<std::string, int> members;
    std::size_t previous = 0;
    for (int i = 0; i < kShipped; ++i) {
        SCOPED_TRACE("artwork " + std::to_string(i));
        const ArtworkRecord* a = set.find(i);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shop, "Moyougae/Bijyutu/" + std::to_string(i));
        ++members[a->member];

        // Gentle first, up to eight or nine late, never fewer than before.
        EXPECT_GE(a->spots.size(), previous);
        previous = a->spots.size();
        if (i == 0) EXPECT_LE(a->spots.size(), 3u);
        if (i >= 17) EXPECT_GE(a->spots.size(), 8u);
        EXPECT_LE(a->spots.size(), 9u);

        // The picture fits the viewing area; the pieces on the museum's higher
        // wall are taller than wide.
        const eng::Vec2 size = units(res.picture(a->base));
        EXPECT_LE(size.x, kViewingArea.x + 1e-3f);
        EXPECT_LE(size.y, kViewingArea.y + 1e-3f);
        EXPECT_EQ(museum::Bijyutu_Moto::is_tall(i), size.y > size.x);
        EXPECT_EQ(units(res.picture(a->picture)).x, size.x);

        for (std::size_t s = 0; s < a->spots.size(); ++s) {
            const ArtworkSpotRecord& p = a->spots[s];
            SCOPED_TRACE("spot " + std::to_string(p.nam));
            const eng::Vec2 half = p.half_extent();
            // Big enough to see at zoom 1, on the picture, clear of the others.
            EXPECT_GE(std::min(half.x, half.y), 0.3f);
            EXPECT_LE(std::fabs(p.position.x) + half.x, size.x / 2 + 1e-3f);
            EXPECT_LE(std::fabs(p.position.y) + half.y, size.y / 2 + 1e-3f);
            const eng::Vec2 sprite = units(res.picture(p.damage));
            EXPECT_NEAR(sprite.x, half.x * 2, 0.02f);
            EXPECT_NEAR(sprite.y, half.y * 2, 0.02f);
            for (std::size_t t = s + 1; t < a->spots.size(); ++t) {
                const ArtworkSpotRecord& q = a->spots[t];
                const float gap = std::hypot(p.position.x - q.position.x, p.position.y - q.position.y) -
                                  reach(p) - reach(q);
                EXPECT_GT(gap, 0.05f) << "spots " << p.nam << " and " << q.nam << " touch";
            }
        }
        if (a->member != "Bijyutu_Sinple") {
            EXPECT_EQ(a->top_sprite, a->picture);
            EXPECT_NE(a->base, a->picture) << "a member swaps pieces into a damaged base";
        }
    }
    // Every special behaviour is carried by exactly one artwork.
    if (kShipped == kArtworkCount)
        for (const ArtworkMember& m : artwork_members())
            if (m.name != "Bijyutu_Sinple") EXPECT_EQ(members[std::string(m.name)], 1) << m.name;
    for (int i = 0; i < kShipped; ++i)
        EXPECT_FALSE(eng::Log::get().captured_contains(artwork_path(i) + " ")) << "artwork " << i << " refused";
}

// A copy of a good file broken one way at a time: refused with the file and
// the field named, never a crash.
TEST_F(ArtworkTest, BadFilesAreRefusedNamingFileAndField) {
    // Puts a real picture behind every name the record uses, so that a refusal comes from the edit
    // under test and not from a missing file.
    for (const char* p : {"P/Clean", "P/Base", "P/Shop", "P/Dmg", "P/Fix"}) {
        fs::create_directories((m_dir / p).parent_path());
        std::ofstream(m_dir / (std::string(p) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"90\" viewBox=\"0 0 90 90\"/>";
    }
    eng::Resources res(m_dir);
    // Spot 5 is the one this member treats as special, so it carries a repaired piece, while spot
    // 3 goes without. The two also cover both collider shapes.
    const eng::Json good = eng::Json::parse(R"({
        "picture": "P/Clean", "base": "P/Base", "shop": "P/Shop", "member": "Bijyutu_15", "top_sprite": "P/Clean",
        "spots": [ { "nam": 5, "x": 1, "y": 1, "radius": 0.45, "damage": "P/Dmg", "repaired": "P/Fix" },
                   { "nam": 3, "x": -1, "y": -1, "shape": "box", "w": 0.9, "h": 0.6, "damage": "P/Dmg" } ] })");
    // The unedited record must be accepted first; otherwise the refusals below would prove nothing
    // about the edits.
    ASSERT_TRUE(parse_artwork(good, 15, "Bijyutuhin/Bijyutu_15", res));

    // One way to break the record: edit changes a copy in place, and field is the text the log
    // must show right after the path and a space.
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> edit;
        const char* field;
    };
    // The index in a field name is the place in the list, not the spot's nam. The duplicate is
    // appended as the third spot, so the later of the two is blamed, as spots[2]. For the edge
    // case, y = 3.0 plus the radius 0.45 reaches 3.45.
    const Case cases[] = {
        {"duplicate spot number", [](eng::Json& j) { j["spots"].push_back(j["spots"][1]); }, "(spots[2].nam)"},
        {"missing spot number", [](eng::Json& j) { j["spots"][1].erase("nam"); }, "(spots[1].nam)"},
        {"no spots", [](eng::Json& j) { j["spots"] = eng::Json::array(); }, "(spots)"},
        {"spots not a list", [](eng::Json& j) { j["spots"] = 3; }, "(spots)"},
        {"spot outside the area", [](eng::Json& j) { j["spots"][1]["x"] = -4.0; }, "(spots[1])"},
        {"spot edge outside the area", [](eng::Json& j) { j["spots"][0]["y"] = 3.0; }, "(spots[0])"},
        {"missing picture", [](eng::Json& j) { j["picture"] = "P/Nothing"; }, "(picture)"},
        {"missing damage sprite", [](eng::Json& j) { j["spots"][1]["damage"] = "P/Nothing"; }, "(spots[1].damage)"},
        {"unknown member", [](eng::Json& j) { j["member"] = "Bijyutu_99"; }, "(member)"},
        {"special spot with no pair", [](eng::Json& j) { j["spots"][0].erase("repaired"); }, "(spots[0].repaired)"},
        {"special spot absent", [](eng::Json& j) { j["spots"][0]["nam"] = 6; }, "(spots[0].repaired)"},
        {"member without its top sprite", [](eng::Json& j) { j.erase("top_sprite"); }, "(top_sprite)"},
        {"radius zero", [](eng::Json& j) { j["spots"][0]["radius"] = 0; }, "(spots[0].radius)"},
        {"unknown shape", [](eng::Json& j) { j["spots"][0]["shape"] = "star"; }, "(spots[0].shape)"},
        {"position not a number", [](eng::Json& j) { j["spots"][0]["x"] = "left"; }, "(spots[0].x)"},
        {"not an object", [](eng::Json& j) { j = eng::Json::array(); }, "(file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so one break cannot carry over into the next.
        eng::Json j = good;
        c.edit(j);
        eng::Log::get().start_capture();
        EXPECT_FALSE(parse_artwork(j, 15, "Bijyutuhin/Bijyutu_15", res));
        EXPECT_TRUE(eng::Log::get().captured_contains(std::string("Bijyutuhin/Bijyutu_15 ") + c.field))
            << (eng::Log::get().captured().empty() ? "" : eng::Log::get().captured().back().text);
    }

    // Files that do not even parse are refused the same way.
    fs::create_directories(m_dir / "Bijyutuhin");
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before load_artwork reads it.
    std::ofstream(m_dir / "Bijyutuhin/Bijyutu_2.json") << "{ \"picture\": ";
    eng::Log::get().start_capture();
    EXPECT_FALSE(load_artwork(res, 2));
    EXPECT_TRUE(eng::Log::get().captured_contains("Bijyutuhin/Bijyutu_2 (file)"));
    // No file was written for artwork 3, and a file that is absent is reported under the same
    // field as one that does not parse.
    EXPECT_FALSE(load_artwork(res, 3));
    EXPECT_TRUE(eng::Log::get().captured_contains("Bijyutuhin/Bijyutu_3 (file)"));
}

// Every template builds the tree the round expects, from its data.
TEST_F(ArtworkTest, EveryTemplateBuildsTheRoundTree) {
    eng::Engine& engine = boot().engine();
    const ArtworkSet set = load_artworks(engine.resources());
    std::vector<int> decorated;
    // The callback runs while a tree is being instantiated and receives that tree. Noting the
    // index lets the loop confirm that it ran for the artwork just built.
    register_artwork_templates(engine, set, [&](eng::Engine&, const ArtworkTree& t) {
        decorated.push_back(t.record->index);
    });
    for (int i = 0; i < kShipped; ++i) {
        SCOPED_TRACE("artwork " + std::to_string(i));
        const ArtworkRecord& rec = *set.find(i);
        eng::Object* root = engine.resources().instantiate(engine, artwork_path(i));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Bijyutu_" + std::to_string(i));
        ASSERT_EQ(decorated.back(), i);

        eng::Object* picture = root->find_child("Bijyutu");
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->get<eng::SpriteRenderer>(), nullptr);
        // A new round starts from the damaged base, not from the clean picture.
        EXPECT_EQ(picture->get<eng::SpriteRenderer>()->picture()->path, rec.base);

        const ArtworkTree tree = artwork_tree_of(*root);
        ASSERT_NE(tree.hit_group, nullptr);
        EXPECT_EQ(tree.hit_group->parent(), picture) << "spots move with the picture";
        ASSERT_EQ(tree.spots.size(), rec.spots.size());
        // The equal count means the group holds nothing but spots, which lets the loop match child
        // s with record s.
        ASSERT_EQ(tree.hit_group->child_count(), rec.spots.size());
        for (std::size_t s = 0; s < rec.spots.size(); ++s) {
            eng::Object* o = tree.hit_group->child(s);
            const ArtworkSpotRecord& want = rec.spots[s];
            EXPECT_EQ(o->get<ArtworkSpot>()->record.nam, want.nam);
            EXPECT_EQ(o->local_position().x, want.position.x);
            EXPECT_EQ(o->local_position().y, want.position.y);
            EXPECT_EQ(o->get<eng::SpriteRenderer>()->picture()->path, want.damage);
            // With an equal or lower order the damage could be drawn behind the picture and the
            // player would have nothing to find.
            EXPECT_GT(o->get<eng::SpriteRenderer>()->sorting_order(),
                      picture->get<eng::SpriteRenderer>()->sorting_order());
            if (want.shape == ArtworkSpotRecord::Shape::Circle) {
                ASSERT_NE(o->get<eng::CircleCollider2D>(), nullptr);
                EXPECT_EQ(o->get<eng::CircleCollider2D>()->radius(), want.radius);
            } else {
                ASSERT_NE(o->get<eng::BoxCollider2D>(), nullptr);
                EXPECT_EQ(o->get<eng::BoxCollider2D>()->size().x, want.size.x);
            }
        }
        // Pairs: one renderer per special spot, the spot's own, in field order.
        const auto pairs = rec.pairs();
        const ArtworkMember* member = find_artwork_member(rec.member);
        ASSERT_EQ(pairs.size(), member->special_spots.size());
        ASSERT_EQ(tree.pair_renderers.size(), pairs.size());
        // Pairs follow the order of the member's special_spots, while tree.spots follows the file,
        // so p is no index into the spots. The renderer is matched through the nam on its own
        // object instead.
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            EXPECT_EQ(pairs[p].nam, member->special_spots[p]);
            EXPECT_EQ(tree.pair_renderers[p]->object().get<ArtworkSpot>()->record.nam, pairs[p].nam);
            EXPECT_FALSE(pairs[p].sprite.empty());
        }

        ASSERT_NE(tree.probe, nullptr);
        // Hanging from the root keeps the probe in place when the picture moves and takes its
        // spots along.
        EXPECT_EQ(tree.probe->parent(), root);
        ASSERT_NE(tree.probe->get<eng::CircleCollider2D>(), nullptr);
        EXPECT_TRUE(tree.probe->get<eng::CircleCollider2D>()->is_trigger());
        EXPECT_NE(tree.probe->get<eng::Rigidbody2D>(), nullptr);
        root->destroy();
    }
    // Runs one frame after destroy() has been called on every tree, so trouble in clearing them
    // away shows up in this test.
    m_headless->step();
}

// An artwork whose file is refused gets no template: loading it yields
// nothing instead of a round without spots.
TEST_F(ArtworkTest, ARefusedArtworkHasNoTemplate) {
    eng::Engine& engine = boot().engine();
    ArtworkSet set = load_artworks(engine.resources());
    // Emptying the slot gives the set the same shape as when the file for artwork 3 is refused,
    // without needing a broken file.
    set.artworks[3].reset();
    register_artwork_templates(engine, set);
    // Its neighbour must be registered, or the absence of number 3 could simply mean that nothing
    // was registered at all.
    EXPECT_TRUE(engine.resources().has_template(artwork_path(2)));
    EXPECT_FALSE(engine.resources().has_template(artwork_path(3)));
    EXPECT_EQ(engine.resources().instantiate(engine, artwork_path(3)), nullptr);
}

// The effects' pictures and animations, and the progress mark's pictures.
TEST_F(ArtworkTest, EffectVisualsAndMarksExist) {
    eng::Engine& engine = boot().engine();
    for (const EffectVisual& v : effect_visuals()) {
        SCOPED_TRACE(std::string(v.template_path));
        eng::Object* o = engine.world().create("effect");
        // The builder fills an object the caller has already created, so a plain one from the
        // world is enough and no template is involved.
        ASSERT_TRUE(build_effect_visual(engine, *o, v.template_path));
        auto* anim = o->get<eng::Animator>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(anim->controller(), nullptr);
        ASSERT_FALSE(anim->controller()->states.empty());
        // Only the first state is examined; its frames, events and loop flag stand for the effect.
        const auto& state = anim->controller()->states.front();
        for (const auto& f : state.frames) EXPECT_NE(f.picture, nullptr);
        const bool tool = v.template_path == "Ohter/Pre_Hanmer" || v.template_path == "Ohter/Pre_Hude";
        if (tool) {
            // The sound lands inside the 0.6 s the tool is shown, once.
            ASSERT_EQ(state.events.size(), 1u);
            EXPECT_EQ(state.events[0].name, "Se_Start");
            EXPECT_GT(state.events[0].time, 0.0f);
            EXPECT_LT(state.events[0].time, 0.6f);
            EXPECT_FALSE(state.loop);
        }
        // Unlike the tools, whose animation must end after one pass, the hint keeps repeating.
        if (v.template_path == "Ohter/Pre_Hint") EXPECT_TRUE(state.loop);
        o->destroy();
    }
    for (std::string_view p : {kMarkOnPicture, kMarkOffPicture}) EXPECT_NE(engine.resources().try_picture(p), nullptr) << p;
    // Also catches a picture that was reported missing in the log while the effects were being
    // built.
    EXPECT_FALSE(eng::Log::get().captured_contains("not found"));
}

}  // namespace
