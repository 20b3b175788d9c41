#pragma once
// The ads the museum asks for: the rewarded video of the visitor rush and
// the interstitials. The game's ad facade answers by default; tests install
// their own.
#include <functional>
#include <memory>

namespace eng {
class Engine;
}

namespace museum {

class Museum_Ads {
public:
    virtual ~Museum_Ads() = default;
    virtual bool IsVideoAdAvaliable() = 0;
    // Exactly one of the two runs, on a later frame.
    virtual void ShowVideo(std::function<void()> on_success, std::function<void()> on_fail) = 0;
    virtual bool CheckInterstitialTime() = 0;
    virtual void ShowInterstitial() = 0;
};

// The installed ads, else the game's ad facade.
Museum_Ads& museum_ads(eng::Engine& engine);
// Replaces the ads (null: back to the facade).
void set_museum_ads(eng::Engine& engine, std::unique_ptr<Museum_Ads> ads);

}  // namespace museum
