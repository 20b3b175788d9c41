#pragma once
// The bridge to the publisher's ad plugin. Each call makes a plugin object,
// takes the plugin instance from its static GetInstance() and calls the named
// method on it. The plugin answers later with named messages to the object
// "VXADEngineMgr", which carries this component.
//
// A show keeps one success/failure pair. The first answer that ends the show
// (a close, or a failure to show) takes the pair and runs one of the two, so
// a late or repeated close grants nothing more and a failure followed by a
// close grants nothing. A new show before an answer replaces the pair.
#include <string>

#include "plugin/names.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "publisher/veltrix_ad_template.hpp"

namespace veltrix {

class IVXADSDKCallback {
public:
    virtual ~IVXADSDKCallback() = default;
    virtual void onShowSuccessCallback(const std::string& pStr) = 0;
    virtual void onShowFailedCallback(const std::string& pStr) = 0;
    virtual void onADCompleteCallback(const std::string& pStr) = 0;
    virtual void onADClickCallback(const std::string& pStr) = 0;
    virtual void onADCloseCallback(const std::string& pStr) = 0;
};

class IVXADSDKBannerCallback {
public:
    virtual ~IVXADSDKBannerCallback() = default;
    virtual void onBannerLoaded(const std::string& pStr) = 0;
    virtual void onBannerShow(const std::string& pStr) = 0;
    virtual void onBannerClose(const std::string& pStr) = 0;
    virtual void onBannerError(const std::string& pStr) = 0;
};

class VXADSDK : public eng::Component, public IVXADSDKCallback {
public:
    static constexpr const char* MGR_CLASS_NAME = plugin::ad::kClass;
    static constexpr const char* kObjectName = "VXADEngineMgr";

    enum class VXADBannerGravity { TOP = 48, BOTTOM = 87 };

    // The registered bridge of this engine, made on "VXADEngineMgr" when there is none.
    static VXADSDK& Instance(eng::Engine& engine);
    static bool Initialized(eng::Engine& engine) { return Instance(engine).m_bInitialized; }

    void Initialize();
    void SetBannerLayoutGravity(VXADBannerGravity gravity);
    // The map as compact JSON, or "" when absent.
    void ReportCustomEvent(const std::string& eventId, const AdEventMap& map);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd(Action success, Action fail);
    void ShowVideoAd(Action success, Action fail);
    void ShowInterstitialAdWithTimeInterval(Action success, Action fail);
    void EnableDebugOutput();
    void ShowTestPanel();
    void SetBannerListener(IVXADSDKBannerCallback* listener) { bannerListener = listener; }

    // The plugin's answers.
    void onShowSuccessCallback(const std::string& pStr) override;
    void onShowFailedCallback(const std::string& pStr) override;
    void onADCompleteCallback(const std::string& pStr) override;
    void onADClickCallback(const std::string& pStr) override;
    void onADCloseCallback(const std::string& pStr) override;

    // Whether a show still waits for its answer (a pair is held).
    bool waiting() const { return static_cast<bool>(successAction) || static_cast<bool>(failAction); }

protected:
    void on_create() override;
    void on_enable() override;
    void on_destroy() override;

private:
    void call(const char* method, const eng::PluginArgs& args = {});
    void keep(Action success, Action fail);

    bool m_bInitialized = false;
    Action successAction;
    Action failAction;
    IVXADSDKBannerCallback* bannerListener = nullptr;
    inline static eng::Ref<VXADSDK> s_instance;
};

}  // namespace veltrix
