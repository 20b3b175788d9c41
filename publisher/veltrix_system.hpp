#pragma once
// The framework's system start, and the game pause the ad plugin asks for
// while it shows full-screen content: the game clock stops and the audio
// layer hears PAUSE_GAME, then LIVE_GAME on the resume.
//
// One saved time scale: only the first pause of a run of pauses remembers
// it (a second pause would remember the 0 the first one set), so the resume
// always brings back the scale from before the first pause.
#include "engine/core/engine.hpp"

namespace veltrix {

class VeltrixSystem {
public:
    // Starts the trackers, then turns on purchase recording.
    static void InitAllSystem(eng::Engine& engine);
    static void SetGamePauseActive(eng::Engine& engine, bool pause);
    static bool IsGamePause() { return state().isGamePause; }
    static void reset() { state() = State{}; }

private:
    struct State {
        bool isGamePause = false;
        float timeScale = 1;
    };
    static State& state();
};

}  // namespace veltrix
