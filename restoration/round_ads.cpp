#include "restoration/round_ads.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"

namespace restoration {

namespace {

class NoAds : public RoundAds {
public:
    explicit NoAds(eng::Engine& engine) : m_engine(engine) {}
    bool video_available() override { return false; }
    void show_video(std::function<void()>, std::function<void()> failure) override {
        // Detached on purpose: the callers guard their own lifetime.
        eng::delayed_call(m_engine, 0, std::move(failure));
    }
    void show_interstitial() override {}

private:
    eng::Engine& m_engine;
};

}  // namespace

RoundAdsSlot::RoundAdsSlot(eng::Engine& engine) : m_ads(std::make_unique<NoAds>(engine)) {}

void RoundAdsSlot::set(std::unique_ptr<RoundAds> ads) {
    if (ads) m_ads = std::move(ads);
}

RoundAds& round_ads(eng::Engine& engine) { return engine.service<RoundAdsSlot>().ads(); }

}  // namespace restoration
