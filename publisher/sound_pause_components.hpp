#pragma once
// Silences a scene's sound sources while the game is paused for full-screen
// ads (PAUSE_GAME on the audio layer: pitch 0) and brings them back on
// LIVE_GAME (pitch 1). Lives and dies with its object; going while it holds
// its sources, it lets them go on (the game's music never stays silent).
//
// The scenes whose sound an ad can interrupt (museum, restoration, story)
// get one on their object "SoundPause" as soon as they are loaded
// (register_sound_pause); their builders need do nothing. Another scene adds
// one in a single call, which takes AudioManager's channels as its sources:
//   veltrix::SoundPauseComponents::AddTo(any_object_of_the_scene);
#include <vector>

#include "engine/core/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "publisher/game_event_mgr.hpp"
#include "publisher/game_events.hpp"

namespace veltrix {

// A sound source held by its pitch: the engine's channel components
// (AudioManager's music and effect channels are such sources).
using PitchedAudioSource = eng::AudioSource;

class SoundPauseComponents : public eng::Component, public IGameEventReceiver {
public:
    // Set in the scene; may be empty or hold empty slots.
    std::vector<eng::Ref<PitchedAudioSource>> CAudiosources;

    static constexpr const char* kObjectName = "SoundPause";

    // Adds the component to `host` with AudioManager's channels (none when
    // there is no AudioManager). A scene that has one already keeps it.
    static SoundPauseComponents* AddTo(eng::Object& host);

    void RegisterEvents() override;
    void UnRegisterEvents() override;
    // Holds every source (pitch 0), and lets them go on (pitch 1).
    void PauseSound() { SetPitch(0); }
    void RevertSound() { SetPitch(1); }

protected:
    void on_create() override { RegisterEvents(); }
    void on_destroy() override;

private:
    void SEND_GAME_PAUSE(int key, const EventParams& param);
    void SEND_GAME_LIVE(int key, const EventParams& param);
    void SetPitch(float pitch);
    bool m_holding = false;
    EventConnection m_pause, m_live;
};

// Gives the museum, restoration and story scenes their sound pause when
// they load, for the life of the engine's world.
void register_sound_pause(eng::Engine& engine);

}  // namespace veltrix
