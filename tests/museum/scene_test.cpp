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

TEST_F(SceneTest, RoomAtLevelFive) {
    record().My_Lv = 5;
    record().Bijyutuhin_Serect = 3;
    record().Gakubuti_Serect = 1;
    record().Light_Serect = 0;
    record().Kabe_Serect = 0;
    record().Yuka_Serect = 0;
    enter_museum();
    h().run_seconds(3);
    shot("museum_room.png");
}

}  // namespace
}  // namespace museum_test
