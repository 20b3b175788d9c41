#include "publisher/sound_pause_components.hpp"

#include "engine/util/log.hpp"
#include "frame/audio_manager.hpp"
#include "frame/scene_table.hpp"
#include "publisher/game_event_mgr.hpp"

namespace veltrix {

namespace {
// Persistent objects are passed over: a component that lives across scenes does not count as the
// scene's own.
SoundPauseComponents* in_scene(eng::World& world) {
    for (SoundPauseComponents* there : world.find_components<SoundPauseComponents>())
        if (!there->object().persistent()) return there;
    return nullptr;
}
}  // namespace

SoundPauseComponents* SoundPauseComponents::AddTo(eng::Object& host) {
    if (SoundPauseComponents* there = in_scene(host.world())) return there;
    auto* pause = host.add<SoundPauseComponents>();
    // The sources are copied once, here; channels that AudioManager gains later are not in the
    // list.
    if (eng::World& world = host.world(); auto* audio = world.find_component<frame::AudioManager>())
        for (const auto& source : audio->sources()) pause->CAudiosources.emplace_back(source);
    return pause;
}

void SoundPauseComponents::on_destroy() {
    UnRegisterEvents();
    if (m_holding) RevertSound();
}

void SoundPauseComponents::RegisterEvents() {
    auto& bus = GameEventMgr::Instance();
    m_pause = bus.Connect(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                          TEventLayer::AUDIO_EVT);
    m_live = bus.Connect(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_LIVE),
                         TEventLayer::AUDIO_EVT);
}

void SoundPauseComponents::UnRegisterEvents() {
    m_pause.reset();
    m_live.reset();
}

void SoundPauseComponents::SEND_GAME_PAUSE(int, const EventParams&) {
    eng::log_warning("SoundPauseEvents::SEND_GAME_PAUSE");
    PauseSound();
}

void SoundPauseComponents::SEND_GAME_LIVE(int, const EventParams&) {
    eng::log_info("SoundPauseEvents::SEND_GAME_LIVE");
    RevertSound();
}

void SoundPauseComponents::SetPitch(float pitch) {
    // Set even when the list is empty, since it records the last request and not its effect.
    m_holding = pitch == 0;
    for (const auto& source : CAudiosources)
        if (PitchedAudioSource* s = source.get()) s->set_pitch(pitch);
}

void register_sound_pause(eng::Engine& engine) {
    engine.world()
        .on_scene_loaded([&engine](const std::string& name) {
            // At most one name matches, so the loop ends after adding; a scene that already has
            // its own component is left alone.
            for (int scene : {frame::kSceneMuseum, frame::kSceneRestoration, frame::kSceneStory})
                if (name == frame::scene_name(scene) && !in_scene(engine.world())) {
                    SoundPauseComponents::AddTo(*engine.world().create(SoundPauseComponents::kObjectName));
                    return;
                }
        })
        .release();
}

}  // namespace veltrix
