/*
 * Plays the game's side of the ad facade: starts it, asks for videos, interstitials and banners,
 * and judges it by callback counts, plugin calls, analytics events and stored preferences. Web
 * answers and preferences are put in place before Init(), which reads the removed flag and fetches
 * the remote settings. Plugin and web answers arrive on later frames, so settle() stands between
 * an action and the check of its result, while checks placed before it prove what happens at once.
 */
#include "publisher/game_ad_manager.hpp"

#include "publisher/veltrix_ad_mgr.hpp"
#include "publisher/veltrix_ad_pc_stub.hpp"
#include "web_fixture.hpp"

namespace pubtest {
namespace {

using veltrix::GameAdManager;
using veltrix::PersistentSingleton;
using veltrix::VeltrixAdMgr;
using veltrix::XPlayerPrefs;
using Outcome = device::AdPlugin::Outcome;

// The request for this address goes out from Init(), so a test must set its answer first.
constexpr const char* kAdInfo = "https://web.publisher.example/ads/?p=android";

struct Counts {
    int success = 0, fail = 0;
};

// A network that never has a video, and counts how often it is asked for one.
class NoVideo : public veltrix::VeltrixAdPCStub {
public:
    bool IsVideoAdAvaliable() override { return false; }
    void RequestReward() override { ++requests; }
    int requests = 0;
};

class GameAdManagerTest : public WebTest {
protected:
    // The callbacks keep a reference to c, which therefore has to live until the frames in which
    // they run are over.
    void show_video(Counts& c) {
        ads().ShowVideo([&c] { ++c.success; }, [&c] { ++c.fail; });
    }
    // The size is tested before the second argument is read, since other events may carry fewer.
    // Each comparison adds 0 or 1.
    int video_events() {
        int n = 0;
        for (const auto& call : device::analytics(engine())->calls_of("onEvent"))
            n += call.args.size() > 1 && call.args[1] == "video";
        return n;
    }
    // A clock of our own for the unscaled time since launch.
    double now = 0;
    // The clock reads the member each time it is asked, so assigning to it moves time without
    // running a frame.
    void use_clock() {
        ads().set_clock([this] { return now; });
    }
};

TEST_F(GameAdManagerTest, ARewardedVideoGrantsOnceOnALaterFrameAndIsCounted) {
    ads().Init();
    Counts c;
    show_video(c);
    EXPECT_EQ(c.success, 0) << "the plugin answers later";
    settle();
    EXPECT_EQ(c.success, 1);
    EXPECT_EQ(c.fail, 0);
    EXPECT_EQ(video_events(), 1);
    // The whole record in order: Init() starts the plugin and sets the banner layout, without
    // showing a banner, before the show goes out.
    const std::vector<std::string> want{"initialize", "setBannerLayoutGravity", "showVideoAd"};
    EXPECT_EQ(plugin().methods(), want);
    EXPECT_EQ(engine().time_scale(), 1) << "the game runs again after the ad";
}

TEST_F(GameAdManagerTest, EachScriptedOutcomeEndsTheShowAsThePlayerWouldExpect) {
    struct Case {
        const char* name;
        Outcome outcome;
        int success, fail;
    };
    // In the silent row neither callback runs and nothing is counted, yet the time scale must
    // still be 1: an ad that never answers may not leave the game frozen.
    const Case cases[] = {
        {"watched and closed", Outcome::Close, 1, 0},
        {"failed to show", Outcome::Fail, 0, 1},
        {"no answer at all", Outcome::Silent, 0, 0},
        {"the close comes twice", Outcome::DoubleClose, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        ads().Init();
        plugin().script(c.outcome);
        Counts n;
        show_video(n);
        settle();
        EXPECT_EQ(n.success, c.success);
        EXPECT_EQ(n.fail, c.fail);
        // The event goes with the grant, so a failed or unanswered video is not counted and a
        // double close counts once.
        EXPECT_EQ(video_events(), c.success);
        EXPECT_EQ(engine().time_scale(), 1);
    }
}

TEST_F(GameAdManagerTest, TheInterstitialClockCountsUnscaledTimeSinceLaunch) {
    ads().Init();
    use_clock();
    struct Step {
        double at;
        bool granted;
    };
    // With the default of 180 seconds, 180 is refused and 180.01 granted, which starts the next
    // wait. At 300 only 119.99 have passed; at 360.02 it is 180.01. The refusal at 300 must not
    // restart the wait, or 360.02 would be just 60.02 after it.
    for (const Step& s : {Step{0, false}, Step{180, false}, Step{180.01, true}, Step{300, false}, Step{360.02, true},
                          Step{360.5, false}}) {
        SCOPED_TRACE(s.at);
        now = s.at;
        EXPECT_EQ(ads().CheckInterstitialTime(), s.granted);
    }
}

TEST_F(GameAdManagerTest, ARemoteIntervalOfSixtyShortensTheWait) {
    answer(kAdInfo, 200, R"({"Items":[],"cfg_show_rate":"3","inst_interval":"60","fcm":false})");
    ads().Init();
    settle();
    EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "inst_interval", 0), 60);
    EXPECT_EQ(GameAdManager::InstCounter(), 3);
    EXPECT_FALSE(ads().fcm);
    EXPECT_TRUE(logged("[FetchAdConfig] fetch adc info, inst count :3, inst interval :60, bundleID:com.example.museum, "
                       "channelID:yarrik8"));
    use_clock();
    // The first grant, at 400, sets the mark: 460 is exactly 60 later and refused, 461 is 61 later
    // and granted. Under the default of 180 it would still be refused.
    now = 400;
    ASSERT_TRUE(ads().CheckInterstitialTime());
    now = 460;
    EXPECT_FALSE(ads().CheckInterstitialTime()) << "exactly the interval is not enough";
    now = 461;
    EXPECT_TRUE(ads().CheckInterstitialTime());
}

TEST_F(GameAdManagerTest, OnlyAPositiveWholeRemoteIntervalIsStored) {
    struct Case {
        const char* text;
        int stored;
    };
    // Here 180 means that nothing was stored, because it is the default handed to GetInt() below.
    // "3.5" must be refused as a whole, not cut to 3.
    const Case cases[] = {{"300", 300}, {"0", 180}, {"", 180}, {"abc", 180}, {"-5", 180}, {"3.5", 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Without a fresh start the 300 stored by the first row would show up in the rows that
        // store nothing.
        start();
        answer(kAdInfo, 200, std::string(R"({"inst_interval":")") + c.text + "\"}");
        ads().Init();
        settle();
        EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "inst_interval", 180), c.stored);
        EXPECT_FALSE(logged("[FetchAdConfig] fetch adc info")) << "the rate stays at 0";
    }
}

