// The tutorials of the museum and the restoration room.
#include <gtest/gtest.h>

#include "engine/ui/text.hpp"
#include "restoration/round_fixture.hpp"

namespace restoration_test {

using restoration::RoundState;
using restoration::Tutorial_Manager;

namespace {

// Expects a non-null object that carries a Text. The fixture argument is unused.
std::string tutorial_text(RoundTest&, eng::Object* card_text) { return card_text->get<eng::Text>()->text(); }

}  // namespace

// The rows fix an order of precedence. Tutorial 0 wins as long as restoration is unexplained,
// whatever the rest says. Next comes 3, which needs a restored artwork and kyamo unset, then 5,
// which needs coinget set and moyougae unset. The result is -1 when none applies.
TEST(MuseumTutorialGate, WhichTutorialAMuseumEntryShows) {
    struct Case {
        bool syuhuku, kyamo;
        int lv;
        bool coinget, moyougae;
        int tutorial;
    } cases[] = {
        {false, false, -1, false, false, 0},  // a new game
        {false, true, 3, true, false, 0},     // restoration not explained: always 0
        {true, false, 0, false, false, 3},    // after the first restoration
        {true, false, -1, false, false, -1},  // explained, nothing restored yet
        {true, false, -1, true, false, 5},
        {true, true, 0, false, false, -1},
        {true, true, 0, true, false, 5},      // after the first coins
        {true, false, 2, true, false, 3},     // 3 comes before 5
        {true, true, 4, true, true, -1},      // all seen
    };
    for (const Case& c : cases) {
        // The rows have no names, so the trace runs their five inputs together; the third row
        // reads truefalse0falsefalse.
        SCOPED_TRACE(testing::Message() << c.syuhuku << c.kyamo << c.lv << c.coinget << c.moyougae);
        EXPECT_EQ(Tutorial_Manager::museum_entry_tutorial(c.syuhuku, c.kyamo, c.lv, c.coinget, c.moyougae), c.tutorial);
    }
}

TEST_F(RoundTest, TheFirstRestorationIsExplainedBeforeItsRoundStarts) {
    enter([](frame::SaveData& sd) {
        sd.My_Get_Bijyutu = 0;
        sd.My_Lv = -1;
    });
    eng::Object* text = find("Canvas/Tutorial_Canvas/Tyutorial/Tutorial_Card/Text");
    EXPECT_TRUE(find("Canvas/Tutorial_Canvas")->active_self());
    EXPECT_EQ(tutorial_text(*this, text), text_of("T_1"));
    for (const char* key : {"T_2", "T_3", "T_4"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(h->tap("Tyutorial"));
        EXPECT_EQ(tutorial_text(*this, text), text_of(key));
    }
    h->run_seconds(3);
    EXPECT_EQ(chk().state(), RoundState::SetUp);  // the round waits for the last tap
    EXPECT_FALSE(frame::SaveData::Instance().T_Syuhuku);
    ASSERT_TRUE(h->tap("Tyutorial"));
    EXPECT_TRUE(frame::SaveData::Instance().T_Syuhuku);
    EXPECT_FALSE(find("Canvas/Tutorial_Canvas")->active_self());
    h->run_seconds(0.4);
    EXPECT_FALSE(find("Canvas/Start_Obj")->active_self());
    h->run_seconds(0.15);
    EXPECT_TRUE(find("Canvas/Start_Obj")->active_self());
    h->run_seconds(2.0);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    // Extra taps only count. The panel is put away, so no tap reaches it:
    // its handler is called directly.
    const int count = tutorial()._btn_cnt;
    tutorial().Btn_Tap();
    EXPECT_EQ(tutorial()._btn_cnt, count + 1);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    h->run_seconds(1.0);
    EXPECT_FALSE(find("Canvas/Start_Obj")->active_self()) << "no second start banner";
}

// Without a tutorial the banner is up right after entry; the half second delay applies to the
// explained start alone.
TEST_F(RoundTest, AnExplainedRestorationStartsAtOnce) {
    enter_round(0);
    EXPECT_FALSE(find("Canvas/Tutorial_Canvas")->active_self());
    EXPECT_FALSE(tutorial()._move);
    EXPECT_TRUE(find("Canvas/Start_Obj")->active_self());
}

TEST_F(RoundTest, ALeftTutorialKeepsItsFlagUnset) {
    enter([](frame::SaveData& sd) {
        sd.My_Get_Bijyutu = 0;
        sd.My_Lv = -1;
    });
    press_tutorial();
    press_tutorial();
    // The tutorial covers the bar: only a quit leaves it halfway, so the way
    // out is called directly.
    chk().Btn_Eixt();
    h->step();
    answer(0);
    settle();
    ASSERT_EQ(scene(), "Game_Bijyutukan");
    EXPECT_FALSE(frame::SaveData::Instance().T_Syuhuku);
    h->run_seconds(1);  // the tutorial's delayed start went with its scene
}

// The single tap swaps the card for a button and does not end the tutorial: _move stays true until
// that button has taken the player to the restoration room.
TEST_F(RoundTest, TheMuseumPointsANewPlayerToTheRestorationRoom) {
    make(true, /*with_museum=*/true);
    enter_museum([](frame::SaveData& sd) {
        sd.My_Get_Bijyutu = 0;
        sd.My_Lv = -1;
    });
    ASSERT_NE(engine().world().find_component<Tutorial_Manager>(), nullptr);
    eng::Object* text = find("Canvas/Tutorial_Canvas/Tyutorial/Tutorial_Card/Text");
    EXPECT_EQ(tutorial_text(*this, text), text_of("T_0"));
    EXPECT_FALSE(find("Canvas/Tutorial_Canvas/Btn_Tuto_0")->active_self());
    ASSERT_TRUE(h->tap("Tyutorial"));
    EXPECT_FALSE(find("Canvas/Tutorial_Canvas/Tyutorial")->active_self());
    EXPECT_TRUE(find("Canvas/Tutorial_Canvas/Btn_Tuto_0")->active_self());
    EXPECT_TRUE(tutorial()._move);  // it stays until the scene is left
    ASSERT_TRUE(h->tap("Btn_Tuto_0"));
    settle();
    EXPECT_EQ(scene(), "Game_Syuhuku");
}

TEST_F(RoundTest, MuseumTutorialsSetTheirFlagsOnTheirLastTap) {
    struct Case {
        const char* name;
        bool kyamo, coinget;
        int lv;
        std::vector<const char*> texts;
        bool frame::SaveData::*flag;
    } cases[] = {
        {"visitors", false, false, 0, {"T_7", "T_8"}, &frame::SaveData::T_KyaMo},
        {"redecoration", true, true, 1, {"T_10", "T_11", "T_12", "T_13"}, &frame::SaveData::T_Moyougae},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        make(true, true);
        enter_museum([&](frame::SaveData& sd) {
            sd.T_Syuhuku = true;
            sd.T_KyaMo = c.kyamo;
            sd.T_CoinGet = c.coinget;
            sd.My_Lv = c.lv;
            sd.My_Get_Bijyutu = c.lv;
        });
        eng::Object* text = find("Canvas/Tutorial_Canvas/Tyutorial/Tutorial_Card/Text");
        for (const char* key : c.texts) {
            SCOPED_TRACE(key);
            EXPECT_EQ(tutorial_text(*this, text), text_of(key));
            EXPECT_FALSE(frame::SaveData::Instance().*c.flag);
            ASSERT_TRUE(h->tap("Tyutorial"));
        }
        EXPECT_TRUE(frame::SaveData::Instance().*c.flag);
        EXPECT_FALSE(tutorial()._move);
        EXPECT_FALSE(find("Canvas/Tutorial_Canvas")->active_self());
        // Later taps only count: the ending ran once, so a flag cleared since stays clear.
        frame::SaveData::Instance().*c.flag = false;
        // The panel is put away, so no tap reaches it: its handler is called directly.
        tutorial().Btn_Tap();
        tutorial().Btn_Tap();
        EXPECT_FALSE(frame::SaveData::Instance().*c.flag);
    }
}

// Tutorial 3 is on screen when the coins arrive, and Money_Get must not replace it. Once two taps
// have closed it, the coin tutorial can start; its one tap sets T_CoinGet and leaves the button in
// place of the card.
TEST_F(RoundTest, TheFirstCoinsTutorialWaitsForTheOneOnScreen) {
    make(true, true);
    enter_museum([](frame::SaveData& sd) {
        sd.T_Syuhuku = true;
        sd.My_Lv = sd.My_Get_Bijyutu = 0;
        sd.My_Coin = 100;
    });
    Tutorial_Manager& t = tutorial();
    ASSERT_EQ(t._tyuto_nam, 3);
    EXPECT_TRUE(t.Tutorial_Showing());
    t.Money_Get();
    EXPECT_EQ(t._tyuto_nam, 3);
    t.Btn_Tap();
    t.Btn_Tap();
    EXPECT_FALSE(t.Tutorial_Showing());
    t.Start_Coin_Tutorial();
    eng::Object* text = find("Canvas/Tutorial_Canvas/Tyutorial/Tutorial_Card/Text");
    EXPECT_EQ(tutorial_text(*this, text), text_of("T_9"));
    t.Btn_Tap();
    EXPECT_TRUE(frame::SaveData::Instance().T_CoinGet);
    EXPECT_TRUE(find("Canvas/Tutorial_Canvas/Btn_Tuto_0")->active_self());
    EXPECT_FALSE(find("Canvas/Tutorial_Canvas/Tyutorial")->active_self());
}

}  // namespace restoration_test
