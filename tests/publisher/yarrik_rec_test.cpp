#include "publisher/yarrik_rec.hpp"

#include "frame/save_data.hpp"
#include "frame/scenes.hpp"
#include "publisher/veltrix_app_rate.hpp"
#include "web_fixture.hpp"

namespace pubtest {
namespace {

using veltrix::AntiAddictionSeam;
using veltrix::XPlayerPrefs;
using veltrix::YarrikRec;

// The kit as a script: what the start-up asked of it, and how the login ends.
struct FakeKit : AntiAddictionSeam {
    // Kept apart from the kit because the kit is moved into YarrikRec; through the shared pointer
    // the test can still read what was asked.
    struct Log {
        std::vector<std::string> calls;
        // Kept so that a test can later play the kit's part and call back into the game, as for a
        // quit.
        Callback callback;
    };
    std::shared_ptr<Log> log = std::make_shared<Log>();
    bool login_ok = true;
    void init(eng::Engine&, const std::string& bundleId, Callback callback) override {
        log->calls.push_back("init " + bundleId);
        log->callback = std::move(callback);
    }
    // Answers inside the call, so the outcome is known before login returns.
    void login(eng::Engine&, std::function<void()> onResponse, std::function<void(const std::string&)> onFail) override {
        log->calls.push_back("login");
        if (login_ok)
            onResponse();
        else
            onFail("无法连接至账户服务器");
    }
    void DeleteData(eng::Engine&) override { log->calls.push_back("DeleteData"); }
};

class YarrikRecTest : public WebTest {
protected:
    // The first scene's start-up with a kit of our own; returns what the kit heard.
    std::shared_ptr<FakeKit::Log> boot(bool login_ok = true) {
        auto kit = std::make_unique<FakeKit>();
        kit->login_ok = login_ok;
        // The log is shared out before the move below, after which kit is empty.
        auto log = kit->log;
        rec = world().create("YarrikRec")->add<YarrikRec>();
        rec->UseKit(std::move(kit));
        return log;
    }
    // Past the kit's 6 s and the rating routine's 2 s.
    void run_launch() { h->run_seconds(8.5); }
    // Resetting drops the model in memory together with anything unsaved, so the number is what
    // the file holds. -1 stands for a key that was never written.
    int stored() {
        // Read back from the file, as the next launch would.
        XPlayerPrefs::reset();
        return XPlayerPrefs::GetInt(engine(), YarrikRec::kLaunchKey, -1);
    }
    // Looks for the holder, which stays after the panel has closed itself. It therefore tells that
    // a panel was opened, not that one is still up.
    bool panel_opened() { return world().find("VXWebviewInformation") != nullptr; }
    YarrikRec* rec = nullptr;
};

TEST_F(YarrikRecTest, EachCountedLaunchBringsItsPromptOrPanel) {
    struct Case {
        int before, after;
        bool panel, rating;
    };
    // The stored count stops at 100: a launch that finds 100 stores 100 again, while AppStartTimes
    // gives 101.
    const Case cases[] = {
        {0, 1, false, false}, {1, 2, false, false}, {2, 3, true, false}, {4, 5, true, false},
        {5, 6, false, true},  {6, 7, false, true},  {7, 8, true, false}, {99, 100, true, false},
        {100, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        start();
        XPlayerPrefs::SetInt(engine(), YarrikRec::kLaunchKey, c.before);
        XPlayerPrefs::Save(engine());
        // Forgets the model after saving, so that the start-up has to read the count from the
        // file.
        XPlayerPrefs::reset();
        eng::Log::get().start_capture();
        boot();
        // The kit's 6 s and the 2 s after it end at about 8 s. Nothing may have happened at 7.9 s,
        // and everything must have by 8.5 s.
        h->run_seconds(7.9);
        EXPECT_FALSE(panel_opened()) << "two seconds after the login";
        EXPECT_FALSE(logged("app start times"));
        h->run_seconds(0.6);
        EXPECT_EQ(panel_opened(), c.panel);
        EXPECT_EQ(logged("Show RateApp"), c.rating);
        EXPECT_TRUE(logged("app start times" + std::to_string(c.after)));
        EXPECT_EQ(YarrikRec::AppStartTimes(), c.before + 1);
        EXPECT_EQ(stored(), c.after) << "saved at once";
    }
}

TEST_F(YarrikRecTest, ALaunchThatCannotCountLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        const char* game_conf;  // null: the packed one (ShowFcm on)
        bool offline, login_ok;
        std::vector<std::string> kit_calls;
        const char* log;
    };
    // In the offline case the kit is asked and the login succeeds, yet the launch still does not
    // count. With the kit off or no GameConf, the kit hears nothing at all.
    const Case cases[] = {
        {"offline", nullptr, true, true, {"init com.example.museum", "login"}, nullptr},
        {"the kit is off", R"({"ShowFcm":false})", false, true, {}, nullptr},
        {"no GameConf", "", false, true, {}, nullptr},
        {"login failed", nullptr, false, false, {"init com.example.museum", "login"}, "登陆失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null entry has to put the packed assets back, because the case before it may have
        // replaced them. The comma there keeps the start inside the last branch.
        if (c.game_conf && *c.game_conf)
            use_assets({{"GameConf.json", c.game_conf}});
        else if (c.game_conf)
            use_assets({});
        else
            m_assets = MUSEUM_ASSETS_DIR, start();
        // Set in memory only, so the check at the end reads the running store and not the file.
        XPlayerPrefs::SetInt(engine(), YarrikRec::kLaunchKey, 2);
        if (c.offline) engine().http().set_reachability(eng::Reachability::NotReachable);
        eng::Log::get().start_capture();
        auto kit = boot(c.login_ok);
        run_launch();
        EXPECT_EQ(kit->calls, c.kit_calls);
        EXPECT_FALSE(panel_opened());
        EXPECT_FALSE(logged("app start times"));
        EXPECT_EQ(XPlayerPrefs::GetInt(engine(), YarrikRec::kLaunchKey, -1), 2);
        if (c.log) EXPECT_TRUE(logged(c.log));
    }
}

TEST_F(YarrikRecTest, ThePanelSwitchOffStillCountsTheLaunch) {
    use_assets({{"GameConf.json", R"({"ShowFcm":true,"ShowYarrikAd":false})"}});
    XPlayerPrefs::SetInt(engine(), YarrikRec::kLaunchKey, 2);
    boot();
    run_launch();
    EXPECT_FALSE(panel_opened());
    // Only the panel's request carries v=2. Other fetches may stand in the log, so the log as a
    // whole is not expected to be empty.
    EXPECT_TRUE(web().log().end() == std::find_if(web().log().begin(), web().log().end(), [](const std::string& l) {
                    return l.find("v=2") != std::string::npos;
                })) << "no panel request";
    EXPECT_EQ(stored(), 3);
}

TEST_F(YarrikRecTest, TheStartUpBootsInOrderAndOnlyOnce) {
    // A run before this one removed the ads and left the store on disk.
    XPlayerPrefs::SetInt(engine(), veltrix::GameAdManager::kAdRemoveKey, 1);
    XPlayerPrefs::Save(engine());
    restart();
    engine().bridge().clear_log();
    boot();
    auto* second = world().create("YarrikRec2")->add<YarrikRec>();
    h->step();
    EXPECT_EQ(world().find("YarrikRec2"), nullptr) << "a second start-up removes itself";
    EXPECT_EQ(YarrikRec::Instance(engine()), rec);
    (void)second;
    EXPECT_TRUE(rec->object().persistent());

    auto& ads = veltrix::PersistentSingleton<veltrix::GameAdManager>::Instance(engine());
    EXPECT_TRUE(ads.isAdRemoved) << "the store was loaded before the ad facade read it";
    EXPECT_EQ(world().find("VeltrixAdMgr"), nullptr);
    EXPECT_FALSE(veltrix::VeltrixAppRate::IsPCEditor());
    const auto& calls = engine().bridge().call_log();
    const auto session = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("com.analytics.vendor.AnalyticsSDK.startSession", 0) == 0;
    });
    ASSERT_NE(session, calls.end()) << "the trackers started";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), *session), 1) << "booted once";
    auto& app = veltrix::PersistentSingleton<veltrix::VXAppState>::Instance(engine());
    ASSERT_EQ(app.OnGameIsFocusedEvents.size(), 1u);
    EXPECT_EQ(app.OnGameIsFocusedEvents[0].first, "YarrikRec->OnGameRefocused");

    // The rating prompt's start-up ran: in the editor it knows it is one.
    m_config.set("device.platform", "editor");
    restart();
    boot();
    h->step();
    EXPECT_TRUE(veltrix::VeltrixAppRate::IsPCEditor());
}

