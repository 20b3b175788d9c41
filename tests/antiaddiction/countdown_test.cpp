#include "antiaddiction/kit_ui_fixture.hpp"

namespace {

using namespace vxaddiction;
using aaktest::KitUiTest;
using Type = LimitTipDialog::e_DialogType;

class CountdownTest : public KitUiTest {
protected:
    void SetUp() override {
        KitUiTest::SetUp();
        boot(480);
    }
    // May be called again within a test to start over in another zone. m_zone has to follow the
    // zone given to start(), because local_ms() converts with it. The default time, 19:00, lies
    // before the window.
    void boot(int zone, const std::string& local = "2026-03-20T19:00:00") {
        start(nullptr, zone, local);
        m_zone = zone;
        host = std::make_shared<aaktest::RecordingHost>();
        AntiAddictionKit::init(engine(), "com.example.museum", host);
        AntiAddictionCore& core = AntiAddictionCore::getInstance(engine());
        core.isForeign = false;
        // The user is put in place directly, without a register or login request. Account type 2
        // with age 12 is a registered minor; tests for an unregistered player set the type to 0
        // afterwards.
        core.currentUser = UserData(secret("0123456789abcdef0123456789abcdef"));
        core.currentUser->accountType = 2;
        core.currentUser->age = 12;
    }
    // A local wall-clock instant on 2026-03-20, as UTC milliseconds.
    std::int64_t local_ms(int h, int m, int s, int ms = 0) const {
        // In zone 480, 20:00 local becomes 12:00 UTC. In zone -300 it becomes 01:00 UTC on the
        // 21st, which the plain subtraction handles without touching the date.
        return eng::unix_ms_from_civil({2026, 3, 20, h, m, s, ms}) - static_cast<std::int64_t>(m_zone) * 60000;
    }
    // The server answers at this instant and the device clock agrees.
    void login_at(std::int64_t ms) {
        h->clock().set_unix_ms(ms);
        CountTimeService::startMilliseconds(engine(), ms);
    }
    const CountTimeState& state() { return CountTimeService::state(engine()); }
    std::string bubble() { return root()->m_PopCountTimeTipView->m_title->text(); }
    bool label_shown() { return root()->m_LabelCountDown->object().active_self(); }
    std::string label() { return root()->m_LabelCountDown->text(); }
    bool denied() {
        LimitTipDialog* n = LimitTipDialog::current(engine());
        // Both fields matter: a TIME_LIMIT notice with another restrictType only informs the
        // player and does not count as a denial.
        return n && n->dialogType == Type::TIME_LIMIT && n->restrictType == 1;
    }
    std::string remain(int minutes) {
        std::string text = CommonConfig::getInstance(engine()).strictRemainMessage;
        // Puts the number and its unit in place of the "#分钟#" mark, so remain(10) contains "10分钟".
        // If the configured text lost the mark, find() would return npos and replace() would
        // throw.
        text.replace(text.find("#分钟#"), std::string("#分钟#").size(), std::to_string(minutes) + "分钟");
        return "温馨提醒 : " + text;
    }

