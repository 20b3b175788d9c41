#include "publisher/sound_pause_components.hpp"

#include "engine/util/log.hpp"
#include "publisher/game_event_mgr.hpp"

namespace veltrix {

void SoundPauseComponents::RegisterEvents() {
    auto& bus = GameEventMgr::Instance();
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                  TEventLayer::AUDIO_EVT);
    bus.Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_LIVE),
                  TEventLayer::AUDIO_EVT);
}

void SoundPauseComponents::UnRegisterEvents() {
    auto& bus = GameEventMgr::Instance();
    bus.Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                    TEventLayer::AUDIO_EVT);
    bus.Unsubscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_LIVE),
                    TEventLayer::AUDIO_EVT);
}

void SoundPauseComponents::SEND_GAME_PAUSE(int, const EventParams&) {
    eng::log_warning("SoundPauseEvents::SEND_GAME_PAUSE");
    SetPitch(0);
}

void SoundPauseComponents::SEND_GAME_LIVE(int, const EventParams&) {
    eng::log_info("SoundPauseEvents::SEND_GAME_LIVE");
    SetPitch(1);
}

void SoundPauseComponents::SetPitch(float pitch) {
    for (const auto& source : CAudiosources)
        if (PitchedAudioSource* s = source.get()) s->set_pitch(pitch);
}

}  // namespace veltrix
