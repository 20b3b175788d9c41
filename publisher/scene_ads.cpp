#include "publisher/scene_ads.hpp"

#include "engine/core/engine.hpp"
#include "publisher/game_ad_manager.hpp"

namespace veltrix {

namespace {

// The framework's ad manager, reached anew at each call (it lives on its own
// persistent object and may be remade).
class FacadeAds : public SceneAds {
public:
    explicit FacadeAds(eng::Engine& engine) : m_engine(engine) {}
    bool IsVideoAdAvaliable() override { return ads().IsVideoAdAvaliable(); }
    void ShowVideo(std::function<void()> on_success, std::function<void()> on_fail) override {
        ads().ShowVideo(std::move(on_success), std::move(on_fail));
    }
    bool CheckInterstitialTime() override { return ads().CheckInterstitialTime(); }
    void ShowInterstitial() override { ads().ShowInterstitial(); }

private:
    GameAdManager& ads() { return PersistentSingleton<GameAdManager>::Instance(m_engine); }
    eng::Engine& m_engine;
};

struct AdsHolder {
    explicit AdsHolder(eng::Engine& engine) : facade(engine) {}
    FacadeAds facade;
    std::unique_ptr<SceneAds> installed;
};

}  // namespace

SceneAds& scene_ads(eng::Engine& engine) {
    auto& holder = engine.service<AdsHolder>();
    if (holder.installed) return *holder.installed;
    return holder.facade;
}

void set_scene_ads(eng::Engine& engine, std::unique_ptr<SceneAds> ads) {
    engine.service<AdsHolder>().installed = std::move(ads);
}

}  // namespace veltrix
