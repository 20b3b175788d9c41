// A new player in mainland China against the local stand-in server: registers
// as a 12-year-old at 20:30, plays, sees the countdown in the last ten
// minutes and is asked to quit at 21:00; the game's record is written first.
#include "antiaddiction/kit_server_fixture.hpp"
#include "antiaddiction/kit_ui_fixture.hpp"
#include "device/device.hpp"
#include "frame/save_data.hpp"
#include "screen_tap.hpp"

namespace {

using namespace vxaddiction;
using aaktest::made_up_id;
using Type = LimitTipDialog::e_DialogType;
namespace fs = std::filesystem;

// The game as the kit's host: before quitting, it saves the player's record.
struct GameHost : AntiAddictionKit::IAntiAddictionCallback {
    explicit GameHost(eng::Engine& e) : engine(e) {}
    void onAntiAddictionResult(int, const std::string&) override {}
    void onQuitGameProcess() override {
        // The save comes before request_quit, and its result is kept so the test can tell a failed
        // save from a quit that never asked for one.
        saved_before_quit = frame::SaveData::Instance().Save();
        engine.request_quit();
        ++quits;
    }
    eng::Engine& engine;
    bool saved_before_quit = false;
    int quits = 0;
};

class PlayWindowE2E : public aaktest::KitServerTest {
protected:
    void SetUp() override {
        m_config.set("device.region", "CN");
        frame::SaveData::reset_for_tests();
        aaktest::KitServerTest::SetUp();
        start(eng::make_curl_transport(), 480, "2026-03-20T20:30:00");
        device::register_device(engine());
        frame::SaveData::attach(engine().storage(), engine().config());
    }
    void TearDown() override {
        aaktest::KitServerTest::TearDown();
        frame::SaveData::reset_for_tests();
    }
    LimitTipDialog* notice() { return LimitTipDialog::current(engine()); }
    void click(eng::Object* o) { ASSERT_TRUE(screen_tap::tap(*h, o)); }
    eng::Text* label() {
        AAKRoot* root = AAKRoot::Live(engine());
        return root ? root->m_LabelCountDown.get() : nullptr;
    }
};

TEST_F(PlayWindowE2E, AMinorRegistersPlaysSeesTheCountdownAndIsAskedToQuitAt21) {
    // The server is told the same moment the game clock starts at, so the time left does not
    // depend on the day the test is run.
    knobs({{"time", std::to_string(china_time(2026, 3, 20, 20, 30, 0))}});
    auto host = std::make_shared<GameHost>(engine());
    AntiAddictionKit::init(engine(), "com.example.museum", host);
    std::vector<std::string> results;
    AntiAddictionKit::login(engine(), std::make_shared<SrvLoginListener>(
                                          [&](std::shared_ptr<LoginResponseData> d) {
                                              results.push_back(std::to_string(d->accountType) + "/" +
                                                                std::to_string(d->restrictType));
                                          },
                                          nullptr));
    h->run_seconds(0.3);
    ASSERT_TRUE(notice());
    ASSERT_EQ(notice()->dialogType, Type::REAL_NAME_REGISTER);
    click(&notice()->bt_tip_confirm->object());
    h->run_seconds(0.3);
    RealNameDialog* form = RealNameDialog::current(engine());
    ASSERT_TRUE(form);
    form->et_name->set_text(secret("刘小雨"));
    // Born on 2013-11-05, the player is still 12 on 2026-03-20. Age 12 falls in account type 2,
    // which is the first half of the "2/2" expected below.
    form->et_identify->set_text(secret(made_up_id("110108", "20131105", "062")));
    click(&form->bt_sumbit->object());

    // The registration, then the login of the new minor: two requests.
    ASSERT_TRUE(run_until_real([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"2/2"});
    const auto sent = requests_received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("\"state\": \"register\""), std::string::npos);
    EXPECT_NE(sent[1].find("\"state\": \"login\""), std::string::npos);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->dialogType, Type::TIME_LIMIT);
    const CountTimeState& s = CountTimeService::state(engine());
    EXPECT_EQ(s.timerStatus, e_TimerStatus::Start);
    // From 20:30 to 21:00 is 30 × 60 × 1000 = 1,800,000 ms, and the expected value is one more.
    // The two seconds of tolerance cover the time spent on the dialogs and requests.
    EXPECT_NEAR(static_cast<double>(s.timeLeftMilliseconds), 1800001.0, 2000.0);

    // The player reads the notice and plays.
    click(&notice()->bt_tip_quit->object());  // "我已了解"
    h->run_seconds(0.5);
    EXPECT_FALSE(notice());
    // Four steps of 0.25 s make a second, so 4 × 60 × 19 steps are 19 minutes. That leaves about
    // 11 minutes, just outside the countdown.
    for (int i = 0; i < 4 * 60 * 19; ++i) h->step(0.25f);  // to about 20:49
    ASSERT_TRUE(label());
    EXPECT_FALSE(label()->object().active_self()) << "no countdown before the last ten minutes";
    for (int i = 0; i < 4 * 60 * 3; ++i) h->step(0.25f);  // about 20:52
    ASSERT_TRUE(label()->object().active_self());
    EXPECT_EQ(label()->text(), "距防沉迷下线还剩:8分钟");
    // Stops at the first notice. The bound of ten minutes is more than the eight that remain, so a
    // notice that never comes ends in the assertion below and not in an endless loop.
    for (int i = 0; i < 4 * 60 * 10 && !notice(); ++i) h->step(0.25f);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->dialogType, Type::TIME_LIMIT);
    EXPECT_EQ(notice()->restrictType, 1);
    const eng::CivilTime at = engine().clock().local_civil();
    EXPECT_EQ(at.hour * 60 + at.minute, 21 * 60) << "asked to quit at 21:00";
    EXPECT_FALSE(label()->object().active_self());
    EXPECT_EQ(host->quits, 0) << "the player chooses to quit";

    // Any record written earlier is removed, so the file found after the click can only come from
    // the save made on quitting.
    fs::remove(data_dir() / frame::SaveData::kFileName);
    click(&notice()->bt_tip_quit->object());
    EXPECT_EQ(host->quits, 1);
    EXPECT_TRUE(host->saved_before_quit);
    EXPECT_TRUE(fs::exists(data_dir() / frame::SaveData::kFileName)) << "the game's record is written before it quits";
    // request_quit was called inside the click; one more step is run before the engine is expected
    // to have finished.
    h->step();
    EXPECT_TRUE(engine().finished());
}

}  // namespace