    int m_zone = 480;
};

TEST_F(CountdownTest, TheWindowRunsFrom20To21IncludingTheLastMillisecond) {
    struct Case {
        const char* name;
        int h, m, s, ms;
        std::int64_t left;
    };
    // The last millisecond belongs to the window, so the time left is the distance to 21:00:00.000
    // plus 1: 3,600,000 + 1 at 20:00, 1 at 21:00 sharp and 0 one millisecond later. Before 20:00
    // it is 0 as well, not the time until the opening.
    const Case cases[] = {
        {"20:00:00.000", 20, 0, 0, 0, 3600001},   {"20:50:00", 20, 50, 0, 0, 600001},
        {"21:00:00.000", 21, 0, 0, 0, 1},         {"21:00:00.001", 21, 0, 0, 1, 0},
        {"21:00:01", 21, 0, 1, 0, 0},             {"19:59:59.999", 19, 59, 59, 999, 0},
        {"19:59:59", 19, 59, 59, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the countdown and notice of the previous case. A denial notice does not give way
        // to others, so one left standing would make denied() true for a case inside the window.
        CountTimeService::stop(engine());
        LimitTipDialog::forceClose(engine());
        h->step();
        login_at(local_ms(c.h, c.m, c.s, c.ms));
        EXPECT_EQ(state().timeLeftMilliseconds, c.left);
        EXPECT_EQ(state().timerStatus, c.left > 0 ? e_TimerStatus::Start : e_TimerStatus::Stop);
        EXPECT_EQ(denied(), c.left == 0) << "outside: the forced-logout notice at once";
        if (c.left == 0) {
            const CommonConfig& config = CommonConfig::getInstance(engine());
            EXPECT_EQ(LimitTipDialog::current(engine())->content, config.mentionMessage + config.strictLimitMessage);
            EXPECT_EQ(LimitTipDialog::current(engine())->tv_title->text(), "温馨提示");
        }
    }
}

TEST_F(CountdownTest, AnHourLeftReadsSixtyMinutesAndShowsNoLabelYet) {
    // There are 3,600,001 ms left, yet the bubble says 60 minutes: the odd millisecond must not be
    // rounded up to a 61st.
    login_at(local_ms(20, 0, 0));
    EXPECT_EQ(bubble(), remain(60));
    AntiAddictionPlatform::SetLoginComplete(engine(), true);
    h->run_seconds(5);
    EXPECT_FALSE(label_shown());
    EXPECT_EQ(root()->m_PopCountTimeTipView->CanvasGroup()->alpha(), 0.0f) << "the tip bubble stays transparent";
}

TEST_F(CountdownTest, TheTenMinuteStageBeginsOnTheSecondUpdate) {
    login_at(local_ms(20, 50, 0));
    EXPECT_EQ(bubble(), remain(10));
    AntiAddictionPlatform::SetLoginComplete(engine(), true);
    // The first update still reports the full starting amount, and 600,001 ms is just too much for
    // the label. The second update has 599 s and brings it up.
    h->run_seconds(1.05);
    EXPECT_FALSE(label_shown()) << "600,001 ms left at the first update";
    h->run_seconds(1.0);
    EXPECT_TRUE(logged("CountTimeService : 还剩 599秒"));
    EXPECT_EQ(bubble(), remain(10)) << "minutes counted upwards";
    ASSERT_TRUE(label_shown());
    // The two texts round differently: 599 s is 10 minutes in the bubble, rounded up, and 9 in the
    // label, rounded down.
    EXPECT_EQ(label(), "距防沉迷下线还剩:9分钟");
}

TEST_F(CountdownTest, APlayerWhoKeepsTheNoticeOpenSeesNoLabelButIsStillLoggedOut) {
    // SetLoginComplete is not called here, so the label stays hidden although five minutes left is
    // well within its stage. The count itself runs on: 303 s after 20:55:00 is past 21:00.
    login_at(local_ms(20, 55, 0));
    h->run_seconds(3);
    EXPECT_FALSE(label_shown());
    h->run_seconds(300);
    EXPECT_TRUE(denied());
    EXPECT_FALSE(label_shown());
    EXPECT_EQ(state().timerStatus, e_TimerStatus::Stop);
    click(&LimitTipDialog::current(engine())->bt_tip_quit->object());
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
    EXPECT_TRUE(denied()) << "the notice stays until the game quits";
}

TEST_F(CountdownTest, ThirtySecondsLeftGiveTheLastMinuteTipTwice) {
    // With 30,001 ms left the bubble carries the limit message instead of a number of minutes. The
    // first update logs 30 s and the second brings the label to 29.
    login_at(local_ms(20, 59, 30));
    const std::string last = "温馨提醒 : " + CommonConfig::getInstance(engine()).strictLimitMessage;
    EXPECT_EQ(bubble(), last);
    h->run_seconds(1.05);
    EXPECT_TRUE(logged("CountTimeService : 还剩 30秒"));
    EXPECT_EQ(bubble(), last);
    AntiAddictionPlatform::SetLoginComplete(engine(), true);
    h->run_seconds(1.0);
    EXPECT_EQ(label(), "距防沉迷下线还剩:29秒");
}

TEST_F(CountdownTest, TheLabelAndTipTexts) {
    // Above 120 s the label shows whole minutes rounded down, so 121 gives 2 minutes; from 120
    // down it shows seconds, and 0 hides it.
    const std::pair<int, const char*> labels[] = {
        {599, "距防沉迷下线还剩:9分钟"}, {121, "距防沉迷下线还剩:2分钟"}, {120, "距防沉迷下线还剩:120秒"},
        {1, "距防沉迷下线还剩:1秒"}};
    for (auto [n, text] : labels) {
        SCOPED_TRACE(n);
        AAKRoot::updateCountDownTips(engine(), n);
        EXPECT_TRUE(label_shown());
        EXPECT_EQ(label(), text);
    }
    AAKRoot::updateCountDownTips(engine(), 0);
    EXPECT_FALSE(label_shown());

    // The bubble rounds up, so 61 s reads as 2 minutes and 121 s as 3. At 60 s it changes to the
    // limit message.
    const std::pair<int, int> minutes[] = {{3600, 60}, {599, 10}, {121, 3}, {120, 2}, {61, 2}};
    for (auto [seconds, shown] : minutes) {
        SCOPED_TRACE(seconds);
        AntiAddictionPlatform::showCountTimePop(engine(), seconds);
        EXPECT_EQ(bubble(), remain(shown));
    }
    AntiAddictionPlatform::showCountTimePop(engine(), 60);
    EXPECT_EQ(bubble(), "温馨提醒 : " + CommonConfig::getInstance(engine()).strictLimitMessage);
    AntiAddictionCore::getInstance(engine()).currentUser->accountType = 0;
    AntiAddictionPlatform::showCountTimePop(engine(), 300);
    EXPECT_EQ(bubble(), "温馨提醒 : 您尚未登记实名认证信息，需要登记实名信息后才可进行游戏。");
    AntiAddictionPlatform::showCountTimePop(engine(), 0);
    EXPECT_FALSE(root()->m_PopCountTimeTipView->object().active_self());
}

TEST_F(CountdownTest, PauseAndResumeCountTheTimeAway) {
    login_at(local_ms(20, 10, 0));
    h->run_seconds(2.0);
    CountTimeService::onPause(engine());
    EXPECT_EQ(state().timerStatus, e_TimerStatus::Paused);
    EXPECT_FALSE(state().hasTimer);
    CountTimeService::onPause(engine());
    EXPECT_EQ(state().timerStatus, e_TimerStatus::Paused);
    h->clock().advance_ms(60000);
    // Taken after the clock has moved but before the return, so the difference is what onResume
    // adds: the 60,000 ms away. The upper bound of 61,000 shows that a second onResume does not
    // add them again.
    const std::int64_t before = state().timeTicks;
    CountTimeService::onResume(engine());
    EXPECT_EQ(state().timerStatus, e_TimerStatus::Start);
    EXPECT_TRUE(state().hasTimer);
    EXPECT_GE(state().timeTicks - before, 60000);
    CountTimeService::onResume(engine());
    EXPECT_EQ(state().timerStatus, e_TimerStatus::Start);
    EXPECT_LT(state().timeTicks - before, 61000);
}

TEST_F(CountdownTest, TheBackgroundAcross21EndsTheWindowOnReturn) {
    login_at(local_ms(20, 59, 0));
    AntiAddictionPlatform::SetLoginComplete(engine(), true);
    h->run_seconds(2.0);
    engine().set_background(true);
    EXPECT_EQ(state().timerStatus, e_TimerStatus::Paused);
    // 20:59:00 plus 2 s of play and 180 s away is 21:02:02. No update can run meanwhile, so the
    // denial has to come from the first one after the return.
    h->clock().advance_seconds(180);  // away, no frames
    engine().set_background(false);
    EXPECT_TRUE(logged("[OnApplicationFocus]isPause True isFocus True"));
    h->run_seconds(1.1);
    EXPECT_TRUE(denied());
    EXPECT_EQ(state().timerStatus, e_TimerStatus::Stop);
    EXPECT_FALSE(label_shown());
}

TEST_F(CountdownTest, ThePlayWindowFollowsTheLocalDateInEveryZone) {
    // At 20:30 in zone -300 it is already 01:30 UTC on the next day, so a window built from the
    // UTC date would give the wrong time left.
    for (int zone : {-300, 0, 540}) {
        SCOPED_TRACE(zone);
        boot(zone);
        login_at(local_ms(20, 30, 0));
        EXPECT_EQ(state().timeLeftMilliseconds, 30 * 60 * 1000 + 1);
        EXPECT_FALSE(denied());
    }
}

TEST_F(CountdownTest, AServerTimeBeyondAnyClockGivesWayToTheDeviceAndAnyOtherIsUsed) {
    struct Case {
        const char* name;
        std::int64_t srvTime;
        bool used;
    };
    const std::int64_t in_window = local_ms(20, 30, 0) / 1000;
    const Case cases[] = {
        {"its milliseconds overflow", 9300000000000000LL, false},
        {"the largest number", INT64_MAX, false},
        {"after the year 9999", 253402300800LL, false},
        {"the last second of 9999", 253402300799LL, true},
        {"in the window while the device says 19:00", in_window, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot(480);
        eng::Log::get().start_capture();
        h->clock().set_unix_ms(local_ms(19, 0, 0));
        AntiAddictionCore& core = AntiAddictionCore::getInstance(engine());
        core.syncServerTime(c.srvTime);
        CountTimeService::start(engine(), core.getServerTime());
        EXPECT_EQ(logged("is out of range, the device's time stands in"), !c.used);
        if (c.used) {
            EXPECT_EQ(core.getServerTime(), c.srvTime);
        } else {
            EXPECT_EQ(core.getServerTime(), local_ms(19, 0, 0) / 1000);
        }
        // 19:00 on the device is before the window: denied unless the server's time says otherwise.
        EXPECT_EQ(denied(), c.srvTime != in_window);
        // Started directly, the countdown checks the time too.
        CountTimeService::start(engine(), c.srvTime);
    }
}

TEST_F(CountdownTest, AnUnregisteredPlayerAtTheEndIsAskedToRegisterAndOnlyQuits) {
    // Set before the count starts. When the two seconds run out, an account of type 0 gets the
    // registration prompt where a registered minor gets the TIME_LIMIT notice.
    AntiAddictionCore::getInstance(engine()).currentUser->accountType = 0;
    login_at(local_ms(20, 59, 58));
    h->run_seconds(4.5);
    LimitTipDialog* n = LimitTipDialog::current(engine());
    ASSERT_TRUE(n);
    EXPECT_EQ(n->dialogType, Type::REAL_NAME_REGISTER);
    EXPECT_EQ(n->tv_title->text(), "温馨提示");
    click(&n->bt_tip_quit->object());
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
}

}  // namespace
