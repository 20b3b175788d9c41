#pragma once
// The device template: every operation goes to the ad plugin's bridge
// (VXADSDK). It also hears the plugin's two pause messages on the ad
// manager's object, which stop and restart the game while an ad covers it.
#include "publisher/veltrix_ad_template.hpp"

namespace veltrix {

class VeltrixVXADSDKAndroid : public VeltrixAdTemplate {
public:
    // Once per component.
    void Init() override;
    void SetBannerListener(IVeltrixAdBannerListener*) override {}
    // Width and height are the plugin's own business.
    void SetBannerLayout(VeltrixAdBannerGravity gravity, int width, int height) override;
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    // The plugin loads its videos on its own.
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action successCallback, Action failCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(Action successCallback, Action failCallback) override;
    void ReportCustomEvent(const std::string& eventId, const AdEventMap& valueMap) override;

    void SEND_GAME_PAUSE();
    void SEND_GAME_LIVE();

protected:
    void on_create() override;

private:
    bool m_bInitialized = false;
};

}  // namespace veltrix
