// The redecoration shop: listing, choosing, buying and the windows.
#include <string>
#include <vector>

#include "engine/core/audio.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "frame/data_manager.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/scene_table.hpp"
#include "museum/museum.hpp"
#include "museum/museum_fixture.hpp"
#include "screen_tap.hpp"

namespace museum_test {
namespace {

using museum::Canvas_Buy;
using museum::Moyou_Page_Gloop;
using museum::Moyou_Page_Pre;

// Counts the choice messages a cell hears.
class Listener : public eng::Component {
public:
    int waku = 0;

protected:
    void on_create() override {
        // The message's value is ignored; the tests only need to know how often it arrived.
        on_message(museum::kMessageWaku, [this](int) { ++waku; });
    }
};

class ShopTest : public MuseumTest {
protected:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
    }
    // A player past the museum's tutorials, whose panel would cover the shop.
    void enter(int lv, int coins) {
        for (bool frame::SaveData::*seen : {&frame::SaveData::T_Syuhuku, &frame::SaveData::T_Miss,
                                            &frame::SaveData::T_KyaMo, &frame::SaveData::T_CoinGet,
                                            &frame::SaveData::T_Moyougae})
            record().*seen = true;
        record().My_Lv = lv;
        record().My_Coin = coins;
        enter_museum();
    }
    museum::Moyougae_Manager& shop() { return *engine().world().find_component<museum::Moyougae_Manager>(); }
    Moyou_Page_Gloop& grid() { return *engine().world().find_components<Moyou_Page_Gloop>(true).front(); }
    Canvas_Buy& buy() { return *engine().world().find_components<Canvas_Buy>(true).front(); }
    // The shop from the menu, then a category.
    void open(int syu) {
        shop().Moyougae_Set();
        shop().show(syu);
        h().step();
    }
    // The shown cells, by item.
    std::vector<Moyou_Page_Pre*> cells() {
        std::vector<Moyou_Page_Pre*> out;
        for (auto& c : grid()._page)
            if (c && c->active_self()) out.push_back(c->get<Moyou_Page_Pre>());
        return out;
    }
    std::vector<int> listed() {
        std::vector<int> out;
        for (auto* c : cells()) out.push_back(c->_nam);
        return out;
    }
    Moyou_Page_Pre* cell(int nam) {
        for (auto* c : cells())
            if (c->_nam == nam) return c;
        return nullptr;
    }
    // Taps item `nam`'s cell, and the purchase window's buttons, as the player does.
    // A cell out of the list's view is dragged into it first, a row at a time.
    void choose(int nam) {
        Moyou_Page_Pre* c = cell(nam);
        ASSERT_TRUE(c) << "no cell for item " << nam;
        eng::Object* button = c->_btn_obj.get();
        eng::Vec2 at;
        for (int row = 0; row < 4 && !screen_tap::where(h(), button, "", at); ++row) {
            auto* list = engine().world().find_component<eng::ScrollRect>();
            ASSERT_TRUE(list);
            const auto view = eng::ui_screen_rect(list->object()), box = eng::ui_screen_rect(*button);
            ASSERT_TRUE(view && box);
            const float up = box->center().y < view->center().y ? 1.0f : -1.0f;
            h().drag(view->center(), view->center() + eng::Vec2{0, up * 200});
            h().run_seconds(1);
        }
        ASSERT_TRUE(screen_tap::tap(h(), button, "the cell of item " + std::to_string(nam)));
    }
    void press_buy() { ASSERT_TRUE(screen_tap::tap(h(), buy().object().find_child("Btn_Buy"))); }
    frame::MessageWindow& windows() { return *frame::Message_Manager::find(engine().world()); }
    int sounds(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine().audio().played())
            if (p.clip == clip) ++n;
        return n;
    }
};

