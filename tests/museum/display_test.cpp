// The room's display: the artwork on its wall, the frames, the lamps and
// their light, and the furnishings following the record's choices.
#include <string>
#include <vector>

#include "engine/ui/light2d.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "museum/bijyutu_gloop.hpp"
#include "museum/furnishings.hpp"
#include "museum/museum_fixture.hpp"

namespace museum_test {
namespace {

using museum::Bijyutu_Gloop;
using museum::Bijyutu_Moto;

// Builds small displays by hand in a booted app and checks that what they show follows the record.
// The fixture boots before each test, make_display assembles a display with its wall, artworks and
// frames, and shown reads back which artworks are active. A test writes its selection into the
// record first, then either steps the app so the components set themselves up or calls their set
// methods directly, and compares active objects, picture paths, wall height or light colour.
class DisplayTest : public MuseumTest {
protected:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
    }
    // A display of `count` artwork objects; those listed in `framed` carry a
    // "Gaku" child with its frame component.
    Bijyutu_Gloop* make_display(int count, const std::vector<int>& framed) {
        eng::Object* root = make("Bijyutu_Gloop");
        auto* gloop = root->add<Bijyutu_Gloop>();
        gloop->_kabe_obj = make("Kabe_Obj", root);
        for (int i = 0; i < count; ++i) {
            eng::Object* art = make("Bijyutu_" + std::to_string(i), root);
            if (std::find(framed.begin(), framed.end(), i) != framed.end()) {
                eng::Object* g = make("Gaku", art);
                // Since C++17 the right side of an assignment is evaluated first, so the renderer
                // is attached before the frame component that will point to it.
                g->add<museum::Gaku>()->_sprite_Renderer = g->add<eng::SpriteRenderer>();
            }
            gloop->_obj.push_back(art);
        }
        return gloop;
    }
    // Gives the active artworks' indices in ascending order, so one comparison catches a missing
    // piece as well as a leftover one.
    std::vector<int> shown(const Bijyutu_Gloop& g) {
        std::vector<int> out;
        for (std::size_t i = 0; i < g._obj.size(); ++i)
            if (g._obj[i]->active_self()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(DisplayTest, WallStandsHigherBehindTheTallPieces) {
    eng::Object* root = make("Moto");
    auto* moto = root->add<Bijyutu_Moto>();
    moto->_kabe_obj = make("Kabe_Obj", root);
    const struct {
        int nam;
        float y;
    } cases[] = {{1, 8}, {4, 8}, {8, 8}, {11, 8}, {13, 8}, {19, 8}, {0, 6}, {2, 6}, {12, 6},
                 {18, 6}, {20, 6}, {-1, 6}, {-7, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nam);
        // Starting from a position no case expects keeps one case's height from passing for the
        // next, and shows that x and z are put back to 0.
        moto->_kabe_obj->set_local_position({3, 3, 3});
        moto->Haikei_Set(c.nam);
        EXPECT_EQ(moto->_kabe_obj->local_position(), (eng::Vec3{0, c.y, 0}));
    }
}

TEST_F(DisplayTest, ShowsTheChosenArtworkOnly) {
    const struct {
        int serect;
        std::vector<int> shown;
        // With 20 artworks the valid numbers are 0 to 19, so 20 is the first one past the end and,
        // like the negatives, shows nothing and leaves the wall alone.
        float kabe_y;  // 5: untouched
    } cases[] = {{-1, {}, 5}, {11, {11}, 8}, {12, {12}, 6}, {0, {0}, 6}, {20, {}, 5}, {-3, {}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serect);
        record().Bijyutuhin_Serect = c.serect;
        Bijyutu_Gloop* g = make_display(20, {});
        // 5 is neither of the two wall heights, 6 and 8, so an untouched wall can be told from a
        // placed one. It is set before the step because the display chooses its artwork during
        // that step.
        g->_kabe_obj->set_local_position({0, 5, 0});
        h().step();
        EXPECT_EQ(shown(*g), c.shown);
        EXPECT_EQ(g->_kabe_obj->local_position().y, c.kabe_y);
        EXPECT_EQ(g->_max_cnt, 20);
        // The old display goes, with a step after it, before the next case builds its own.
        g->object().destroy();
        h().step();
    }
}

TEST_F(DisplayTest, ChangingTheArtworkHidesTheOldOneAndTheSameOneStays) {
    record().Bijyutuhin_Serect = 4;
    Bijyutu_Gloop* g = make_display(20, {});
    h().step();
    g->Syoki_Set(12);
    EXPECT_EQ(shown(*g), std::vector<int>{12});
    EXPECT_EQ(g->_kabe_obj->local_position().y, 6);
    g->Syoki_Set(12);
    EXPECT_EQ(shown(*g), std::vector<int>{12});
    // A negative number keeps the piece already on show; it does not clear the wall.
    g->Syoki_Set(-1);
    EXPECT_EQ(shown(*g), std::vector<int>{12});
    g->Syoki_Set(19);
    EXPECT_EQ(shown(*g), std::vector<int>{19});
    EXPECT_EQ(g->_kabe_obj->local_position().y, 8);
    EXPECT_EQ(g->_serect_old_nam, 19);
}

TEST_F(DisplayTest, FramesFollowTheChoiceAndObjectsWithoutOneAreSkipped) {
    record().Bijyutuhin_Serect = 2;
    record().Gakubuti_Serect = 1;
    Bijyutu_Gloop* g = make_display(4, {0, 2});
    h().step();
    h().step();
    // The frame list runs parallel to the artworks: one entry each, empty where the artwork has no
    // frame, so an artwork's index also finds its frame.
    ASSERT_EQ(g->_gaku.size(), 4u);
    EXPECT_TRUE(g->_gaku[0] && g->_gaku[2]);
    EXPECT_FALSE(g->_gaku[1] || g->_gaku[3]);
    const auto path_of = [&](int i) {
        auto pic = g->_gaku[static_cast<std::size_t>(i)]->_sprite_Renderer->picture();
        // A renderer without a picture yields a readable text here, so the comparison fails with a
        // message and no null is followed.
        return pic ? pic->path : std::string("(none)");
    };
    // The shown one refreshed on its own first frame; the hidden one did not.
    EXPECT_EQ(path_of(2), "Bihin/Gaku/Gaku_1");
    record().Gakubuti_Serect = 3;
    // A direct call refreshes the frame of hidden artwork 0 as well as that of artwork 2, so a
    // piece shown later already carries the new choice.
    g->Gaku_Set();
    EXPECT_EQ(path_of(0), "Bihin/Gaku/Gaku_3");
    EXPECT_EQ(path_of(2), "Bihin/Gaku/Gaku_3");
}

TEST_F(DisplayTest, LampsCarryTheirLightColour) {
    const struct {
        int n;
        int r, g, b;  // -1: colour kept
    } cases[] = {{0, 63, 63, 63}, {1, 150, 0, 0}, {2, 0, 101, 149}, {3, 10, 149, 0},
                 {4, 5, 0, 149},  {5, 82, 76, 0}, {6, -1, 0, 0},    {-1, -1, 0, 0}};
    eng::Object* root = make("Light");
    auto* light = root->add<museum::Light>();
    light->_light = root->add<eng::Light2D>();
    light->_light_L = make("Lamp_L", root)->add<eng::SpriteRenderer>();
    light->_light_R = make("Lamp_R", root)->add<eng::SpriteRenderer>();
    // The component's own setup runs here, so what the loop sees comes from its direct calls to
    // Syoki_Set.
    h().step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // This colour is in no row of the table, so a kept colour cannot be mistaken for a set
        // one. Choice 2, for example, must replace it with (0, 101, 149), while 6 must leave it.
        const eng::Color before = eng::Color::bytes(1, 2, 3);
        light->_light->color = before;
        record().Light_Serect = c.n;
        light->Syoki_Set();
        EXPECT_EQ(light->_light->color, c.r < 0 ? before : eng::Color::bytes(c.r, c.g, c.b));
        for (eng::SpriteRenderer* lamp : {light->_light_L.get(), light->_light_R.get()}) {
            auto pic = lamp->picture();
            if (c.n >= 0 && c.n <= 5) {
                ASSERT_TRUE(pic);
                EXPECT_EQ(pic->path, "Bihin/Light/Denki_" + std::to_string(c.n));
            } else {
                // Outside 0 to 5 the two lamps lose their picture even though the light keeps its
                // colour.
                EXPECT_FALSE(pic);
            }
        }
    }
}

TEST_F(DisplayTest, EachFurnishingShowsItsSelectionWithItsShadow) {
    using Sel = std::int32_t frame::SaveData::*;
    // Each row carries a function that adds its component type and a pointer to the record field
    // that drives it, so one loop can test six types through their common base.
    struct Case {
        const char* name;
        museum::Bihin_Display* (*add)(eng::Object&);
        Sel sel;
        int n;
        const char* path;
        bool shadow;
    };
    const Case cases[] = {
        {"Poru", [](eng::Object& o) -> museum::Bihin_Display* { return o.add<museum::Poru>(); }, &frame::SaveData::Porl_Serect, 2, "Bihin/Poru/Poru_2", true},
        {"Isu", [](eng::Object& o) -> museum::Bihin_Display* { return o.add<museum::Isu>(); }, &frame::SaveData::Isu_Serect, 12, "Bihin/Isu/Isu_12", true},
        {"Ueki_L", [](eng::Object& o) -> museum::Bihin_Display* { return o.add<museum::Ueki_L>(); }, &frame::SaveData::Ueki_Serect_L, 1, "Bihin/Ueki/Ueki_1", true},
        {"Ueki_R", [](eng::Object& o) -> museum::Bihin_Display* { return o.add<museum::Ueki_R>(); }, &frame::SaveData::Ueki_Serect_R, 2, "Bihin/Ueki/Ueki_2", true},
        {"Kabe", [](eng::Object& o) -> museum::Bihin_Display* { return o.add<museum::Kabe>(); }, &frame::SaveData::Kabe_Serect, 8, "Bihin/Kabe/Kabe_8", false},
        {"Yuka", [](eng::Object& o) -> museum::Bihin_Display* { return o.add<museum::Yuka>(); }, &frame::SaveData::Yuka_Serect, 5, "Bihin/Yuka/Yuka_5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For Poru this writes 2 into Porl_Serect, and the picture expected after the step is
        // Bihin/Poru/Poru_2. The two Ueki rows share a picture folder but read separate fields.
        record().*c.sel = c.n;
        eng::Object* o = make(c.name);
        museum::Bihin_Display* d = c.add(*o);
        // The renderers are wired up before the step, since that is when the component puts its
        // picture on them.
        d->_sprite_Renderer = o->add<eng::SpriteRenderer>();
        if (c.shadow) d->_kage_Renderer = make("Kage", o)->add<eng::SpriteRenderer>();
        h().step();
        ASSERT_TRUE(d->_sprite_Renderer->picture());
        EXPECT_EQ(d->_sprite_Renderer->picture()->path, c.path);
        if (c.shadow) {
            EXPECT_EQ(d->_kage_Renderer->picture(), d->_sprite_Renderer->picture());
        }
        // A selection without a picture leaves the renderer empty.
        record().*c.sel = 99;
        d->Syoki_Set();
        EXPECT_FALSE(d->_sprite_Renderer->picture());
    }
}

}  // namespace
}  // namespace museum_test
