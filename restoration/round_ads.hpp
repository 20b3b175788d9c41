#pragma once
// The ads a restoration round asks for: the rewarded video (hint, retry,
// continue) and the interstitial on the way out. The round reaches them
// through this one interface; the scene installs the framework's ad manager
// behind it, tests install a recorder.
//
// Rules:
// - show_video runs exactly one of its two actions, on this frame or a later
//   one; the round never waits for an ad.
// - By default they go to the framework's ad manager (GameAdManager).
#include <functional>
#include <memory>

namespace eng {
class Engine;
}

namespace restoration {

class RoundAds {
public:
    virtual ~RoundAds() = default;
    virtual bool video_available() = 0;
    virtual void show_video(std::function<void()> success, std::function<void()> failure) = 0;
    virtual void show_interstitial() = 0;
};

// The engine's slot for the round's ads.
class RoundAdsSlot {
public:
    explicit RoundAdsSlot(eng::Engine& engine);
    RoundAds& ads() { return *m_ads; }
    void set(std::unique_ptr<RoundAds> ads);

private:
    std::unique_ptr<RoundAds> m_ads;
};

RoundAds& round_ads(eng::Engine& engine);

}  // namespace restoration
