#pragma once
// Silences a scene's sound sources while the game is paused for full-screen
// ads (PAUSE_GAME on the audio layer: pitch 0) and brings them back on
// LIVE_GAME (pitch 1). Lives and dies with its object.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "publisher/game_events.hpp"

namespace veltrix {

// A sound source of the scene that can be held by its pitch. The engine's
// sound output has no per-source pitch; a scene's music or effect source
// implements this to be silenced here.
class PitchedAudioSource : public eng::Component {
public:
    virtual void set_pitch(float pitch) = 0;
};

class SoundPauseComponents : public eng::Component, public IGameEventReceiver {
public:
    // Set in the scene; may be empty or hold empty slots.
    std::vector<eng::Ref<PitchedAudioSource>> CAudiosources;

    void RegisterEvents() override;
    void UnRegisterEvents() override;

protected:
    void on_create() override { RegisterEvents(); }
    void on_destroy() override { UnRegisterEvents(); }

private:
    void SEND_GAME_PAUSE(int key, const EventParams& param);
    void SEND_GAME_LIVE(int key, const EventParams& param);
    void SetPitch(float pitch);
};

}  // namespace veltrix
