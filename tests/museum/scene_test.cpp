// The museum scene as the player enters it.
#include <filesystem>

#include "frame/my_money_manager.hpp"
#include "museum/museum.hpp"
#include "museum/museum_fixture.hpp"
#include "screen_probe.hpp"
#include "screen_tap.hpp"

namespace museum_test {
namespace {

class SceneTest : public MuseumTest {
protected:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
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
    if (shot("museum_room.png").empty()) return;  // no window backend in this build
    // The counter's box and its figure are drawn where they are laid out.
    eng::Object* counter = engine().world().find("Canvas/My_Money");
    ASSERT_NE(counter, nullptr);
    eng::Object* figure = counter->find_child("Text_Money");
    EXPECT_EQ(figure->get<eng::Text>()->text(), "12,840");
    EXPECT_TRUE(probe::draws_in_its_box(engine(), *figure, m_dir));
    EXPECT_TRUE(probe::draws_in_its_box(engine(), *counter, m_dir, 2000));
}

// Artwork 4 comes with a plinth, Daiza, in place of the frame, Gaku, and moves the panel behind it
// to the height kKabeTall.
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

namespace museum_test {
namespace {

TEST_F(SceneTest, ShopWithOwnedPricedAndSelectedItems) {
    frame::SaveData& r = record();
    r.My_Lv = 4;
    r.My_Coin = 2400;
    r.T_CoinGet = true;
    // Past the museum's tutorials: no tutorial card covers the menu.
    r.T_Syuhuku = r.T_KyaMo = r.T_Moyougae = true;
    r.Bijyutuhin_Serect = 0;
    r.Isu = std::vector<bool>(15, false);
    r.Isu[0] = r.Isu[4] = r.Isu[9] = true;
    r.Isu_Serect = 4;
    r.Kyaku_Put_Cnt = 5;
    r.Kyaku_Time_Chk = true;
    r.Kyaku_Start_Time = engine().clock().local_ticks();
    enter_museum();
    ASSERT_TRUE(h().tap("Btn_Moyougae"));
    shot("museum_shop_categories.png");
    ASSERT_TRUE(h().tap("Moyou_Btn_Isu"));
    h().run_seconds(0.5);
    EXPECT_EQ(engine().world().find_component<museum::Moyougae_Manager>()->_title->text(), "Bench");
    shot("museum_shop.png");
    // The purchase window for the teal sofa.
    eng::Object* sofa = nullptr;
    for (auto* c : engine().world().find_components<museum::Moyou_Page_Pre>())
        if (c->_nam == 5) sofa = c->_btn_obj.get();
    ASSERT_TRUE(screen_tap::tap(h(), sofa, "the teal sofa's cell"));
    const auto file = shot("museum_shop_buy.png");
    if (file.empty()) return;  // no window backend in this build
    const rendertest::Image img(file);
    ASSERT_TRUE(img.ok());
    auto* buy = engine().world().find_component<museum::Canvas_Buy>();
    ASSERT_NE(buy, nullptr);
    eng::Object* panel = buy->object().find_child("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(probe::shows_colour(img, *panel, panel->get<eng::Image>()->color(), 0.4f));
    EXPECT_TRUE(probe::draws_in_its_box(engine(), *buy->object().find_child("Title"), m_dir));
    EXPECT_TRUE(probe::draws_in_its_box(engine(), buy->_text->object(), m_dir));
    EXPECT_TRUE(probe::draws_in_its_box(engine(), buy->_image->object(), m_dir)) << "the sofa's picture";
    EXPECT_EQ(buy->_text->text(), frame::format_money(buy->_money));
}

}  // namespace
}  // namespace museum_test
