// The payment for the next artwork and the hint by video.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/ui/text.hpp"
#include "engine/util/json.hpp"
#include "restoration/round_fixture.hpp"

namespace restoration_test {

using restoration::DaikinSiharai_Manager;
using restoration::RoundState;

// Cases here need a record whose My_Lv equals My_Get_Bijyutu, which brings up the payment panel.
// enter_round() leaves My_Lv one lower and starts a round instead, so these tests enter through
// enter_payment().
class PaymentTest : public RoundTest {
protected:
    // The owned artwork restored: the payment panel stands.
    void enter_payment(int owned, int coins) {
        enter([&](frame::SaveData& sd) {
            sd.T_Syuhuku = sd.T_Miss = true;
            sd.My_Get_Bijyutu = owned;
            sd.My_Lv = owned;
            sd.My_Coin = coins;
        });
    }
    DaikinSiharai_Manager& pay() { return *find("Canvas/DaikinSiharai")->get<DaikinSiharai_Manager>(); }
    std::string price() { return find("Canvas/DaikinSiharai/Text_Coin")->get<eng::Text>()->text(); }
    // Reads the file afresh on each call, so a test sees what has been written to disk so far and
    // not the live SaveData. A missing or unparsable file gives a default Json, and the comparison
    // then fails instead of the read.
    eng::Json saved() {
        std::ifstream in(m_dir / "SaveData");
        std::stringstream s;
        s << in.rdbuf();
        return eng::parse_json(s.str()).value_or(eng::Json());
    }
};

TEST_F(PaymentTest, ThePanelShowsTheNextArtworksPrice) {
    struct Case {
        int owned;
        // The text as drawn, with a comma between thousands. The price belongs to the artwork
        // after the owned ones: with 0 owned it is 60, with 1 owned it is 500.
        const char* price;
    } cases[] = {{0, "60"}, {1, "500"}, {3, "3,000"}, {8, "7,500"}, {18, "7,500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        // Dropping the engine makes enter() build a new one, so no panel or record of the previous
        // case remains.
        restart();
        enter_payment(c.owned, 0);
        EXPECT_TRUE(find("Canvas/DaikinSiharai")->active_self());
        EXPECT_TRUE(find("Canvas/My_Money")->active_self());
        EXPECT_FALSE(find("Canvas/Round_Bar")->active_self());
        EXPECT_EQ(price(), c.price);
    }
    // 18 owned is the last count that has a price; 19 has no next artwork and -1 is no count at
    // all, so both give -1 in place of a price.
    EXPECT_EQ(DaikinSiharai_Manager::next_price(19), -1);
    EXPECT_EQ(DaikinSiharai_Manager::next_price(-1), -1);
}

TEST_F(PaymentTest, TooFewCoinsLeaveEverythingForAnotherTry) {
    enter_payment(0, 59);
    press("Canvas/DaikinSiharai/Btn_Coin");
    h->step();
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Money_nashi")}));
    answer(0);
    EXPECT_TRUE(windows().empty());
    const frame::SaveData& sd = frame::SaveData::Instance();
    EXPECT_EQ(sd.My_Coin, 59);
    EXPECT_EQ(sd.My_Get_Bijyutu, 0);
    EXPECT_TRUE(find("Canvas/DaikinSiharai")->active_self());
    // The price is read again at the press: the record moved on to the
    // next artwork under the panel, so the press charges that one's price.
    frame::SaveData::Instance().My_Get_Bijyutu = 1;
    frame::SaveData::Instance().My_Coin = 600;
    press("Canvas/DaikinSiharai/Btn_Coin");
    h->step();
    EXPECT_EQ(sd.My_Coin, 100);
    EXPECT_EQ(sd.My_Get_Bijyutu, 2);
}

TEST_F(PaymentTest, ExactlyThePricePaysOnceAndHandsOverToTheStory) {
    enter_payment(0, 60);
    press("Canvas/DaikinSiharai/Btn_Coin");
    h->step();
    const frame::SaveData& sd = frame::SaveData::Instance();
    EXPECT_EQ(sd.My_Coin, 0);
    EXPECT_EQ(sd.My_Get_Bijyutu, 1);
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Bijyutu_Get")}));
    // A second press while the notice stands takes nothing more (its
    // backdrop covers the button, so only a direct call reaches it).
    frame::SaveData::Instance().My_Coin = 500;
    pay().Btn_Coin();
    EXPECT_EQ(sd.My_Coin, 500);
    EXPECT_EQ(sd.My_Get_Bijyutu, 1);
    frame::SaveData::Instance().My_Coin = 0;
    answer(0);
    EXPECT_EQ(saved()["My_Get_Bijyutu"], 1);
    settle();
    EXPECT_EQ(scene(), "Tark");
}

TEST_F(PaymentTest, EveryPaymentHandsItsEpisodeOverWithTheRecordSavedFirst) {
    for (int k = 1; k < frame::Game_Data::Bijyutuhin_Max; ++k) {
        SCOPED_TRACE(k);
        restart();
        enter_payment(k - 1, 100000);
        press("Canvas/DaikinSiharai/Btn_Coin");
        h->step();
        answer(0);
        // Written before the fade has even begun to darken the screen.
        const eng::Json record = saved();
        EXPECT_EQ(record["My_Get_Bijyutu"], k);
        EXPECT_EQ(record["My_Coin"], 100000 - frame::Game_Data::Bijyutuhin_Money[k]);
        const auto& gd = frame::Game_Data::Instance();
        EXPECT_TRUE(gd.Tark_Ad);
        EXPECT_EQ(gd.Tark_Serect, k + 1);
        EXPECT_EQ(gd.Screen_Nex, 1);
        settle();
        EXPECT_EQ(scene(), "Tark");
    }
}

TEST_F(PaymentTest, ADamagedRecordIsNeverChargedPastTheTable) {
    enter_payment(0, 100000);
    frame::SaveData::Instance().My_Get_Bijyutu = 19;
    press("Canvas/DaikinSiharai/Btn_Coin");
    h->step();
    EXPECT_EQ(frame::SaveData::Instance().My_Coin, 100000);
    EXPECT_EQ(frame::SaveData::Instance().My_Get_Bijyutu, 19);
    EXPECT_TRUE(windows().empty());
}

TEST_F(PaymentTest, TheBackButtonAndTheHandOverEachLeaveOnce) {
    // Two presses in one frame, before the fade's curtain covers the screen:
    // the first way out is taken, with one fade.
    const auto back = [this] { pay().Btn_Exit(); };
    const auto notice = [this] { answer(0, /*step=*/false); };
    struct Case {
        const char* name;
        bool paid;  // the notice of a payment stands
        std::function<void()> first, second;
        const char* scene_after;
    } cases[] = {
        {"back twice", false, back, back, "Game_Bijyutukan"},
        {"the notice, then back", true, notice, back, "Tark"},
        {"back, then the notice", true, back, notice, "Game_Bijyutukan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        enter_payment(2, 100000);
        if (c.paid) {
            press("Canvas/DaikinSiharai/Btn_Coin");
            h->step();
        }
        c.first();
        c.second();
        h->step();
        int curtains = 0;
        for (eng::Object* o : engine().world().all_objects(true))
            if (o->name() == frame::FadeInOut::kCurtainName && !o->is_destroying()) ++curtains;
        EXPECT_EQ(curtains, 1);
        settle();
        EXPECT_EQ(scene(), c.scene_after);
    }
}

// ---- hint ----

TEST_F(RoundTest, NoToTheHintQuestionResumesATenthOfASecondLater) {
    enter_round(3);
    start_play();
    press_hint();
    h->step();
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_Reword")}));
    EXPECT_EQ(chk().state(), RoundState::Paused);
    const float frozen = hart()._time_cnt;
    h->run_seconds(1);
    answer(1);
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(chk().state(), RoundState::Paused);
    h->run_seconds(0.05);
    EXPECT_EQ(hart()._time_cnt, frozen);
    h->run_seconds(0.07);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_TRUE(find("Target_Put/B_Down")->active_self());
    EXPECT_EQ(ads->count("video"), 0);
}

TEST_F(RoundTest, TheHintVideosOutcomes) {
    struct Case {
        const char* name;
        bool available;
        RecordingAds::Outcome outcome;
        bool marker;
        int videos;
    } cases[] = {
        {"watched", true, RecordingAds::Outcome::Success, true, 1},
        {"failed", true, RecordingAds::Outcome::Failure, false, 1},
        {"none to watch", false, RecordingAds::Outcome::Success, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        enter_round(3);
        ads->available = c.available;
        ads->outcome = c.outcome;
        start_play();
        tap_spot(0);
        ASSERT_EQ(chk().state(), RoundState::Judging);
        press_hint();  // over the judgement it does nothing
        EXPECT_TRUE(windows().empty());
        h->run_seconds(1.2);
        press_hint();
        h->step();
        const float frozen = hart()._time_cnt;
        answer(0);
        EXPECT_EQ(ads->count("video"), c.videos);
        EXPECT_EQ(chk().state(), RoundState::Paused);
        h->run_seconds(0.05);
        EXPECT_EQ(find("Target_Put/Target_Down/Pre_Hint") != nullptr, false);
        h->run_seconds(0.07);
        EXPECT_EQ(chk().state(), RoundState::Playing);
        EXPECT_NEAR(hart()._time_cnt, frozen, 0.04f);
        EXPECT_EQ(find("Target_Put/Target_Down/Pre_Hint") != nullptr, c.marker);
        if (c.marker) EXPECT_EQ(chk()._hint_nam, 1);  // spot 0 was found already
    }
}

TEST_F(RoundTest, PausesDoNotCountAndOneResumeEndsThem) {
    enter_round(3);
    start_play();
    // Two stops against one start: if pauses were counted, the round would still be paused after
    // move_start().
    hint().move_stop();
    hint().move_stop();
    EXPECT_EQ(chk().state(), RoundState::Paused);
    EXPECT_FALSE(hart()._move);
    hint().move_start();
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_TRUE(hart()._move);
    EXPECT_FALSE(chk()._move_chk);
    EXPECT_FALSE(find("Canvas/Ad_Haikei")->active_self());
}

TEST_F(RoundTest, EachWindowsAnswerReachesItsOwnOpener) {
    enter_round(3);
    start_play();
    press_hint();
    // The question's backdrop covers the bar, so the round's own window is
    // opened over it directly.
    chk().Btn_Eixt();
    h->step();
    ASSERT_EQ(windows().size(), 2u);
    answer(1);  // "No" to leaving
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_Reword")}));
    answer(0);  // "Yes" to the hint
    EXPECT_EQ(ads->count("video"), 1);
    h->run_seconds(0.15);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    EXPECT_NE(find("Target_Put/Target_Down/Pre_Hint"), nullptr);
    EXPECT_EQ(scene(), "Game_Syuhuku");
}

}  // namespace restoration_test
