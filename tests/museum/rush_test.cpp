// The director and the visitor rush, the interstitial timer, the music and
// the menu.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/audio.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/particle_emitter.hpp"
#include "engine/ui/text.hpp"
#include "frame/message_manager.hpp"
#include "frame/message_window.hpp"
#include "frame/scene_table.hpp"
#include "frame/web_data.hpp"
#include "museum/museum.hpp"
#include "museum/museum_fixture.hpp"
#include "publisher/scene_ads.hpp"
#include "screen_probe.hpp"
#include "screen_tap.hpp"

namespace museum_test {
namespace {

using museum::Ad_Bijyutukan_Manager;

// One second in the units of local_ticks(), 100 nanoseconds each, so 25 * 60 * kTicks is 25
// minutes.
constexpr std::int64_t kTicks = 10'000'000;

// Ads as a script: what the museum asked for, in order.
class FakeAds : public veltrix::SceneAds {
public:
    // These two flags are the answers the script gives; a test may change them between calls.
    bool video = true;
    bool interval_ok = true;
    std::vector<std::string> calls;
    // The callbacks are kept instead of called, so the test decides when the video ends, even
    // after the scene that asked for it has gone.
    std::function<void()> success, fail;
    bool IsVideoAdAvaliable() override {
        calls.push_back("available");
        return video;
    }
    void ShowVideo(std::function<void()> ok, std::function<void()> ng) override {
        calls.push_back("video");
        success = std::move(ok);
        fail = std::move(ng);
    }
    bool CheckInterstitialTime() override {
        calls.push_back("check");
        return interval_ok;
    }
    void ShowInterstitial() override { calls.push_back("interstitial"); }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class RushTest : public MuseumTest {
protected:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
        auto ads = std::make_unique<FakeAds>();
        m_ads = ads.get();
        veltrix::set_scene_ads(engine(), std::move(ads));
        record().My_Lv = 6;
        record().T_CoinGet = true;
        // Past the museum's tutorials, so no card covers the room.
        record().T_Syuhuku = record().T_KyaMo = record().T_Moyougae = true;
    }
    std::int64_t now() { return engine().clock().local_ticks(); }
    // Enters the museum without the clock moving, so the first frame sees `now`.
    void enter_still() {
        engine().world().load_scene(frame::kSceneMuseum);
        h().step(0);
        h().step(0);
    }
    Ad_Bijyutukan_Manager& ad() { return *engine().world().find_component<Ad_Bijyutukan_Manager>(); }
    museum::Houti_Manager& houti() { return *engine().world().find_component<museum::Houti_Manager>(); }
    eng::Object* button() { return ad()._btn_ad.get(); }
    std::string label() { return ad()._text->text(); }
    int ugoki() { return ad()._anima->get_integer(museum::kUgoki); }
    frame::MessageWindow& windows() { return *frame::Message_Manager::find(engine().world()); }
    // Taps the rush's button, and button `index` of its offer, as the player does.
    void press_offer() { ASSERT_TRUE(screen_tap::tap(h(), button(), "the rush's button")); }
    void answer(int index) {
        eng::Object* w = engine().world().find("Message_Manager/MessageCanvas/MassageWindow");
        ASSERT_TRUE(w) << "no offer window";
        ASSERT_TRUE(screen_tap::tap(h(), w->find_child("Massage/Btn_" + std::to_string(index))));
    }
    std::string music() {
        const auto& clip = engine().audio().music_clip();
        return clip ? clip->name : "";
    }
    FakeAds* m_ads = nullptr;
};

TEST_F(RushTest, TheCooldownCountsDownFromTheEndOfTheLastRush) {
    const struct {
        const char* name;
        double ended_ago;  // seconds before now; negative: a clock set back
        const char* label;
        bool ready;
    } cases[] = {
        {"30 s after", 30, "02:30", false},
        {"179.5 s after", 179.5, "00:00", false},
        {"180 s after", 180, "", true},
        {"60 s before", -60, "04:00", false},
        {"never", 0, "", true},
        // damaged stamps: the far past is long over, the far future a clock set back
        {"far past", 1e300, "", true},
        {"far future", -1e300, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().Bonuss_Time = c.ended_ago == 0        ? 0
                               : c.ended_ago == 1e300  ? std::numeric_limits<std::int64_t>::min() + 1
                               : c.ended_ago == -1e300 ? std::numeric_limits<std::int64_t>::max()
                                                       : now() - static_cast<std::int64_t>(c.ended_ago * kTicks);
        enter_still();
        ASSERT_TRUE(button());
        EXPECT_TRUE(button()->active_self());
        if (c.label) {
            EXPECT_EQ(label(), c.label);
        }
        EXPECT_EQ(ad()._btn_chk, c.ready);
        EXPECT_EQ(ad()._hukidashi->picture(), c.ready ? ad()._sprite_ok : ad()._sprite_wait);
        if (c.ended_ago == 30) shot("museum_cooldown.png");
        // A tap while waiting only logs; a ready one offers the rush.
        press_offer();
        EXPECT_EQ(windows().open_count(), c.ready ? 1u : 0u);
        if (c.ended_ago == 0) {
            h().step();
            shot("museum_rush_offer.png");
        }
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
    }
}

TEST_F(RushTest, NoRushIsOfferedBeforeTheFirstCoinsTutorial) {
    record().T_CoinGet = false;
    enter_still();
    EXPECT_FALSE(button()->active_self());
    // Running on for five seconds shows that the button does not turn up late.
    h().run_seconds(5);
    EXPECT_FALSE(button()->active_self());
    EXPECT_TRUE(m_ads->calls.empty());
}

TEST_F(RushTest, TheOfferWindowsTwoAnswers) {
    const struct {
        const char* name;
        int answer;
        bool video;
        std::vector<std::string> calls;
        bool button_after;
        bool rush;
    } cases[] = {
        {"no thanks", 0, true, {}, true, false},
        {"watch", 1, true, {"available", "video"}, false, true},
        {"watch, no video", 1, false, {"available"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_ads->calls.clear();
        m_ads->video = c.video;
        enter_still();
        press_offer();
        ASSERT_EQ(windows().open_count(), 1u);
        eng::Object* w = engine().world().find("Message_Manager/MessageCanvas/MassageWindow");
        ASSERT_TRUE(w);
        std::string text;
        for (auto* t : w->get_all_in_children<eng::Text>()) text += t->text() + "|";
        EXPECT_NE(text.find("\n15"), std::string::npos) << text;
        answer(c.answer);
        // A second answer to a closed window does nothing; none is left to tap.
        ad().Massage_Btn_Down(c.answer);
        h().step();
        EXPECT_EQ(windows().open_count(), 0u);
        EXPECT_EQ(m_ads->calls, c.calls);
        EXPECT_EQ(button()->active_self(), c.button_after);
        if (c.rush) {
            m_ads->success();
            h().step();
            EXPECT_EQ(ugoki(), museum::kUgokiIn);
        }
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
    }
}

TEST_F(RushTest, TheRushTimeline) {
    enter_still();
    const float normal = houti()._time_max;
    ASSERT_EQ(normal, 7.0f);
    press_offer();
    answer(1);
    m_ads->success();
    const double start = engine().time().time;
    struct Sample {
        double at;
        float time_max;
        int ugoki;
    };
    std::vector<Sample> seen;
    std::int64_t stamped_at_end = 0;
    while (engine().time().time - start < 20) {
        h().step();
        const double t = engine().time().time - start;
        if (seen.empty() || seen.back().time_max != houti()._time_max || seen.back().ugoki != ugoki())
            seen.push_back({t, houti()._time_max, ugoki()});
        if (!stamped_at_end && record().Bonuss_Time != 0) stamped_at_end = now();
    }
    // walk in, the rush pose, walk back, home; the fast interval from arrival to home
    const std::vector<std::pair<double, float>> expect_time{{1.5, 0.5f}, {18.0, 7.0f}};
    std::vector<std::pair<double, float>> times;
    std::vector<int> poses;
    for (const auto& s : seen) {
        if (times.empty() ? s.time_max != normal : s.time_max != times.back().second) times.push_back({s.at, s.time_max});
        if (poses.empty() || poses.back() != s.ugoki) poses.push_back(s.ugoki);
    }
    ASSERT_EQ(times.size(), expect_time.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i].first, expect_time[i].first, 0.05) << i;
        EXPECT_EQ(times[i].second, expect_time[i].second) << i;
    }
    EXPECT_EQ(poses, (std::vector<int>{museum::kUgokiIn, museum::kUgokiRush, museum::kUgokiBack, museum::kUgokiIdleA}));
    EXPECT_EQ(record().Bonuss_Time, stamped_at_end);
    EXPECT_FALSE(ad()._particle->playing());
    EXPECT_FALSE(ad()._btn_chk);
    EXPECT_EQ(music(), "Bgm_Bijyutu");
    EXPECT_EQ(ad()._kantyou_obj->local_position().x, ad()._startX);
    // Many came while it lasted: at least one every 0.5 s until the room filled.
    EXPECT_EQ(record().Kyaku_Put_Cnt, 12);
}

TEST_F(RushTest, ScreenshotDuringARush) {
    record().Bijyutuhin_Serect = 5;
    record().My_Coin = 4210;
    record().Kyaku_Put_Cnt = 3;
    record().Kyaku_Time_Chk = true;
    record().Kyaku_Start_Time = now();
    enter_still();
    press_offer();
    answer(1);
    m_ads->success();
    h().run_seconds(5.5);
    EXPECT_EQ(ugoki(), museum::kUgokiRush);
    if (shot("museum_rush.png").empty()) return;  // no window backend in this build
    // The offer's button is away while the rush runs; the counter still reads.
    eng::Object* counter = engine().world().find("Canvas/My_Money");
    ASSERT_NE(counter, nullptr);
    eng::Object* figure = counter->find_child("Text_Money");
    EXPECT_FALSE(button()->active_in_hierarchy());
    EXPECT_EQ(figure->get<eng::Text>()->text(), "4,210");
    EXPECT_TRUE(probe::draws_in_its_box(engine(), *figure, m_dir));
}

TEST_F(RushTest, LeavingMidRushStampsNothingAndALateVideoAnswerChangesNothing) {
    enter_still();
    press_offer();
    answer(1);
    m_ads->success();
    h().run_seconds(5);
    EXPECT_EQ(music(), "Bgm_Ad");
    engine().world().load_scene(frame::kSceneTitle);
    h().run_seconds(20);
    EXPECT_EQ(record().Bonuss_Time, 0);
    // A video answer arriving after the museum has gone.
    enter_still();
    press_offer();
    answer(1);
    engine().world().load_scene(frame::kSceneTitle);
    h().step();
    m_ads->success();
    h().run_seconds(20);
    EXPECT_EQ(record().Bonuss_Time, 0);
    // ... and one arriving in the frame the manager is destroyed, before it
    // is deleted: the director stays at home.
    enter_still();
    press_offer();
    answer(1);
    eng::Object* director = ad()._kantyou_obj.get();
    const float home = director->local_position().x;
    ad().object().destroy();
    m_ads->success();
    h().run_seconds(2);
    EXPECT_EQ(director->local_position().x, home);
}

TEST_F(RushTest, InterstitialsEveryTwentyMinutesFromTheLaunchOnceTheShopIsExplained) {
    record().T_Moyougae = true;
    // 25 minutes is past the 20 minute interval, so the first frame already asks and shows one.
    record().Ad_Interstitial = now() - 25 * 60 * kTicks;
    enter_still();
    EXPECT_EQ(m_ads->calls, (std::vector<std::string>{"check", "interstitial"}));
    // The wait is approached from both sides: after 1198 seconds there is still one interstitial,
    // after 1201 there are two. Quarter-second frames keep these long runs short.
    h().run_seconds(20 * 60 - 2, 0.25f);
    EXPECT_EQ(m_ads->count("interstitial"), 1);
    h().run_seconds(3, 0.25f);
    EXPECT_EQ(m_ads->count("interstitial"), 2);
    // The facade's own interval may say no: nothing shows, the next ask waits 20 minutes again.
    m_ads->interval_ok = false;
    h().run_seconds(20 * 60 + 1, 0.25f);
    EXPECT_EQ(m_ads->count("check"), 3);
    EXPECT_EQ(m_ads->count("interstitial"), 2);
}

TEST_F(RushTest, HugeServerIntervalsAreLongWaitsNotWrappedOnes) {
    // 40,000,000 minutes: past the int range once counted in seconds.
    My_Data_Constants::Web_Data::Instance().Ad_Time = 40'000'000;
    My_Data_Constants::Web_Data::Instance().Ad_Inter = 40'000'000;
    record().Bonuss_Time = now() - 60 * 60 * kTicks;
    record().Ad_Interstitial = now() - 60 * 60 * kTicks;
    enter_still();
    h().run_seconds(5);
    EXPECT_FALSE(ad()._btn_chk);
    EXPECT_EQ(label().substr(0, 6), "399999");  // minutes left of the 40,000,000
    EXPECT_EQ(m_ads->count("check"), 0);
}

// The time stamp is an hour old and the run lasts another 45 minutes, so only the tutorial flag
// can hold the interstitial back. Not even the interval check is called.
TEST_F(RushTest, NoInterstitialBeforeTheShopIsExplained) {
    record().T_Moyougae = false;
    record().Ad_Interstitial = now() - 60 * 60 * kTicks;
    enter_still();
    h().run_seconds(45 * 60, 0.25f);
    EXPECT_EQ(m_ads->count("check"), 0);
    EXPECT_EQ(m_ads->count("interstitial"), 0);
}

TEST_F(RushTest, TheMusicStartsJustAfterTheRoomOpens) {
    enter_still();
    const double open = engine().time().unscaled_time;
    // The two runs bracket the start: no museum music after 0.25 seconds, music after 0.35.
    h().run_seconds(0.25);
    EXPECT_NE(music(), "Bgm_Bijyutu");
    h().run_seconds(0.1);
    EXPECT_EQ(music(), "Bgm_Bijyutu");
    EXPECT_NEAR(engine().time().unscaled_time - open, 0.35, 0.05);
}

TEST_F(RushTest, TheMenuMarksItsEntryAndOpensItsScene) {
    // A player past the museum's tutorials: no tutorial card covers the menu.
    record().T_Syuhuku = record().T_KyaMo = record().T_Moyougae = true;
    const struct {
        const char* button;
        bool from_shop;  // the shop open with a category's grid, else the museum as entered
        int marked;
        bool shop;
        const char* scene;
    } cases[] = {
        {"Btn_Moyougae", false, 2, true, "Game_Bijyutukan"},
        {"Btn_Bijyutu", true, 1, false, "Game_Bijyutukan"},
        {"Btn_Syuhuku", false, 0, false, "Game_Syuhuku"},
        {"Btn_Jimusitu", false, 3, false, "Title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        enter_still();
        auto* menu = engine().world().find_component<museum::Menu_Manager>();
        EXPECT_EQ(menu->_serect_nam, 1) << "the museum entry is marked on entry";
        if (c.from_shop) {
            ASSERT_TRUE(h().tap("Btn_Moyougae"));
            menu->_moyougae_Manager->show(4);
            h().step();
            ASSERT_TRUE(menu->_moyougae_Manager->_canvas_item->active_in_hierarchy());
        }
        ASSERT_TRUE(h().tap(c.button));
        EXPECT_EQ(menu->_serect_nam, c.marked);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->_mark_obj[static_cast<std::size_t>(i)]->active_self(), i == c.marked);
        EXPECT_EQ(menu->_moyougae_Manager->_canvas_ui->active_self(), c.shop);
        // Leaving the shop takes its grid and windows along.
        if (!c.shop) EXPECT_FALSE(menu->_moyougae_Manager->_canvas_item->active_in_hierarchy());
        h().run_seconds(3);
        EXPECT_EQ(engine().world().active_scene(), c.scene);
    }
}

}  // namespace
}  // namespace museum_test