TEST_F(GameAdManagerTest, AFailedFetchKeepsTheStoredIntervalAndSaysWhy) {
    // 240 is neither the usual 180 nor the 0 given as default below, so finding it again proves
    // the failed fetch left it alone.
    XPlayerPrefs::SetInt(engine(), "inst_interval", 240);
    answer(kAdInfo, 500, "{}");
    ads().Init();
    settle();
    EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "inst_interval", 0), 240);
    EXPECT_TRUE(logged("[FetchAdConfig] ERROR Server answered with status 500"));
}

TEST_F(GameAdManagerTest, RemovedAdsGrantAtOnceAndShowNothing) {
    XPlayerPrefs::SetInt(engine(), "vx_ad_remove", 1);
    ads().Init();
    EXPECT_FALSE(ads().isInit);
    EXPECT_TRUE(ads().isAdRemoved);
    EXPECT_EQ(world().find("VeltrixAdMgr"), nullptr) << "the ad manager never starts";

    ads().ShowInterstitial();
    EXPECT_TRUE(logged("GameAdManager is not init, return"));
    Counts c;
    // The video path looks at the removed flag before it asks whether the manager is initialised:
    // it grants here although isInit is false, while the interstitial above was turned away.
    show_video(c);
    EXPECT_EQ(c.success, 1) << "at once, without an ad";
    EXPECT_EQ(c.fail, 0);
    EXPECT_TRUE(logged("video ad is removed, pass"));
    EXPECT_EQ(engine().device().orientation(), eng::ScreenOrientation::Portrait);
    ads().ShowBanner();
    // Gives a queued plugin call or web request the frames to show itself before both records are
    // expected to be empty.
    settle();
    EXPECT_TRUE(plugin().calls().empty());
    EXPECT_TRUE(web().log().empty()) << "no remote ad settings either";
}

