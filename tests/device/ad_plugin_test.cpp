// The ad plugin's stand-in, as the ad bridge and a player meet it.
#include "device/ad_plugin.hpp"

#include "device/alert_box.hpp"
#include "device/sample_ad.hpp"
#include "engine/ui/frame_builder.hpp"
#include "frame/localization_manager.hpp"
#include "publisher/publisher_fixture.hpp"
#include "publisher/vxad_sdk.hpp"

#ifdef MUSEUM_WITH_SDL
#include "engine/render/screenshot.hpp"
#endif

namespace {

namespace fs = std::filesystem;
using device::AdPlugin;
using veltrix::VXADSDK;

// Settings written to m_config are followed by start() before the plugin is used, and listen() or
// use_words() come after start() because they create objects in the current world.
class AdPluginTest : public pubtest::PublisherTest {
protected:
    // Looked up afresh on each call, so it follows engine() when a test starts again. The pointer
    // is dereferenced unchecked: the plugin must be registered by then.
    AdPlugin& plugin() { return *AdPlugin::of(engine()); }
    // The game's side of an ad: the manager's object hears the pause, the
    // bridge's object the answers. Every message is noted in order.
    void listen() {
        // Two recorders on two objects push into the same vector, which is what lets a test
        // compare the order of messages across the manager and the bridge.
        auto* mgr = world().create("VeltrixAdMgr")->add<Recorder>();
        mgr->names = &heard;
        for (const char* m : {"SEND_GAME_PAUSE", "SEND_GAME_LIVE"}) mgr->hear(m);
        auto* sdk = world().create("VXADEngineMgr")->add<Recorder>();
        sdk->names = &heard;
        for (const char* m : {"onShowSuccessCallback", "onShowFailedCallback", "onADCompleteCallback",
                              "onADClickCallback", "onADCloseCallback"})
            sdk->hear(m);
    }
    // The local shared_ptr is released on return, so the reference is good only while the plugin's
    // side keeps the instance alive. std::get throws if GetInstance answers with anything but an
    // object.
    eng::PluginObject& instance() {
        auto value = engine().bridge().call_static(AdPlugin::kClassName, "GetInstance");
        return *std::get<std::shared_ptr<eng::PluginObject>>(value);
    }
    void show_video() { instance().call("showVideoAd"); }
    // Loads the English labels. Tests that tap a button by its label ("Close", "Play", "OK") need
    // this first.
    void use_words() {
        world().create("LocalizationManager")->add<frame::LocalizationManager>()->LoadLocalizedText("localizedText_en");
    }

    // Set names before a message can arrive, since the handler writes through it unchecked. An
    // empty text is noted as the bare name, otherwise both are joined, as in "onShowFailedCallback
    // No fill".
    struct Recorder : eng::Component {
        std::vector<std::string>* names = nullptr;
        void hear(std::string name) {
            // The name is captured by value because the handler outlives this call and its
            // parameter.
            on_message(name, [this, name](const std::string& text) {
                names->push_back(text.empty() ? name : name + " " + text);
            });
        }
    };
    std::vector<std::string> heard;
};

TEST_F(AdPluginTest, EveryCallIsRecordedWithItsArguments) {
    eng::PluginObject& p = instance();
    p.call("initialize");
    p.call("setBannerLayoutGravity", {87});
    p.call("reportCustomEvent", {std::string("ev"), std::string("{}")});
    ASSERT_EQ(plugin().calls().size(), 3u);
    EXPECT_EQ(plugin().methods(), (std::vector<std::string>{"initialize", "setBannerLayoutGravity", "reportCustomEvent"}));
    EXPECT_EQ(eng::plugin_int(plugin().calls()[1].args.at(0)), 87);
    EXPECT_EQ(eng::plugin_string(plugin().calls()[2].args.at(0)), "ev");
    // Goes through GetInstance once more and compares addresses, not contents.
    EXPECT_EQ(&instance(), &p) << "one plugin instance behind every accessor";
}

TEST_F(AdPluginTest, EachOutcomeAnswersOnALaterFrame) {
    struct Case {
        const char* setting;
        std::vector<std::string> answers;
    };
    // "double_close" differs from "close" only by a repeated last message, and "silent" expects an
    // empty list, so a show may go unanswered altogether.
    const Case cases[] = {
        {"close",
         {"SEND_GAME_PAUSE", "onShowSuccessCallback", "SEND_GAME_LIVE", "onADCompleteCallback", "onADCloseCallback"}},
        {"fail", {"onShowFailedCallback No fill"}},
        {"silent", {}},
        {"double_close",
         {"SEND_GAME_PAUSE", "onShowSuccessCallback", "SEND_GAME_LIVE", "onADCompleteCallback", "onADCloseCallback",
          "onADCloseCallback"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        m_config.set("device.ad.outcome", c.setting);
        start();
        // Without the clear, the "fail" case would still begin with the five messages noted for
        // "close".
        heard.clear();
        listen();
        show_video();
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        h->run_frames(2);
        EXPECT_EQ(heard, c.answers);
    }
}

TEST_F(AdPluginTest, AScriptedOutcomeWinsOverTheSettingOnce) {
    m_config.set("device.ad.fail_text", "Network busy");
    start();
    listen();
    // The script covers one show only. The first of the two calls below fails with the configured
    // text, and the second succeeds because no outcome is set in the configuration.
    plugin().script(AdPlugin::Outcome::Fail);
    instance().call("showInterstitialAd");
    instance().call("showInterstitialAd");
    h->run_frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"onShowFailedCallback Network busy", "SEND_GAME_PAUSE",
                                               "onShowSuccessCallback", "SEND_GAME_LIVE", "onADCloseCallback"}))
        << "an interstitial has no completion, the second show falls back to the setting";
}

