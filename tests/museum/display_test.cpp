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
                g->add<museum::Gaku>()->_sprite_Renderer = g->add<eng::SpriteRenderer>();
            }
            gloop->_obj.push_back(art);
        }
        return gloop;
    }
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
        moto->_kabe_obj->set_local_position({3, 3, 3});
        moto->Haikei_Set(c.nam);
        EXPECT_EQ(moto->_kabe_obj->local_position(), (eng::Vec3{0, c.y, 0}));
    }
}

TEST_F(DisplayTest, ShowsTheChosenArtworkOnly) {
    const struct {
        int serect;
        std::vector<int> shown;
        float kabe_y;  // 5: untouched
    } cases[] = {{-1, {}, 5}, {11, {11}, 8}, {12, {12}, 6}, {0, {0}, 6}, {20, {}, 5}, {-3, {}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serect);
        record().Bijyutuhin_Serect = c.serect;
        Bijyutu_Gloop* g = make_display(20, {});
        g->_kabe_obj->set_local_position({0, 5, 0});
        h().step();
        EXPECT_EQ(shown(*g), c.shown);
        EXPECT_EQ(g->_kabe_obj->local_position().y, c.kabe_y);
        EXPECT_EQ(g->_max_cnt, 20);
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
    g->Syoki_Set(-1);
    EXPECT_EQ(shown(*g), std::vector<int>{12});
    g->Syoki_Set(19);
    EXPECT_EQ(shown(*g), std::vector<int>{19});
    EXPECT_EQ(g->_kabe_obj->local_position().y, 8);
    EXPECT_EQ(g->_serect_old_nam, 19);
}

}  // namespace
}  // namespace museum_test
