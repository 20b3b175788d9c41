/*
 * Lets the museum ask for ads without knowing who answers: museum_ads returns the installed
 * implementation, or else a thin wrapper that passes the calls on to GameAdManager. Both are kept
 * in one AdsHolder, a service of the engine.
 */
#include "museum/museum_ads.hpp"

#include "engine/core/engine.hpp"
#include "publisher/game_ad_manager.hpp"

namespace museum {

namespace {

class FacadeAds : public Museum_Ads {
public:
    explicit FacadeAds(eng::Engine& engine) : m_engine(engine) {}
    bool IsVideoAdAvaliable() override { return ads().IsVideoAdAvaliable(); }
    void ShowVideo(std::function<void()> on_success, std::function<void()> on_fail) override {
        ads().ShowVideo(std::move(on_success), std::move(on_fail));
    }
    bool CheckInterstitialTime() override { return ads().CheckInterstitialTime(); }
    void ShowInterstitial() override { ads().ShowInterstitial(); }

private:
    veltrix::GameAdManager& ads() { return veltrix::PersistentSingleton<veltrix::GameAdManager>::Instance(m_engine); }
    eng::Engine& m_engine;
};

struct AdsHolder {
    explicit AdsHolder(eng::Engine& engine) : facade(engine) {}
    FacadeAds facade;
    std::unique_ptr<Museum_Ads> installed;
};

}  // namespace

Museum_Ads& museum_ads(eng::Engine& engine) {
    auto& holder = engine.service<AdsHolder>();
    if (holder.installed) return *holder.installed;
    return holder.facade;
}

// Destroys the implementation installed before, so a reference to it taken earlier from museum_ads
// must not be used past this call.
void set_museum_ads(eng::Engine& engine, std::unique_ptr<Museum_Ads> ads) {
    engine.service<AdsHolder>().installed = std::move(ads);
}

}  // namespace museum