TEST_F(ShopTest, BuyingAFrameChargesItMarksItOwnedAndDoesNotChooseIt) {
    const struct {
        int coins;
        bool window;
    } cases[] = {{800, true}, {750, true}, {700, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        engine().audio().clear_played();
        enter(3, c.coins);
        open(1);
        EXPECT_EQ(listed(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        Moyou_Page_Pre* frame3 = cell(3);
        ASSERT_TRUE(frame3);
        EXPECT_TRUE(frame3->_money_obj->active_self());
        EXPECT_TRUE(frame3->_no_open->active_self());
        EXPECT_EQ(frame3->_text_money->text(), "750");
        choose(3);
        h().step();
        EXPECT_EQ(buy().object().active_self(), c.window);
        EXPECT_EQ(windows().open_count(), c.window ? 0u : 1u);
        if (c.window) {
            EXPECT_EQ(buy()._text->text(), "750");
            ASSERT_TRUE(buy()._image->picture());
            EXPECT_EQ(buy()._image->picture()->path, "Bihin/Gaku/Gaku_3");
            press_buy();
            h().run_seconds(0.5);
            EXPECT_EQ(record().My_Coin, c.coins - 750);
            EXPECT_TRUE(record().Gakubuti[3]);
            EXPECT_EQ(record().Gakubuti_Serect, 0);
            EXPECT_FALSE(frame3->_money_obj->active_self());
            EXPECT_FALSE(frame3->_no_open->active_self());
            EXPECT_TRUE(frame3->_open_chk);
            EXPECT_EQ(sounds("Okane_Regi"), 1);
            EXPECT_EQ(engine().world().find_component<frame::My_Money_Manager>()->_money_cnt, c.coins - 750);
        } else {
            // Coins short: one window with one "Close" button, and the press closes it.
            eng::Object* w = engine().world().find("Message_Manager/MessageCanvas/MassageWindow");
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->find_child("Massage/Btn_0"));
            EXPECT_FALSE(w->find_child("Massage/Btn_1"));
            ASSERT_TRUE(h().tap("Btn_0"));
            h().step();
            EXPECT_EQ(windows().open_count(), 0u);
            EXPECT_EQ(record().My_Coin, 700);
            EXPECT_FALSE(record().Gakubuti[3]);
            // A late second answer finds no window and changes nothing.
            const int clicks = sounds("Btn");
            frame3->Massage_Btn_Down(0);
            EXPECT_EQ(sounds("Btn"), clicks);
        }
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
        record().Gakubuti[3] = false;
    }
}

TEST_F(ShopTest, APurchaseIsPaidOnceAndRecheckedAtThePress) {
    enter(3, 800);
    open(1);
    choose(3);
    press_buy();
    // A second press after the window went: only a direct call reaches it.
    buy().Btn_Buy();
    EXPECT_EQ(record().My_Coin, 50);

    // Coins spent elsewhere while the window stood open: nothing is bought.
    record().My_Coin = 2000;
    choose(4);  // 1500
    ASSERT_TRUE(buy().object().active_self());
    record().My_Coin = 1000;
    press_buy();
    EXPECT_EQ(record().My_Coin, 1000);
    EXPECT_FALSE(record().Gakubuti[4]);

    // Owned meanwhile: nothing is charged again.
    record().My_Coin = 2000;
    choose(4);
    record().Gakubuti[4] = true;
    press_buy();
    EXPECT_EQ(record().My_Coin, 2000);

    // "Back" and "Buy" pressed in one frame: the window went with the first.
    choose(5);  // 1250
    ASSERT_TRUE(buy().object().active_self());
    // Both in one frame, so called directly: a tap takes two frames.
    buy().Btn_Exit();
    buy().Btn_Buy();
    EXPECT_EQ(record().My_Coin, 2000);
    EXPECT_FALSE(record().Gakubuti[5]);
}

TEST_F(ShopTest, DecorationsAreFree) {
    enter(3, 120);
    open(7);
    ASSERT_EQ(listed().size(), 10u);
    for (int n = 1; n < 10; ++n) {
        SCOPED_TRACE(n);
        choose(n);
        ASSERT_TRUE(buy().object().active_self());
        EXPECT_EQ(buy()._money, 0);
        press_buy();
        EXPECT_TRUE(record().Kazari[static_cast<std::size_t>(n)]);
        EXPECT_EQ(record().My_Coin, 120);
    }
}

TEST_F(ShopTest, APlantBoughtForOneSideIsOwnedForBoth) {
    enter(3, 9000);
    open(6);
    choose(2);
    press_buy();
    EXPECT_EQ(record().My_Coin, 9000 - 8650);
    open(5);
    Moyou_Page_Pre* left = cell(2);
    EXPECT_TRUE(left->_open_chk);
    choose(2);
    EXPECT_FALSE(buy().object().active_self());
    EXPECT_EQ(record().Ueki_Serect_L, 2);
    EXPECT_EQ(record().Ueki_Serect_R, 0);
    EXPECT_EQ(record().My_Coin, 9000 - 8650);
    auto* plant = engine().world().find("Ueki_L")->get<eng::SpriteRenderer>();
    EXPECT_EQ(plant->picture()->path, "Bihin/Ueki/Ueki_2");
    EXPECT_TRUE(left->_waku_obj->active_self());
    EXPECT_FALSE(cell(0)->_waku_obj->active_self());
}

TEST_F(ShopTest, RestoredArtworksAreListedAndChosenWithoutBuying) {
    const struct {
        int lv;
        std::vector<int> listed;
    } cases[] = {{-1, {}}, {4, {0, 1, 2, 3, 4}}, {25, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        enter(c.lv, 0);
        open(0);
        if (c.lv == 25) {
            EXPECT_EQ(listed().size(), 12u);  // the grid's cells; the list itself is capped below
            EXPECT_EQ(grid()._page_myList_Max, 20);
        } else {
            EXPECT_EQ(listed(), c.listed);
        }
        if (c.lv == 4) {
            for (auto* cell : cells()) {
                EXPECT_TRUE(cell->_open_chk);
                EXPECT_FALSE(cell->_money_obj->active_self());
                EXPECT_FALSE(cell->_no_open->active_self());
            }
            choose(2);
            EXPECT_EQ(record().Bijyutuhin_Serect, 2);
            EXPECT_TRUE(engine().world().find("Bijyutu_Gloop/Bijyutu_2")->active_self());
            EXPECT_FALSE(buy().object().active_self());
        }
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
    }
}

TEST_F(ShopTest, PressingTheChosenItemChangesNothing) {
    record().Kabe[3] = true;
    record().Kabe_Serect = 3;
    enter(3, 500);
    open(8);
    std::vector<Listener*> ears;
    for (auto* c : cells()) ears.push_back(c->object().add<Listener>());
    choose(3);
    for (auto* e : ears) EXPECT_EQ(e->waku, 0);
    EXPECT_EQ(record().Kabe_Serect, 3);
    // Choosing another owned wall changes the room and moves the mark.
    choose(0);
    for (auto* e : ears) EXPECT_EQ(e->waku, 1);
    EXPECT_EQ(record().Kabe_Serect, 0);
    EXPECT_EQ(engine().world().find("Kabe")->get<eng::SpriteRenderer>()->picture()->path, "Bihin/Kabe/Kabe_0");
    EXPECT_TRUE(cell(0)->_waku_obj->active_self());
    EXPECT_FALSE(cell(3)->_waku_obj->active_self());
}

TEST_F(ShopTest, ALongerListInTheRecordIsNeverReadPastThePrices) {
    record().Gakubuti.resize(9, true);
    enter(3, 0);
    open(1);
    EXPECT_EQ(listed().size(), 6u);
    EXPECT_EQ(museum::moyou_item_count(1), 6);
    EXPECT_EQ(record().Gakubuti.size(), 9u);
    // A category no button gives lists nothing and names nothing.
    for (int syu : {42, -1}) {
        SCOPED_TRACE(syu);
        EXPECT_EQ(museum::moyou_category(syu), nullptr);
        EXPECT_EQ(museum::moyou_item_count(syu), 0);
        EXPECT_EQ(museum::moyou_selection(syu), nullptr);
        open(syu);
        EXPECT_TRUE(listed().empty());
    }
}

TEST_F(ShopTest, OwnershipAndChoicesSurviveASaveAndARestart) {
    enter(3, 3000);
    open(4);
    choose(5);
    press_buy();
    choose(5);
    open(9);
    choose(4);
    press_buy();
    ASSERT_EQ(record().My_Coin, 3000 - 750 - 650);
    // Leaving the scene saves the record; a new process reads it back.
    frame::Data_Manager::ScreenChange(engine(), frame::kSceneTitle);
    h().run_seconds(2);
    boot();
    EXPECT_TRUE(record().Isu[5]);
    EXPECT_EQ(record().Isu_Serect, 5);
    EXPECT_TRUE(record().Yuka[4]);
    EXPECT_EQ(record().Yuka_Serect, 0);
    EXPECT_EQ(record().My_Coin, 1600);
}

}  // namespace
}  // namespace museum_test
