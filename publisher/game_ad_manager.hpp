#pragma once
// The game's only way to ads. Screens reach it as
// PersistentSingleton<GameAdManager>::Instance(engine):
//
//   auto& ads = veltrix::PersistentSingleton<veltrix::GameAdManager>::Instance(engine());
//   if (ads.CheckInterstitialTime()) ads.ShowInterstitial();
//   if (ads.IsVideoAdAvaliable())
//       ads.ShowVideo([this] { start_rush(); }, [this] { rush_refused(); });
//
// ShowVideo runs exactly one of its two actions per show, on a later frame
// (at once when ads are removed or no video is there); the game never waits
// for an ad. Two values live in the preference store: "vx_ad_remove" (1 =
// every ad removed) and "inst_interval" (seconds between interstitials, 180
// unless the publisher's remote ad settings say otherwise).
#include <functional>
#include <optional>
#include <string>

#include "publisher/persistent_singleton.hpp"
#include "publisher/veltrix_ad_template.hpp"

namespace veltrix {

class GameAdManager : public PersistentSingleton<GameAdManager> {
public:
    static constexpr const char* EVENT_KEY_ScenesID = "ScenesID";
    static constexpr const char* EVENT_ID_RewardedVideoEntryAdScenario = "RewardedVideoEntryAdScenario";
    static constexpr const char* EVENT_ID_InterstitialEntryAdScenario = "InterstitialEntryAdScenario";
    static constexpr const char* kAdRemoveKey = "vx_ad_remove";
    static constexpr const char* kInstIntervalKey = "inst_interval";
    static constexpr int kDefaultInstInterval = 180;

    // Once at launch, after the preference store: reads the ad-removal switch
    // and, with ads on, starts the ad manager and asks for ads.
    void Init();
    void RequestAds();
    // True once more than the interval has passed (unscaled time) since the
    // last true; a true starts the next interval at once.
    bool CheckInterstitialTime();
    // The caller goes on at once; a missing ad is skipped silently.
    void ShowInterstitial();
    // Both actions are needed. Ads removed: success at once. No video: an
    // alert, a new request and the failure at once.
    void ShowVideo(Action tempSuccessAction, Action failAction);
    bool IsVideoAdAvaliable();
    // The publisher's remote ad settings: may change the interstitial interval.
    void FetchAdConfig();
    void ShowBanner();
    void RemoveBanner();
    void HideBannerForSeconds(int seconds);
    void ReportCustomEvent(const std::string& eventId, const AdEventMap& valueMap);
    bool IsAdRemoved();
    // Saves the preference store at once.
    void SetAdRemove(bool removed);
    static int InstCounter() { return mDefaultInstCounter; }

    // Seconds of unscaled time since the application started (tests replace it).
    void set_clock(std::function<double()> clock) { m_clock = std::move(clock); }

    bool isInit = false;
    bool isAdRemoved = false;
    float mTimeLock = 0;
    bool fcm = true;
    inline static int mDefaultInstCounter = 5;

private:
    double unscaled_time() const;
    std::function<double()> m_clock;
};

class GameConsts {
public:
    // The application's bundle identifier, from the device.
    static std::string BUNDLE_ID(eng::Engine& engine);
    // The store page (Android: "market://details?id=" + bundle id; iPhone:
    // the store's app and review pages of "store.ios_id"; elsewhere the
    // publisher's site "publisher.site_url").
    static std::string GAME_INFO_URL(eng::Engine& engine);
    static std::string GAME_REVIEW_URL(eng::Engine& engine);
};

}  // namespace veltrix