TEST_F(AdPluginTest, TheSampleAdHoldsTheAnswerUntilThePlayerClosesIt) {
    m_config.set("device.ad.sample", "true");
    m_config.set("device.ad.seconds", "3");
    start();
    use_words();
    listen();
    show_video();
    h->run_frames(2);
    // Only the opening half has arrived. The game stays paused, with SEND_GAME_LIVE, completion
    // and close held back until the tap on "Close".
    EXPECT_EQ(heard, (std::vector<std::string>{"SEND_GAME_PAUSE", "onShowSuccessCallback"}));
    ASSERT_TRUE(device::SampleAd::showing(engine()));
    EXPECT_FALSE(h->tap("Close")) << "the way out comes with the end of the countdown";
    EXPECT_TRUE(h->tap("Play"));
    // Just over the three configured seconds, so the countdown has ended when "Close" is tapped
    // again.
    h->run_seconds(3.3);
    ASSERT_TRUE(h->tap("Close"));
    h->run_frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"SEND_GAME_PAUSE", "onShowSuccessCallback", "onADClickCallback",
                                               "SEND_GAME_LIVE", "onADCompleteCallback", "onADCloseCallback"}));
    EXPECT_FALSE(device::SampleAd::showing(engine()));
    EXPECT_FALSE(plugin().close_sample()) << "nothing left to close";
}

TEST_F(AdPluginTest, TheGameStandsStillUnderTheSampleAdAndGoesOnAfterIt) {
    m_config.set("device.ad.sample", "true");
    m_config.set("device.ad.seconds", "2");
    start();
    // The real manager takes the place of the recorder here, so the test sees the pause's effect
    // on the clock and not just the message.
    veltrix::PersistentSingleton<veltrix::VeltrixAdMgr>::Instance(engine()).Init();
    int granted = 0;
    // The first callback counts rewards. It must have run exactly once by the end, after the ad is
    // closed and frames have run.
    VXADSDK::Instance(engine()).ShowVideoAd([&] { ++granted; }, [] {});
    h->run_frames(2);
    EXPECT_EQ(engine().time_scale(), 0);
    // Scaled time is noted while the scale is 0. An equal value after 2.5 more seconds shows that
    // game time stood still while the two-second countdown ran.
    const double scaled = engine().time().time;
    h->run_seconds(2.5);  // the countdown runs on real time
    EXPECT_EQ(engine().time().time, scaled);
    ASSERT_TRUE(plugin().close_sample());
    h->run_frames(2);
    EXPECT_EQ(engine().time_scale(), 1);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdPluginTest, BannerCallsToggleTheRecordedFlag) {
    instance().call("showBannerAd");
    EXPECT_TRUE(plugin().banner_shown());
    instance().call("hideBannerAd");
    EXPECT_FALSE(plugin().banner_shown());
}

TEST_F(AdPluginTest, AlertsAreRecordedAndShownAsABoxWhenAsked) {
    veltrix::VXCoreUtils::ShowAlertDialog(engine(), "网络错误", "暂时无法显示广告，请稍后重试");
    // The alert is recorded at once, with no frame run in between. The box further down is looked
    // for only after a step.
    EXPECT_EQ(device::core_utils(engine())->alerts().size(), 1u);
    EXPECT_FALSE(device::AlertBox::showing(engine())) << "headless records only";

    m_config.set("device.alert_box", "true");
    start();
    use_words();
    veltrix::VXCoreUtils::ShowAlertDialog(engine(), "网络错误", "暂时无法显示广告，请稍后重试");
    h->step();
    ASSERT_TRUE(device::AlertBox::showing(engine()));
#ifdef MUSEUM_WITH_SDL
    const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / "device_alert.png";
    fs::create_directories(out.parent_path());
    EXPECT_TRUE(eng::screenshot(eng::build_frame(engine()), out));
#endif
    ASSERT_TRUE(h->tap("OK"));
    h->step();
    EXPECT_FALSE(device::AlertBox::showing(engine()));
}

#ifdef MUSEUM_WITH_SDL
TEST_F(AdPluginTest, ScreenshotOfTheSampleAd) {
    m_config.set("device.ad.sample", "true");
    start();
    use_words();
    show_video();
    h->run_frames(2);
    const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / "sample_ad.png";
    fs::create_directories(out.parent_path());
    EXPECT_TRUE(eng::screenshot(eng::build_frame(engine()), out));
    // No device.ad.seconds is set, so the default countdown applies. Only the result of the saving
    // is checked, not what the picture shows.
    h->run_seconds(6);
    const fs::path closable = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / "sample_ad_closable.png";
    EXPECT_TRUE(eng::screenshot(eng::build_frame(engine()), closable));
}
#endif

}  // namespace
