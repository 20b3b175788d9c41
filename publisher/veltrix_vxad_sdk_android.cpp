/*
 * Passes ad requests on to the VXADSDK singleton of this component's engine, fetched anew at each
 * call rather than stored, so a replaced instance is picked up. In the other direction, two named
 * messages registered in on_create switch the game's pause through VeltrixSystem.
 */
#include "publisher/veltrix_vxad_sdk_android.hpp"

#include <utility>

#include "publisher/veltrix_system.hpp"
#include "publisher/vxad_sdk.hpp"

namespace veltrix {

void VeltrixVXADSDKAndroid::on_create() {
    on_message("SEND_GAME_PAUSE", [this] { SEND_GAME_PAUSE(); });
    on_message("SEND_GAME_LIVE", [this] { SEND_GAME_LIVE(); });
}

void VeltrixVXADSDKAndroid::Init() {
    if (m_bInitialized) return;
    // Set before the call, so a repeated Init, even one made from within Initialize, returns at
    // once.
    m_bInitialized = true;
    VXADSDK::Instance(engine()).Initialize();
}

void VeltrixVXADSDKAndroid::SetBannerLayout(VeltrixAdBannerGravity gravity, int, int) {
    // Any gravity other than TOP becomes BOTTOM.
    VXADSDK::Instance(engine()).SetBannerLayoutGravity(gravity == VeltrixAdBannerGravity::TOP
                                                            ? VXADSDK::VXADBannerGravity::TOP
                                                            : VXADSDK::VXADBannerGravity::BOTTOM);
}

void VeltrixVXADSDKAndroid::ShowRewardAd(Action successCallback, Action failCallback) {
    // Both callbacks move into the one pair that VXADSDK keeps for video and interstitial shows
    // alike, so a later show of either kind replaces them.
    VXADSDK::Instance(engine()).ShowVideoAd(std::move(successCallback), std::move(failCallback));
}

void VeltrixVXADSDKAndroid::ShowBanner() { VXADSDK::Instance(engine()).ShowBannerAd(); }
void VeltrixVXADSDKAndroid::HideBanner() { VXADSDK::Instance(engine()).HideBannerAd(); }

void VeltrixVXADSDKAndroid::ShowInterstitial(Action successCallback, Action failCallback) {
    VXADSDK::Instance(engine()).ShowInterstitialAd(std::move(successCallback), std::move(failCallback));
}

void VeltrixVXADSDKAndroid::ReportCustomEvent(const std::string& eventId, const AdEventMap& valueMap) {
    VXADSDK::Instance(engine()).ReportCustomEvent(eventId, valueMap);
}

void VeltrixVXADSDKAndroid::SEND_GAME_PAUSE() { VeltrixSystem::SetGamePauseActive(engine(), true); }
void VeltrixVXADSDKAndroid::SEND_GAME_LIVE() { VeltrixSystem::SetGamePauseActive(engine(), false); }

}  // namespace veltrix
