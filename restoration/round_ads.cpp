#include "restoration/round_ads.hpp"

#include "engine/core/engine.hpp"
#include "publisher/game_ad_manager.hpp"

namespace restoration {

namespace {

// The framework's ad manager, reached anew at each call (it lives on its own
// persistent object and may be remade).
class FrameworkAds : public RoundAds {
public:
    explicit FrameworkAds(eng::Engine& engine) : m_engine(engine) {}
    bool video_available() override { return ads().IsVideoAdAvaliable(); }
    void show_video(std::function<void()> success, std::function<void()> failure) override {
        ads().ShowVideo(std::move(success), std::move(failure));
    }
    void show_interstitial() override { ads().ShowInterstitial(); }

private:
    veltrix::GameAdManager& ads() { return veltrix::PersistentSingleton<veltrix::GameAdManager>::Instance(m_engine); }
    eng::Engine& m_engine;
};

}  // namespace

RoundAdsSlot::RoundAdsSlot(eng::Engine& engine) : m_ads(std::make_unique<FrameworkAds>(engine)) {}

void RoundAdsSlot::set(std::unique_ptr<RoundAds> ads) {
    if (ads) m_ads = std::move(ads);
}

RoundAds& round_ads(eng::Engine& engine) { return engine.service<RoundAdsSlot>().ads(); }

}  // namespace restoration
