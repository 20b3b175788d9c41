// The museum scene as the player enters it.
#include <filesystem>

#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#include "museum/museum.hpp"
#include "museum/museum_fixture.hpp"

namespace museum_test {
namespace {

class SceneTest : public MuseumTest {
protected:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
    }
    void shot(const std::string& name) {
#ifdef MUSEUM_WITH_SDL
        const auto dir = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), dir / name));
#else
        (void)name;
#endif
    }
};

TEST_F(SceneTest, RoomAtLevelFiveRedecorated) {
    frame::SaveData& r = record();
    r.My_Lv = 5;
    r.My_Coin = 12840;
    r.Bijyutuhin_Serect = 3;
    r.Gakubuti_Serect = 4;
    r.Light_Serect = 5;
    r.Porl_Serect = 1;
    r.Isu_Serect = 4;
    r.Ueki_Serect_L = 2;
    r.Ueki_Serect_R = 1;
    r.Kabe_Serect = 3;
    r.Yuka_Serect = 0;
    r.Kyaku_Put_Cnt = 7;
    r.Kyaku_Time_Chk = true;
    r.Kyaku_Start_Time = engine().clock().local_ticks();
    enter_museum();
    h().run_seconds(0.5);
    EXPECT_EQ(engine().world().find("Bijyutu_Gloop/Bijyutu_3")->active_self(), true);
    shot("museum_room.png");
}

TEST_F(SceneTest, TallPieceStandsOnItsPlinthBeforeTheHigherWall) {
    record().My_Lv = 5;
    record().Bijyutuhin_Serect = 4;
    enter_museum();
    eng::Object* panel = engine().world().find("Bijyutu_Gloop/Haikei");
    EXPECT_EQ(panel->local_position().y, museum::Bijyutu_Moto::kKabeTall);
    EXPECT_TRUE(engine().world().find("Bijyutu_Gloop/Bijyutu_4/Daiza"));
    EXPECT_FALSE(engine().world().find("Bijyutu_Gloop/Bijyutu_4/Gaku"));
    shot("museum_tall_piece.png");
}

}  // namespace
}  // namespace museum_test
