#pragma once
// The one interface through which the framework shows banners,
// interstitials and rewarded videos. VeltrixAdMgr picks one template per kind
// at start; every template is a component on the ad manager's object.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/object.hpp"

namespace veltrix {

// An ad's success or failure action (may be empty).
using Action = std::function<void()>;
// Custom-event parameters; nullopt stands for an absent map.
using AdEventMap = std::optional<std::map<std::string, std::string>>;

// Android gravity codes, passed to the plugin as they are.
enum class VeltrixAdBannerGravity { TOP = 48, BOTTOM = 87 };

class IVeltrixAdBannerListener {
public:
    virtual ~IVeltrixAdBannerListener() = default;
    virtual void OnBannerLoaded(const std::string& result) = 0;
    virtual void OnBannerFailed(const std::string& result) = 0;
    virtual void OnBannerClosed(const std::string& result) = 0;
    virtual void OnBannerClicked(const std::string& result) = 0;
};

class IVeltrixAdTemplate {
public:
    virtual ~IVeltrixAdTemplate() = default;
    virtual void Init() = 0;
    virtual void SetBannerListener(IVeltrixAdBannerListener* listener) = 0;
    virtual void SetBannerLayout(VeltrixAdBannerGravity gravity, int width, int height) = 0;
    virtual void RequestBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestReward() = 0;
    virtual bool IsVideoAdAvaliable() = 0;
    virtual void ShowRewardAd(Action successCallback, Action failCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

class VeltrixAdTemplate : public eng::Component, public IVeltrixAdTemplate {
public:
    virtual void ShowInterstitial(Action successCallback, Action failCallback) = 0;
    virtual void ReportCustomEvent(const std::string& eventId, const AdEventMap& valueMap) {
        (void)eventId;
        (void)valueMap;
    }

    void SetBannerAvaliable(bool on) { couldShowBanner = on; }
    void SetInterstitialAvaliable(bool on) { couldShowInterstitial = on; }
    bool CouldShowBanner() const { return couldShowBanner; }
    bool CouldShowInterstitial() const { return couldShowInterstitial; }

protected:
    bool couldShowBanner = true;
    bool couldShowInterstitial = true;
};

}  // namespace veltrix
