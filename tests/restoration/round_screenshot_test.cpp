// Screenshots of the restoration room, for looking at (build/<dir>/test-screens/).
#include <gtest/gtest.h>

#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/ui_layout.hpp"
#include "restoration/round_fixture.hpp"
#include "screen_probe.hpp"

namespace restoration_test {

namespace {

// Checks only that the image could be written; nothing compares its contents. The folder is
// created on demand, and an image of the same name is written again on each run.
void shoot(eng::Engine& engine, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(eng::screenshot(eng::build_frame(engine), dir / name));
}

// Draws its own pixels in its laid-out box (see screen_probe.hpp).
testing::AssertionResult drawn(eng::Engine& engine, eng::Object* o, int pixels = 20) {
    if (!o) return testing::AssertionFailure() << "no such object";
    return probe::draws_in_its_box(engine, *o, std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens", pixels);
}

}  // namespace

TEST_F(RoundTest, ScreensOfARoundInPlayAndItsClear) {
    make(false);
    restoration::register_round_artworks(engine());
    enter_round(2);
    h->run_seconds(0.8);
    shoot(engine(), "restoration_start.png");
    start_play();
    // Zoom in a little and pan toward the first spot, then find it.
    eng::Object* picture = find("Target_Put/B_Down/Bijyutu");
    eng::Object* root = find("Target_Put/B_Down");
    const eng::Vec2 c = screen_of(root->to_world({0, 0, 0}));
    h->pinch(c, 80, 150);
    h->drag(screen_of(root->to_world({0, 0, 0})), screen_of(root->to_world({0.6f, -0.4f, 0})));
    const int first = chk()._down_nam.front();
    tap_spot(first);
    h->run_seconds(1.1);  // the mark has lit
    shoot(engine(), "restoration_round.png");
    EXPECT_TRUE(drawn(engine(), find("Canvas/Round_Bar/Text_Time")));
    EXPECT_FALSE(find("Canvas/DaikinSiharai")->active_self());
    picture->set_local_position({0, 0, 0.01f});
    picture->set_local_scale({1, 1, 0});
    find("Target_Put/B_Top/Bijyutu")->set_local_position({0, 0, 0.01f});
    find("Target_Put/B_Top/Bijyutu")->set_local_scale({1, 1, 0});
    for (int nam : chk()._down_nam) {
        if (!chk().spot(nam)->has_collider()) continue;
        tap_spot(nam);
        h->run_seconds(1.2);
    }
    h->run_seconds(0.3);
    shoot(engine(), "restoration_clear.png");
}

TEST_F(RoundTest, ScreensOfThePaymentPanelAndTheTutorial) {
    make(false);
    restoration::register_round_artworks(engine());
    enter([](frame::SaveData& sd) {
        sd.T_Syuhuku = true;
        sd.My_Get_Bijyutu = 0;
        sd.My_Lv = 0;
        sd.My_Coin = 1234;
    });
    h->run_seconds(0.5);
    shoot(engine(), "restoration_payment.png");
    // Close keeps the card's margin below it, past the card's drawn shadow.
    const eng::Rect card = eng::ui_screen_rect(*find("Canvas/DaikinSiharai")).value();
    const eng::Rect close = eng::ui_screen_rect(*find("Canvas/DaikinSiharai/Btn_Back")).value();
    EXPECT_GE(close.y - card.y, 40) << close.y << " " << card.y;
    // The coin counter stands top left, where the museum keeps it.
    const eng::Rect counter = eng::ui_screen_rect(*find("Canvas/My_Money")).value();
    EXPECT_LT(counter.center().x, engine().input().screen_size().x / 2);
    eng::Object* pay = find("Canvas/DaikinSiharai");
    ASSERT_TRUE(pay && pay->active_in_hierarchy());
    const rendertest::Image img(std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens/restoration_payment.png");
    EXPECT_TRUE(probe::shows_colour(img, *pay, pay->get<eng::Image>()->color(), 0.3f));
    for (const char* part : {"Title", "Text_Coin", "Btn_Coin", "Crate"}) EXPECT_TRUE(drawn(engine(), pay->find_child(part))) << part;
    EXPECT_EQ(pay->find_child("Text_Coin")->get<eng::Text>()->text(), "60") << "artwork 1's price";
    restart();
    make(false);
    restoration::register_round_artworks(engine());
    enter([](frame::SaveData& sd) {
        sd.My_Get_Bijyutu = 0;
        sd.My_Lv = -1;
    });
    h->run_seconds(0.5);
    for (int i = 0; i < 3; ++i) press_tutorial();  // the longest text
    h->step();
    shoot(engine(), "restoration_tutorial.png");
    EXPECT_TRUE(drawn(engine(), find("Canvas/Tutorial_Canvas/Tyutorial/Tutorial_Card/Text"), 200));
}

TEST_F(RoundTest, ScreenOfAPausedRound) {
    make(false);
    restoration::register_round_artworks(engine());
    enter_round(1);
    start_play();
    press_exit();
    h->run_seconds(0.5);
    shoot(engine(), "restoration_paused.png");
    // The exit question's text is drawn in its window.
    ASSERT_EQ(windows().size(), 1u);
    eng::Object* question = nullptr;
    for (eng::Object* o : engine().world().all_objects(false))
        if (o->name() == frame::MessageWindow::kRootName && !o->is_destroying()) question = o->find_child("Massage/Text");
    EXPECT_TRUE(drawn(engine(), question));
}

TEST_F(RoundTest, ScreensOfTheMuseumTutorialAndItsPointer) {
    // enter_museum() makes no engine itself, and the museum scene is registered only on request.
    make(false, /*with_museum=*/true);
    enter_museum([](frame::SaveData& sd) {
        sd.My_Get_Bijyutu = 0;
        sd.Bijyutuhin_Serect = 0;
    });
    h->run_seconds(0.5);
    shoot(engine(), "museum_tutorial.png");
    // Stops the test if the tap fails, since the second picture would then show no pointer step.
    ASSERT_TRUE(h->tap("Tyutorial"));
    h->run_seconds(0.5);
    shoot(engine(), "museum_tutorial_pointer.png");
}

}  // namespace restoration_test
