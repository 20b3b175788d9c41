#pragma once
// The publisher start-up, on an object of the game's first scene. When it is
// created it boots the framework in a fixed order, before the first frame:
// the trackers, the preference store, the rating prompt, the app state, then
// the ad facade. A second copy (the first scene loaded again) removes itself.
// Six seconds of game time later, when the publisher switch ShowFcm is on, it
// starts the anti-addiction kit and logs the player in. A login while the
// device is online counts the launch ("APPSTART_TIMES", at most 100): launches
// 6 and 7 ask for a store rating, every other launch from the third on opens
// the recommendation panel. The kit's quit keeps the player's progress first.
#include <memory>
#include <string>

#include "antiaddiction/anti_addiction_kit.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "publisher/anti_addiction_seam.hpp"

namespace veltrix {

class YarrikRec : public eng::Component, public vxaddiction::AntiAddictionKit::IAntiAddictionCallback {
public:
    static constexpr const char* kRefocusEvent = "YarrikRec->OnGameRefocused";
    static constexpr const char* kLaunchKey = "APPSTART_TIMES";
    static constexpr int kMaxLaunches = 100;
    static constexpr float kKitDelay = 6;

    // The live one of this engine's world, or null (logged "YarrikRecis nothing").
    static YarrikRec* Instance(eng::Engine& engine);
    // The launch count of the last rating check.
    static int AppStartTimes() { return app_start_times; }
    static void reset() { app_start_times = 0; }

    void fcm();
    void Login();
    // Bound to the app state's return to the foreground.
    void OnGameRefocused();
    static void ShowYarrikAd(eng::Engine& engine);
    void DeleteAllRealName();
    void ShowBanner();
    // The native entry point that quits the game.
    void QuitGame();

    void onAntiAddictionResult(int resultCode, const std::string& msg) override;
    // Saves the game record and the preference store, then quits.
    void onQuitGameProcess() override;

    // The kit this start-up talks to (tests give their own before fcm runs).
    void UseKit(std::unique_ptr<AntiAddictionSeam> kit) { m_kit = std::move(kit); }

    bool isShownAd = false;
    int count = 0;

protected:
    void on_create() override;

private:
    eng::Routine TryRateStars();

    std::unique_ptr<AntiAddictionSeam> m_kit = make_anti_addiction_seam();
    inline static eng::Ref<YarrikRec> _rec;
    inline static int app_start_times = 0;
};

}  // namespace veltrix