TEST_F(GameAdManagerTest, NoVideoShowsTheAlertAsksAgainAndFailsOnce) {
    ads().Init();
    auto& mgr = PersistentSingleton<VeltrixAdMgr>::Instance(engine());
    auto* network = mgr.object().add<NoVideo>();
    // Done after Init(), which makes its own choice of template. The component sits on the
    // manager's object, so it lives as long as its user.
    mgr.OverrideTemplate(VeltrixAdMgr::Kind::Reward, network);
    EXPECT_FALSE(ads().IsVideoAdAvaliable());
    Counts c;
    show_video(c);
    EXPECT_EQ(c.fail, 1) << "at once";
    // More frames, so that a second failure or a late grant from the repeated request would be
    // seen.
    settle();
    EXPECT_EQ(c.fail, 1);
    EXPECT_EQ(c.success, 0);
    EXPECT_EQ(network->requests, 1);
    const auto& alerts = device::core_utils(engine())->alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "网络错误");
    EXPECT_EQ(alerts[0].desc, "暂时无法显示广告，请稍后重试");
}

TEST_F(GameAdManagerTest, SettingAdsRemovedIsSavedAtOnce) {
    ads().Init();
    const fs::path file = data_dir() / "xplayerprefs.sav";
    // Init() may have written the file already; with it removed, its return can only come from the
    // call below.
    fs::remove(file);
    ads().SetAdRemove(true);
    EXPECT_TRUE(fs::exists(file)) << "saved before the call returns";
    EXPECT_TRUE(ads().IsAdRemoved());
    restart();
    EXPECT_TRUE(ads().IsAdRemoved()) << "the store reached its file";
    ads().SetAdRemove(false);
    EXPECT_FALSE(ads().IsAdRemoved());
}

TEST_F(GameAdManagerTest, AnInterstitialIsShownAndCountedWithoutTheCallerWaiting) {
    ads().Init();
    // It goes out right after launch, so the show itself does not apply the 180 second wait; that
    // is left to CheckInterstitialTime(). It takes no callbacks, and the event is still counted
    // once the plugin has answered.
    ads().ShowInterstitial();
    EXPECT_TRUE(logged("Show Interstitial ad"));
    EXPECT_EQ(plugin().count("showInterstitialAd"), 1);
    settle();
    int inst = 0;
    for (const auto& call : device::analytics(engine())->calls_of("onEvent")) inst += call.args[1] == "inst";
    EXPECT_EQ(inst, 1);
}

TEST_F(GameAdManagerTest, BannersComeBackAfterTheirHiddenTime) {
    ads().Init();
    ads().ShowBanner();
    EXPECT_TRUE(plugin().banner_shown());
    ads().HideBannerForSeconds(2);
    EXPECT_TRUE(plugin().banner_shown()) << "hidden from the next frame on";
    h->step();
    EXPECT_FALSE(plugin().banner_shown());
    // Two seconds asked plus one make three. After 2.5 the banner is still away; 0.7 more gives
    // 3.2 and it is back.
    h->run_seconds(2.5);
    EXPECT_FALSE(plugin().banner_shown()) << "one more second after the time asked";
    h->run_seconds(0.7);
    EXPECT_TRUE(plugin().banner_shown());
    ads().RemoveBanner();
    EXPECT_FALSE(plugin().banner_shown());
}

TEST_F(GameAdManagerTest, RequestsBeforeInitAreRefused) {
    // Reaching the manager creates it but does not initialise it, so it is the guard in
    // RequestAds() that keeps the web log empty.
    ads().RequestAds();
    EXPECT_TRUE(logged("GameAdManager is not init, return"));
    EXPECT_TRUE(web().log().empty());
}

}  // namespace
}  // namespace pubtest
