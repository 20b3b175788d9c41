#include "publisher/veltrix_ad_mgr.hpp"

#include "ad_fixture.hpp"
#include "publisher/veltrix_ad_pc_stub.hpp"
#include "publisher/veltrix_vxad_sdk_android.hpp"
#include "publisher/vxad_sdk.hpp"

namespace pubtest {
namespace {

using veltrix::PersistentSingleton;
using veltrix::VeltrixAdBannerGravity;
using veltrix::VeltrixAdMgr;
using veltrix::VeltrixAdPCStub;
using veltrix::VeltrixVXADSDKAndroid;
using veltrix::VXADSDK;

// Each key chooses for its own kind, 1 for the plugin and 0 for the stub, so a table row can move
// one kind and leave the other two.
constexpr const char* kAllPlugin =
    R"({"AndroidBannerPlatform":1,"AndroidInstPlatform":1,"AndroidVideoPlatform":1})";

class AdManagerTest : public AdTest {
protected:
    // Looked up on each call and not kept in a member, so a test that starts over inside its loop
    // gets the instance of the current engine.
    VeltrixAdMgr& mgr() { return PersistentSingleton<VeltrixAdMgr>::Instance(engine()); }
    // Plays the plugin's side: the receiver is found by object name and the handler by the message
    // string. The message is queued, and the step delivers it before the caller checks anything.
    void answer(const char* message, const char* text = "") {
        engine().bridge().send_message(VXADSDK::kObjectName, message, text);
        h->step();
    }
};

// The three kinds are chosen separately but share a component when they choose the same class.
// With the banner on 0 and the others on 1, the object carries one stub and one plugin component,
// so two are expected. Where all three agree there is one.
TEST_F(AdManagerTest, TemplatesFollowThePlatformAndThePackedConfiguration) {
    struct Case {
        const char* name;
        const char* platform;
        const char* config;  // VXAdConfigData, or null for none packed
        bool banner_plugin, inst_plugin, reward_plugin;
        // Counted after two Init() calls, so a 1 shows both that the second call did nothing and
        // that kinds sharing a component start the plugin once.
        int components, initialize_calls;
        const char* log;
    };
    const Case cases[] = {
        {"editor, configuration ignored", "editor", kAllPlugin, false, false, false, 1, 0,
         "[VeltrixAdPCStub::Init] Init VeltrixAdPCStub"},
        {"device without configuration", "android", nullptr, false, false, false, 1, 0,
         "Ad config ScriptableVXADConfig not found"},
        {"device, every kind on the plugin", "android", kAllPlugin, true, true, true, 1, 1, "ad test mode"},
        {"device, banner off the plugin", "android",
         R"({"AndroidBannerPlatform":0,"AndroidInstPlatform":1,"AndroidVideoPlatform":1})", false, true, true, 2, 1,
         "[VeltrixAdPCStub::Init] Init VeltrixAdPCStub"},
        {"device, an empty object keeps the plugin defaults", "android", "{}", true, true, true, 1, 1, "ad log output"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_config.set("device.platform", c.platform);
        std::map<std::string, std::string> files;
        // Null packs no file at all, which is not the same as packing "{}": the first ends on the
        // stub with a log line, the second on the plugin.
        if (c.config) files["VXAdConfigData.json"] = c.config;
        use_assets(files);
        eng::Log::get().start_capture();

        mgr().Init();
        mgr().Init();  // later calls change nothing

        EXPECT_EQ(mgr().object().name(), "VeltrixAdMgr");
        // The getters return the base class, so the concrete one is asked for by a pointer cast,
        // which gives null for the stub where a reference cast would throw.
        auto is_plugin = [](veltrix::VeltrixAdTemplate& t) { return dynamic_cast<VeltrixVXADSDKAndroid*>(&t) != nullptr; };
        EXPECT_EQ(is_plugin(mgr().GetBannerPlugin()), c.banner_plugin);
        EXPECT_EQ(is_plugin(mgr().GetInstPlugin()), c.inst_plugin);
        EXPECT_EQ(is_plugin(mgr().GetRewardPlugin()), c.reward_plugin);
        // Each comparison adds 0 or 1, so this counts classes present. A second component of the
        // same class would show in the address comparison further down instead.
        const int templates = (mgr().object().get<VeltrixAdPCStub>() != nullptr) +
                              (mgr().object().get<VeltrixVXADSDKAndroid>() != nullptr);
        EXPECT_EQ(templates, c.components) << "kinds choosing one class share its component";
        EXPECT_EQ(&mgr().GetInstPlugin() == &mgr().GetRewardPlugin(), c.inst_plugin == c.reward_plugin);
        EXPECT_EQ(plugin().count("initialize"), c.initialize_calls);
        EXPECT_TRUE(logged(c.log));
    }
}

// No frame is stepped between the shows and the checks, so the callbacks must have run inside the
// calls. Reward and interstitial share the counters: 1 + 1 gives the 2.
TEST_F(AdManagerTest, StubGrantsAtOnceAndAlwaysHasAVideo) {
    m_config.set("device.platform", "editor");
    start();
    mgr().Init();
    int success = 0, fail = 0;
    mgr().GetRewardPlugin().ShowRewardAd([&] { ++success; }, [&] { ++fail; });
    mgr().GetInstPlugin().ShowInterstitial([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(success, 2);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(mgr().GetRewardPlugin().IsVideoAdAvaliable());
    EXPECT_TRUE(plugin().calls().empty()) << "the editor never reaches the plugin";
}

TEST_F(AdManagerTest, BannerGravityReachesThePluginAsAndroidCodes) {
    // These calls are read back with no step in between: layout, show and hide must reach the
    // plugin inside the call, unlike its answers, which come on a later frame.
    mgr().Init();
    mgr().GetBannerPlugin().SetBannerLayout(VeltrixAdBannerGravity::BOTTOM, 320, 50);
    EXPECT_EQ(plugin().banner_gravity(), 87);
    mgr().GetBannerPlugin().SetBannerLayout(VeltrixAdBannerGravity::TOP, 320, 50);
    EXPECT_EQ(plugin().banner_gravity(), 48);
    mgr().GetBannerPlugin().ShowBanner();
    EXPECT_TRUE(plugin().banner_shown());
    mgr().GetBannerPlugin().HideBanner();
    EXPECT_FALSE(plugin().banner_shown());
}

TEST_F(AdManagerTest, EachPluginAnswerDoesItsOwnThing) {
    struct Banner : veltrix::IVXADSDKBannerCallback {
        // The prefix tells which handler ran and the rest which text it got, so "show x" proves
        // both at once.
        std::vector<std::string> heard;
        void onBannerLoaded(const std::string& s) override { heard.push_back("loaded " + s); }
        void onBannerShow(const std::string& s) override { heard.push_back("show " + s); }
        void onBannerClose(const std::string& s) override { heard.push_back("close " + s); }
        void onBannerError(const std::string& s) override { heard.push_back("error " + s); }
    };
    struct Case {
        const char* message;
        int success, fail;
        // A null log skips the check and does not demand silence. A null banner is stricter: the
        // listener must then hear nothing.
        const char* log;  // or null
        const char* banner;
    };
    // The grant hangs on the close answer. Show success, complete and click leave both counters at
    // 0, so a video that was watched but not yet closed has granted nothing.
    const Case cases[] = {
        {"onShowSuccessCallback", 0, 0, nullptr, nullptr},
        {"onShowFailedCallback", 0, 1, "onShowFailedCallback", nullptr},
        {"onADCompleteCallback", 0, 0, "onADCompleteCallback", nullptr},
        {"onADClickCallback", 0, 0, "onADClickCallback", nullptr},
        {"onADCloseCallback", 1, 0, "onADCloseCallback", nullptr},
        {"onBannerLoadedCallback", 0, 0, nullptr, nullptr},
        {"onBannerShowCallback", 0, 0, nullptr, "show x"},
        {"onBannerCloseCallback", 0, 0, nullptr, "close x"},
        {"onBannerErrorCallback", 0, 0, nullptr, "error x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        start();
        Banner banner;
        VXADSDK& sdk = VXADSDK::Instance(engine());
        sdk.SetBannerListener(&banner);
        int success = 0, fail = 0;
        plugin().script(device::AdPlugin::Outcome::Silent);
        sdk.ShowVideoAd([&] { ++success; }, [&] { ++fail; });
        eng::Log::get().start_capture();
        answer(c.message, "x");
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(fail, c.fail);
        if (c.log) EXPECT_TRUE(logged(c.log));
        EXPECT_EQ(banner.heard.size(), c.banner ? 1u : 0u);
        // A failed EXPECT on the size does not end the test, so the first entry is read only when
        // there is one.
        if (c.banner && !banner.heard.empty()) EXPECT_EQ(banner.heard[0], c.banner);
        // The listener is a local of this loop body, so its address is taken back before it goes
        // out of scope.
        sdk.SetBannerListener(nullptr);
    }
}

TEST_F(AdManagerTest, AShowGrantsOrFailsOnceWhateverTheAnswersRepeat) {
    struct Case {
        const char* name;
        std::vector<const char*> answers;
        int success, fail;
        // Set where a failure arrives after the pair is used up. Close then failed: the close
        // grants, the failure finds no action and logs that. Failed then close: the late close
        // does nothing and does not write this line.
        bool null_log;
    };
    const Case cases[] = {
        {"close twice", {"onADCloseCallback", "onADCloseCallback"}, 1, 0, false},
        {"failed then close", {"onShowFailedCallback", "onADCloseCallback"}, 0, 1, false},
        {"close then failed", {"onADCloseCallback", "onShowFailedCallback"}, 1, 0, true},
        {"failed twice", {"onShowFailedCallback", "onShowFailedCallback"}, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        int success = 0, fail = 0;
        plugin().script(device::AdPlugin::Outcome::Silent);
        VXADSDK::Instance(engine()).ShowVideoAd([&] { ++success; }, [&] { ++fail; });
        eng::Log::get().start_capture();
        for (const char* a : c.answers) answer(a);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(fail, c.fail);
        EXPECT_EQ(logged("onShowFailedCallback - failAction is null"), c.null_log);
    }
}

// Videos and interstitials share one waiting pair. Both callbacks of the first show bump the same
// counter, so first staying 0 also rules out that a replaced show is told it failed.
TEST_F(AdManagerTest, ALaterShowReplacesTheWaitingPair) {
    int first = 0, second = 0;
    VXADSDK& sdk = VXADSDK::Instance(engine());
    plugin().script(device::AdPlugin::Outcome::Silent);
    plugin().script(device::AdPlugin::Outcome::Silent);
    sdk.ShowVideoAd([&] { ++first; }, [&] { ++first; });
    sdk.ShowInterstitialAd([&] { ++second; }, [] {});
    answer("onADCloseCallback");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, AFailureAnswerWithNoShowOnlyLogs) {
    // Called for its effect alone: the bridge needs the SDK's object to exist before a message can
    // be delivered to it.
    VXADSDK::Instance(engine());
    answer("onShowFailedCallback", "No fill");
    EXPECT_TRUE(logged("onShowFailedCallback - failAction is null"));
}

TEST_F(AdManagerTest, CustomEventsSendTheirMapAsCompactJson) {
    VXADSDK& sdk = VXADSDK::Instance(engine());
    sdk.ReportCustomEvent("ScenesID", std::map<std::string, std::string>{{"scene", "museum"}, {"slot", "2"}});
    sdk.ReportCustomEvent("RewardedVideoEntryAdScenario", std::nullopt);
    // Going to the SDK without Init() keeps "initialize" out of the record, so the two events are
    // calls 0 and 1. The map is sorted by key, which fixes the order of the JSON text, and no map
    // still sends a second argument, an empty string.
    ASSERT_EQ(plugin().count("reportCustomEvent"), 2);
    const auto& calls = plugin().calls();
    ASSERT_EQ(calls[0].args.size(), 2u);
    EXPECT_EQ(eng::plugin_string(calls[0].args[0]), "ScenesID");
    EXPECT_EQ(eng::plugin_string(calls[0].args[1]), R"({"scene":"museum","slot":"2"})");
    EXPECT_EQ(eng::plugin_string(calls[1].args[0]), "RewardedVideoEntryAdScenario");
    EXPECT_EQ(eng::plugin_string(calls[1].args[1], "absent"), "");
}

TEST_F(AdManagerTest, AdIdsAreFoundIgnoringCaseAndABrokenFileChangesNothing) {
    use_assets({{"VXAdConfigData.json", kAllPlugin}});
    std::filesystem::create_directories(m_assets / "AndroidConfig");
    write(m_assets / "AndroidConfig/VXADLocalData.json", R"({"VXAD.AppID":"id-1","vxad.appid":"id-2","td.channel":"c"})");
    const veltrix::ScriptableVXADConfig* config = VeltrixAdMgr::GetConfig(engine());
    ASSERT_NE(config, nullptr);
    // Both spellings are kept as separate keys, as the size of 3 below shows, so ignoring case is
    // the work of the lookup and not of the load.
    EXPECT_EQ(config->GetAdConfigureID("vxad.APPID"), "id-1") << "the first key that matches";
    EXPECT_EQ(config->GetAdConfigureID("TD.CHANNEL"), "c");
    EXPECT_EQ(config->GetAdConfigureID("vxad.video"), std::nullopt);

    veltrix::ScriptableVXADConfig copy = *config;
    // Three ways to be broken: text cut short, an array in place of an object, and a number where
    // a string belongs. The last parses well, yet its key must not join the three already held.
    for (const char* broken : {R"({"vxad.video":)", R"(["vxad.video"])", R"({"vxad.video":7})"}) {
        SCOPED_TRACE(broken);
        write(m_assets / "AndroidConfig/VXADLocalData.json", broken);
        eng::Log::get().start_capture();
        copy.LoadConfigureJson(engine());
        EXPECT_EQ(copy.AdConfigureIDs.size(), 3u) << "the map stays as it was";
        EXPECT_TRUE(logged_error());
    }
}

TEST_F(AdManagerTest, ThePluginsPauseStopsTheClockAndLiveRestartsIt) {
    mgr().Init();
    ASSERT_EQ(engine().time_scale(), 1);
    // Addressed to the manager's object by name, so Init() has to have created it and that name
    // must not change.
    engine().bridge().send_message("VeltrixAdMgr", "SEND_GAME_PAUSE", "");
    h->step();
    EXPECT_EQ(engine().time_scale(), 0);
    EXPECT_TRUE(veltrix::VeltrixSystem::IsGamePause());
    engine().bridge().send_message("VeltrixAdMgr", "SEND_GAME_LIVE", "");
    h->step();
    EXPECT_EQ(engine().time_scale(), 1);
    EXPECT_FALSE(veltrix::VeltrixSystem::IsGamePause());
}

}  // namespace
}  // namespace pubtest
