#pragma once
// The template of the editor and of a build without ad configuration: every
// ad succeeds at once, a video is always there, banners do nothing.
#include "publisher/veltrix_ad_template.hpp"

namespace veltrix {

class VeltrixAdPCStub : public VeltrixAdTemplate {
public:
    void Init() override;
    void SetBannerListener(IVeltrixAdBannerListener*) override {}
    void SetBannerLayout(VeltrixAdBannerGravity, int, int) override {}
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action successCallback, Action failCallback) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(Action successCallback, Action failCallback) override;
};

}  // namespace veltrix
