/*
 * Puts the ad plugins behind one object that checks the ad-removal switch and the interstitial
 * interval. Init reads the switch and, with ads on, starts the ad manager and calls RequestAds,
 * which fetches the remote settings and asks for a banner, an interstitial and a reward video. The
 * fetched interval goes through the preference store, where CheckInterstitialTime reads it on its
 * next call. Shown interstitials and videos are reported to the tracker from the plugins'
 * callbacks. The store and site links of GameConsts are built at the end.
 */
#include "publisher/game_ad_manager.hpp"

#include <utility>

#include "engine/core/state_home.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "publisher/veltrix_ad_mgr.hpp"
#include "publisher/veltrix_tracker_mgr.hpp"
#include "publisher/vx_core_utils.hpp"
#include "publisher/x_player_prefs.hpp"
#include "publisher/yarrik_ad_adc.hpp"

namespace veltrix {

namespace {
// A new engine starts from the interstitial counter the facade is born with.
void forget_counter() { GameAdManager::mDefaultInstCounter = 5; }
// The counter is static and so outlives an engine; this entry registers the function that puts it
// back to 5.
const eng::StateHome::Entry kForgetCounter{&forget_counter};

VeltrixAdMgr& ad_mgr(eng::Engine& engine) { return PersistentSingleton<VeltrixAdMgr>::Instance(engine); }

void report_ad(eng::Engine& engine, ADAnalyticsType type) {
    PersistentSingleton<VeltrixTrackerMgr>::Instance(engine).GetPlugin().OnRecordAdEvent(type, true);
}
}  // namespace

// A clock given through set_clock takes the place of engine time, so the interval can be tested
// without waiting.
double GameAdManager::unscaled_time() const { return m_clock ? m_clock() : engine().time().unscaled_time; }

void GameAdManager::Init() {
    isAdRemoved = XPlayerPrefs::GetInt(engine(), kAdRemoveKey, 0) == 1;
    // With ads removed isInit stays false, so RequestAds and ShowInterstitial turn back at their
    // first check.
    if (isAdRemoved) return;
    eng::log_info("GameAdManager init");
    // Must be set before RequestAds below, which refuses to run without it.
    isInit = true;
    ad_mgr(engine()).Init();
    RequestAds();
}

void GameAdManager::RequestAds() {
    if (!isInit) {
        eng::log_error("GameAdManager is not init, return");
        return;
    }
    if (isAdRemoved) return;
    // The banner, interstitial and reward requests below do not depend on the fetched settings;
    // those are applied in the callback.
    FetchAdConfig();
    eng::log_info("GameAdManager RequestAds");
    VeltrixAdMgr& mgr = ad_mgr(engine());
    mgr.GetBannerPlugin().SetBannerLayout(VeltrixAdBannerGravity::BOTTOM, 320, 50);
    mgr.GetBannerPlugin().RequestBanner();
    mgr.GetInstPlugin().RequestInterstitial();
    mgr.GetRewardPlugin().RequestReward();
}

// A true result uses up the interval, so call this only when an interstitial will follow. With the
// default of 180 and mTimeLock at 0, a call at 180 s gives false and one at 181 s gives true; the
// next true then needs a time above 361 s.
bool GameAdManager::CheckInterstitialTime() {
    // Read afresh on each call, so a remotely changed interval applies without a restart.
    const int interval = XPlayerPrefs::GetInt(engine(), kInstIntervalKey, kDefaultInstInterval);
    const float now = static_cast<float>(unscaled_time());
    if (now - mTimeLock > static_cast<float>(interval)) {
        mTimeLock = now;
        return true;
    }
    return false;
}

void GameAdManager::ShowInterstitial() {
    if (!isInit) {
        eng::log_info("GameAdManager is not init, return");
        return;
    }
    if (isAdRemoved) return;
    eng::log_info("Show Interstitial ad");
    eng::Engine& e = engine();
    // The callback captures the engine and not this, as reporting needs nothing else.
    ad_mgr(e).GetInstPlugin().ShowInterstitial([&e] { report_ad(e, ADAnalyticsType::INST); }, [] {});
}

// Takes one of three ways: ads removed runs the success action at once, an available video hands
// both actions to the plugin, and a missing video runs the failure action at once.
void GameAdManager::ShowVideo(Action tempSuccessAction, Action failAction) {
    eng::Engine& e = engine();
    if (isAdRemoved) {
        eng::log_info("video ad is removed, pass");
        if (tempSuccessAction) tempSuccessAction();
        e.device().set_orientation(eng::ScreenOrientation::Portrait);
        return;
    }
    eng::log_info("Show video ad");
    VeltrixAdTemplate& reward = ad_mgr(e).GetRewardPlugin();
    if (reward.IsVideoAdAvaliable()) {
        reward.ShowRewardAd(
            [&e, success = std::move(tempSuccessAction)] {
                // Reported before the game's own action, so the event is recorded even if that
                // action throws.
                report_ad(e, ADAnalyticsType::VIDEO);
                if (success) success();
            },
            std::move(failAction));
        return;
    }
    VXCoreUtils::ShowAlertDialog(e, "网络错误", "暂时无法显示广告，请稍后重试");
    // Asks for a new video so that a later attempt may find one.
    reward.RequestReward();
    if (failAction) failAction();
}

bool GameAdManager::IsVideoAdAvaliable() { return ad_mgr(engine()).GetRewardPlugin().IsVideoAdAvaliable(); }

void GameAdManager::FetchAdConfig() {
    eng::Engine& e = engine();
    const std::string bundle = GameConsts::BUNDLE_ID(e);
    const std::string channel = PersistentSingleton<VeltrixTrackerMgr>::Instance(e).GetChannelID();
    webview::YarrikAdAdc::FetchYarrikAdcInfo(
        e, bundle, channel,
        [self = eng::Ref<GameAdManager>(this), bundle, channel](const webview::WebAdInfo& info) {
            GameAdManager* ads = self.get();
            if (!ads) return;
            // Text that is no number becomes 0, and values of 0 or less leave the current setting
            // alone. An inst_interval of "90" is stored, while "" or "abc" keeps the old interval.
            const int rate = eng::parse_int(info.cfg_show_rate).value_or(0);
            const int interval = eng::parse_int(info.inst_interval).value_or(0);
            ads->fcm = info.fcm;
            if (rate > 0) {
                eng::log_info("[FetchAdConfig] fetch adc info, inst count :" + std::to_string(rate) +
                              ", inst interval :" + std::to_string(interval) + ", bundleID:" + bundle +
                              ", channelID:" + channel);
                mDefaultInstCounter = rate;
            }
            if (interval > 0) XPlayerPrefs::SetInt(ads->engine(), kInstIntervalKey, interval);
        },
        [](const std::string& error) { eng::log_error("[FetchAdConfig] ERROR " + error); });
}

void GameAdManager::ShowBanner() {
    if (isAdRemoved) return;
    eng::log_info("[GameAdManager]Show Banner ad");
    ad_mgr(engine()).GetBannerPlugin().ShowBanner();
}

// Unlike ShowBanner this does not look at isAdRemoved, so a banner already on screen can still be
// taken down once ads are removed.
void GameAdManager::RemoveBanner() {
    eng::log_info("[GameAdManager]Remove Banner ad");
    ad_mgr(engine()).GetBannerPlugin().HideBanner();
}

void GameAdManager::HideBannerForSeconds(int seconds) {
    if (isAdRemoved) return;
    eng::log_info("Hide Banner ad");
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. Captures would live in the temporary lambda and be gone when the routine resumes.
    start_routine([](GameAdManager* self, int wait) -> eng::Routine {
        co_await eng::next_frame();
        ad_mgr(self->engine()).GetBannerPlugin().HideBanner();
        co_await eng::wait_seconds(static_cast<float>(wait));
        // One second is added to the requested time: a call with 5 hides the banner on the next
        // frame and shows it about 6 s after that.
        co_await eng::wait_seconds(1);
        ad_mgr(self->engine()).GetBannerPlugin().ShowBanner();
    }(this, seconds));
}

void GameAdManager::ReportCustomEvent(const std::string& eventId, const AdEventMap& valueMap) {
    ad_mgr(engine()).GetRewardPlugin().ReportCustomEvent(eventId, valueMap);
}

// Reads the store again and refreshes the cached flag that the other methods test.
bool GameAdManager::IsAdRemoved() {
    isAdRemoved = XPlayerPrefs::GetInt(engine(), kAdRemoveKey, 0) == 1;
    return isAdRemoved;
}

void GameAdManager::SetAdRemove(bool removed) {
    XPlayerPrefs::SetInt(engine(), kAdRemoveKey, removed ? 1 : 0);
    // Written out at once, so the choice is not lost if the application ends soon after.
    XPlayerPrefs::Save(engine());
    isAdRemoved = removed;
}

std::string GameConsts::BUNDLE_ID(eng::Engine& engine) { return engine.device().bundle_id(); }

std::string GameConsts::GAME_INFO_URL(eng::Engine& engine) {
    switch (engine.device().platform()) {
        case eng::Platform::Android: return "market://details?id=" + BUNDLE_ID(engine);
        case eng::Platform::IPhone:
            return "https://" + engine.config().get("store.ios_host", "apps.store.example") + "/app/id" +
                   engine.config().get("store.ios_id", "1000000000");
        default: return engine.config().get("publisher.site_url", "https://www.publisher.example/");
    }
}

std::string GameConsts::GAME_REVIEW_URL(eng::Engine& engine) {
    // Only the iPhone link gets the review suffix; other platforms reuse the info page.
    if (engine.device().platform() == eng::Platform::IPhone)
        return GAME_INFO_URL(engine) + "?action=write-review";
    return GAME_INFO_URL(engine);
}

}  // namespace veltrix
