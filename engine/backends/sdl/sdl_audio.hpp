#pragma once
// Sound through SDL2_mixer: music on the mixer's music stream, effects on
// channels 0..kEffectChannels-1, the same numbers the base class hands out.
// The base class keeps its bookkeeping (what is playing, what was played),
// so the game sees the same thing with or without a sound device; without
// one (no device, or it would not open) nothing is heard.
#include <map>
#include <string>

#include "engine/core/audio.hpp"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class SdlAudio : public AudioOut {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when the sound device opened.
    bool open() const { return m_open; }

    void music_play(const ClipRef& clip, bool loop, float volume) override;
    void music_stop() override;
    void music_set_volume(float volume) override;
    int effect_play(const ClipRef& clip, float volume) override;
    void effect_stop_all() override;
    void music_hold(bool held) override;
    void effect_hold(int channel, bool held) override;

private:
    Mix_Chunk* chunk(const Clip& clip);
    _Mix_Music* music(const Clip& clip);

    bool m_open = false;
    bool m_subsystem = false;
    std::map<std::string, Mix_Chunk*> m_chunks;    // by file
    std::map<std::string, _Mix_Music*> m_musics;   // by file
};

}  // namespace eng