TEST_F(YarrikRecTest, TheSecondReturnToTheGameIsLoggedOnce) {
    boot();
    h->step();
    for (int i = 0; i < 3; ++i) {
        engine().set_background(true);
        engine().set_background(false);
        h->step();
        EXPECT_EQ(rec->count, i + 1);
        // The flag turns true on the second return and stays so. The third return still raises
        // count but adds no line to the log.
        EXPECT_EQ(rec->isShownAd, i >= 1);
    }
    int lines = 0;
    for (const eng::LogEntry& e : eng::Log::get().captured()) lines += e.text == "OnGameRefocused";
    EXPECT_EQ(lines, 1);
}

TEST_F(YarrikRecTest, TheKitsQuitKeepsTheGameAndThePreferencesFirst) {
    // The game's own objects come first, so that there is a save record for the quit to write.
    frame::register_frame(engine());
    frame::build_root_objects(engine());
    h->step();
    auto kit = boot();
    run_launch();
    ASSERT_TRUE(kit->callback);

    frame::SaveData::Instance().My_Coin = 4321;
    XPlayerPrefs::SetInt(engine(), "coins_seen", 4321);
    std::string record_at_quit, prefs_at_quit;
    // Takes the place of the platform's quit and reads both stores at that very moment. Reading
    // them after the call would not show whether they were written before the quit or after it.
    device::core_utils(engine())->static_method("execApplicationQuit", [&](const eng::PluginArgs&) {
        record_at_quit = read(frame::SaveData::GetSaveFilePath());
        // Forces the value to be loaded from the file; the model in memory would give 4321 even if
        // nothing had been saved.
        XPlayerPrefs::reset();
        prefs_at_quit = std::to_string(XPlayerPrefs::GetInt(engine(), "coins_seen", 0));
        return eng::PluginValue{};
    });
    kit->callback->onQuitGameProcess();
    EXPECT_NE(record_at_quit.find("4321"), std::string::npos) << "the record was written before the quit";
    EXPECT_EQ(prefs_at_quit, "4321");
}

TEST_F(YarrikRecTest, TheKitItselfLetsAPlayerAbroadThroughAndTheLaunchCounts) {
    // The region has to be in the config before start(), which brings up the engine for this test.
    m_config.set("device.region", "US");
    start();
    XPlayerPrefs::SetInt(engine(), YarrikRec::kLaunchKey, 2);
    // UseKit is not called here, so the start-up works with its own kit.
    rec = world().create("YarrikRec")->add<YarrikRec>();
    run_launch();
    EXPECT_TRUE(vxaddiction::AntiAddictionKit::isinitialized(engine()));
    EXPECT_TRUE(panel_opened());
    EXPECT_EQ(stored(), 3);
}

TEST_F(YarrikRecTest, RealNamesAreForgottenThroughTheKit) {
    auto kit = boot();
    rec->DeleteAllRealName();
    // No frame has run since boot(), so init and login have not been asked yet and the one call
    // stands alone.
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"DeleteData"}));
}

}  // namespace
}  // namespace pubtest
