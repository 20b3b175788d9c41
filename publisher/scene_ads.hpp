#pragma once
// The ads the game's scenes ask for: the museum's rewarded video (the
// visitor rush) and interstitials, the restoration round's rewarded video
// (hint, retry, continue) and its interstitial on the way out. Both scenes
// reach them through this one seam; by default it is the framework's ad
// manager (GameAdManager), tests install their own.
//
// Rules:
// - ShowVideo runs exactly one of its two actions, on this frame or a later
//   one; no scene waits for an ad.
#include <functional>
#include <memory>

namespace eng {
class Engine;
}

namespace veltrix {

class SceneAds {
public:
    virtual ~SceneAds() = default;
    virtual bool IsVideoAdAvaliable() = 0;
    virtual void ShowVideo(std::function<void()> on_success, std::function<void()> on_fail) = 0;
    virtual bool CheckInterstitialTime() = 0;
    virtual void ShowInterstitial() = 0;
};

// The installed ads, else the framework's ad manager.
SceneAds& scene_ads(eng::Engine& engine);
// Replaces the ads (null: back to the ad manager).
void set_scene_ads(eng::Engine& engine, std::unique_ptr<SceneAds> ads);

}  // namespace veltrix
