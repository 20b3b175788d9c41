#include "publisher/sound_pause_components.hpp"

#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "publisher/game_event_mgr.hpp"

namespace veltrix {

SoundPauseComponents* SoundPauseComponents::AddTo(eng::Object& host) {
    auto* pause = host.add<SoundPauseComponents>();
    if (eng::World& world = host.world(); auto* audio = world.find_component<frame::AudioManager>())
        for (const auto& source : audio->sources()) pause->CAudiosources.emplace_back(source);
    return pause;
}

void SoundPauseComponents::on_destroy() {
    UnRegisterEvents();
    if (m_holding) SetPitch(1);
}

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
    m_holding = pitch == 0;
    for (const auto& source : CAudiosources)
        if (PitchedAudioSource* s = source.get()) s->set_pitch(pitch);
}

}  // namespace veltrix
