#pragma once
// A fresh headless engine per test with the restoration scene, a recorder
// for its ads, and a small artwork of our own: three spots (numbers 0, 1, 2)
// on a 6 × 4.5 picture, registered for every artwork index unless a test
// registers others.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless.hpp"
#include "frame/frame.hpp"
#include "game_test.hpp"
#include "publisher/scene_ads.hpp"
#include "restoration/restoration.hpp"

namespace restoration_test {

// Records what the round asked for and answers videos as told.
class RecordingAds : public veltrix::SceneAds {
public:
    enum class Outcome { Success, Failure, Later };
    bool available = true;
    Outcome outcome = Outcome::Success;
    std::vector<std::string> calls;
    std::function<void()> later_success, later_failure;

    bool IsVideoAdAvaliable() override {
        calls.push_back("available");
        return available;
    }
    void ShowVideo(std::function<void()> success, std::function<void()> failure) override;
    bool CheckInterstitialTime() override { return true; }
    void ShowInterstitial() override { calls.push_back("interstitial"); }
    int count(const std::string& call) const;
};

// Three spots (0, 1, 2) on a 6 × 4.5 picture.
restoration::ArtworkRecord small_artwork(int index, std::string member = "Bijyutu_Sinple");
// Registers the record's template as the game does, with the picture drawn 6 × 4.5.
void register_test_artwork(eng::Engine& engine, const restoration::ArtworkRecord& record);

class RoundTest : public test_support::GameTest {
protected:
    RoundTest() : GameTest("resto") {}
    void TearDown() override { h.reset(); }

    // The engine with the frame's placeholders and the restoration scene (without
    // our artwork, every artwork template builds a broken tree); the
    // first scene is entered and the English texts loaded.
    eng::Headless& make(bool register_small_artwork = true, bool with_museum = false);
    // Drops the engine, the process-wide values and the data folder, for the next case.
    void restart();
    // Sets the record, enters the restoration scene and runs until it stands.
    void enter(const std::function<void(frame::SaveData&)>& record);
    // The same for the museum (make it with_museum first).
    void enter_museum(const std::function<void(frame::SaveData&)>& record);
    // enter() with the tutorials seen, owning `artwork`, none restored.
    void enter_round(int artwork, bool t_miss = true);
    // Runs past the start banner: input is open.
    void start_play();

    restoration::Bijyutu_Chk_Manager& chk();
    restoration::Hart_Manager& hart();
    restoration::Tutorial_Manager& tutorial();
    restoration::Ad_Hint_Manager& hint();
    // An object by its whole path, shown or hidden.
    eng::Object* find(std::string_view path);
    eng::Engine& engine() { return h->engine(); }
    const std::string& scene() { return engine().world().active_scene(); }

    // The screen point of a world point (main camera).
    eng::Vec2 screen_of(eng::Vec3 world);
    // Taps the damaged copy's spot `nam`, or a local point of the damaged copy.
    void tap_spot(int nam);
    void tap_local(eng::Vec2 local);
    // The texts of the standing message windows, oldest first.
    std::vector<std::string> windows();
    // Taps the object at that whole path as the player does (tests/screen_tap.hpp).
    void press(std::string_view path);
    // The round's own buttons.
    void press_exit() { press("Canvas/Round_Bar/Btn_Exit"); }
    void press_hint() { press("Canvas/Round_Bar/Btn_Ad"); }
    void press_tutorial() { press("Canvas/Tutorial_Canvas/Tyutorial"); }
    // Taps button `index` of the newest window, as the player does; without
    // `step`, presses it at once with no frame run.
    void answer(int index, bool step = true);
    // Runs the scene change through its fade.
    void settle(double seconds = 2.0);

    std::unique_ptr<eng::Headless> h;
    RecordingAds* ads = nullptr;
};

std::string text_of(const char* key);

}  // namespace restoration_test
