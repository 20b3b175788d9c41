#pragma once
// The full-screen sample ad the ad plugin stand-in shows in the window: a
// card for a made-up game with its own button, a countdown and a close
// button that appears when the countdown ends. It runs on real time (the game's clock stands still
// under it) and sits above every canvas of the game.
#include <functional>

#include "engine/core/engine.hpp"

namespace device {

class SampleAd {
public:
    static constexpr const char* kObjectName = "SampleAd";

    // Replaces a sample ad already showing; `on_close` runs from the close
    // button, `on_click` from the advert's own button.
    static void open(eng::Engine& engine, bool video, float seconds, std::function<void()> on_close,
                     std::function<void()> on_click);
    static void close(eng::Engine& engine);
    static bool showing(eng::Engine& engine);
};

}  // namespace device
