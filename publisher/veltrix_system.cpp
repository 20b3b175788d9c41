/*
 * Starts the trackers and switches the game between paused and running by way of the engine's time
 * scale and an audio-layer event. The pause flag and saved scale live in one static state shared
 * by the whole process, whichever engine is passed.
 */
#include "publisher/veltrix_system.hpp"

#include "engine/core/state_home.hpp"
#include "publisher/game_event_mgr.hpp"
#include "publisher/persistent_singleton.hpp"
#include "publisher/veltrix_tracker_mgr.hpp"

namespace veltrix {

VeltrixSystem::State& VeltrixSystem::state() {
    static State s;
    return s;
}
const eng::StateHome::Entry kForgetPause{&VeltrixSystem::reset};

void VeltrixSystem::InitAllSystem(eng::Engine& engine) {
    auto& trackers = PersistentSingleton<VeltrixTrackerMgr>::Instance(engine);
    trackers.Init();
    trackers.GetPlugin().SetChargeRecordEnabled(true);
}

void VeltrixSystem::SetGamePauseActive(eng::Engine& engine, bool pause) {
    State& s = state();
    if (pause) {
        const bool first = !s.isGamePause;
        s.isGamePause = true;
        GameEventMgr::Instance().Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT, {});
        if (first) s.timeScale = engine.time_scale();
        engine.set_time_scale(0);
    } else {
        s.isGamePause = false;
        // Without an earlier pause this sets the last saved scale, 1 after a reset.
        engine.set_time_scale(s.timeScale);
        GameEventMgr::Instance().Send(TGlobalEvents::LIVE_GAME, TEventLayer::AUDIO_EVT, {});
    }
}

}  // namespace veltrix
