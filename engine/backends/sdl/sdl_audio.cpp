/*
 * Plays what the base class has booked. Each override first lets AudioOut update its records, then
 * repeats the change on the mixer if the device opened, so the records stay the source of truth.
 * Clips are loaded on first use into two caches keyed by file path, which own the mixer objects
 * until the destructor frees them.
 */
#include "engine/backends/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/math.hpp"
#include "engine/util/log.hpp"

namespace eng {

namespace {
// Maps 0..1 to the mixer's integer scale and rounds to the nearest step: 0.5 becomes 64 of 128.
int mixer_volume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
    // The audio subsystem counts its users, so this may come and go on its own.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    // The two flags record how far the setup got, so the destructor undoes just those steps.
    m_subsystem = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_warning(std::string("No sound: ") + Mix_GetError());
        return;
    }
    m_open = true;
    // The mixer starts with fewer channels than kEffectChannels; the base class's numbers are used
    // as mixer channels directly, so all of them must exist.
    Mix_AllocateChannels(kEffectChannels);
}

SdlAudio::~SdlAudio() {
    if (m_open) {
        // Playback is halted before the sounds it reads are freed, and they are freed while the
        // mixer is still open.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [file, m] : m_musics)
            if (m) Mix_FreeMusic(m);
        for (auto& [file, c] : m_chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// A decoded sound by file, loaded on first use; a failed load is remembered
// as null and not retried every time the game asks.
template <class T, class Load>
T* cached(std::map<std::string, T*>& cache, const Clip& clip, Load load) {
    const std::string file = clip.file.string();
    auto it = cache.find(file);
    if (it == cache.end()) {
        T* loaded = load(file.c_str());
        if (!loaded) log_warning("Sound could not be loaded: " + file + " (" + Mix_GetError() + ")");
        it = cache.emplace(file, loaded).first;
    }
    return it->second;
}
}  // namespace

Mix_Chunk* SdlAudio::chunk(const Clip& clip) {
    return cached(m_chunks, clip, [](const char* f) { return Mix_LoadWAV(f); });
}

Mix_Music* SdlAudio::music(const Clip& clip) { return cached(m_musics, clip, Mix_LoadMUS); }

void SdlAudio::music_play(const ClipRef& clip, bool loop, float volume) {
    AudioOut::music_play(clip, loop, volume);
    if (!m_open || !clip) return;
    if (Mix_Music* m = music(*clip)) {
        // Set before the start, so that the first moment is not heard at the previous volume.
        Mix_VolumeMusic(mixer_volume(volume));
        Mix_PlayMusic(m, loop ? -1 : 0);
        // Starting music clears the mixer's pause, so a hold has to be applied again.
        if (music_held()) Mix_PauseMusic();
    }
}

void SdlAudio::music_stop() {
    AudioOut::music_stop();
    if (m_open) Mix_HaltMusic();
}

void SdlAudio::music_set_volume(float volume) {
    AudioOut::music_set_volume(volume);
    // Reads the volume back from the base class, which has clamped it. A running fade also arrives
    // here, through update().
    if (m_open) Mix_VolumeMusic(mixer_volume(music_volume()));
}

int SdlAudio::effect_play(const ClipRef& clip, float volume) {
    const int channel = AudioOut::effect_play(clip, volume);
    // A channel of 0 or more also means that clip is not null, since the base class returns -1 for
    // a null clip.
    if (channel < 0 || !m_open) return channel;
    if (Mix_Chunk* c = chunk(*clip)) {
        Mix_Volume(channel, mixer_volume(volume));
        Mix_PlayChannel(channel, c, 0);
        if (effect_held(channel)) Mix_Pause(channel);
    }
    return channel;
}

void SdlAudio::effect_stop_all() {
    AudioOut::effect_stop_all();
    if (m_open) Mix_HaltChannel(-1);
}

void SdlAudio::music_hold(bool held) {
    AudioOut::music_hold(held);
    if (!m_open) return;
    if (held)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void SdlAudio::effect_hold(int channel, bool held) {
    AudioOut::effect_hold(channel, held);
    // The range check matters beyond bounds: the mixer takes channel -1 to mean all channels.
    if (!m_open || channel < 0 || channel >= kEffectChannels) return;
    if (held)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

}  // namespace eng
