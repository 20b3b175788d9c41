// The game scenes keep their 9:16 design whole on a wide and a tall screen:
// the canvas shows all of 640 × 1136 and the world camera at least the
// design's view. Screenshots go to build/<dir>/test-screens/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "game_test.hpp"

namespace {

namespace fs = std::filesystem;

class ScreenShape : public test_support::GameTest {
protected:
    ScreenShape() : GameTest("shape") {}
};

TEST_F(ScreenShape, GameScenesShowTheWholeDesign) {
    std::ofstream(m_dir / frame::SaveData::kFileName)
        << R"({"Flg":true,"My_Language":1,"My_Get_Bijyutu":0,"My_Lv":0,"My_Coin":500,"T_Syuhuku":true})";
    eng::Headless h(game_options());
    eng::Engine& engine = h.engine();
    app::register_game(engine);
    ASSERT_TRUE(engine.start(app::first_scene()));
    h.run_seconds(8);
    const std::pair<const char*, eng::Vec2> shapes[] = {{"wide", {1280, 720}}, {"tall", {720, 1600}}};
    const int scenes[] = {frame::kSceneMuseum, frame::kSceneRestoration, frame::kSceneStory};
    for (int scene : scenes) {
        for (auto [shape, screen] : shapes) {
            SCOPED_TRACE(std::string(frame::scene_name(scene)) + " " + shape);
            engine.input().set_screen_size(screen);
            frame::Data_Manager::ScreenChange(engine, scene);
            h.run_seconds(3);
            ASSERT_EQ(engine.world().active_scene(), frame::scene_name(scene));
            const auto* canvas = engine.world().find_by_label(frame::kCanvasLabel)->get<eng::Canvas>();
            EXPECT_GE(canvas->size().x + 0.5f, 640);
            EXPECT_GE(canvas->size().y + 0.5f, 1136);
            const eng::Camera* camera = eng::Camera::main(engine);
            ASSERT_NE(camera, nullptr);
            const eng::Rect view = camera->world_view();
            // Every scene is designed for a view 11.36 units high (1136 pixels at 100 a unit) and 9:16.
            EXPECT_GE(view.h + 1e-3f, 11.36f) << view.w << " x " << view.h;
            EXPECT_GE(view.w + 1e-3f, 11.36f * 9 / 16) << view.w << " x " << view.h;
            const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" /
                                 (std::string("shape_") + frame::scene_name(scene) + "_" + shape + ".png");
            fs::create_directories(out.parent_path());
            EXPECT_TRUE(eng::screenshot(eng::build_frame(engine), out));
        }
    }
    engine.input().set_screen_size({720, 1280});
}

}  // namespace
