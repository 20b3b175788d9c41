#pragma once
// Sound output: one music channel and a pool of effect channels. Volumes are
// 0..1. The window backend plays through the sound device; the headless one
// only keeps time and records what was played. Clips come from Resources.
//
// A channel can be held: its sound stops where it is and goes on from there
// when released. Its clock stands still meanwhile (a held effect keeps its
// channel, a held music fade does not advance), and a sound started on a held
// channel starts held. Stopping does not release a hold.
#include <string>
#include <vector>

#include "engine/core/resources.hpp"

namespace eng {

struct PlayedSound {
    double at = 0;        // real seconds since start
    std::string channel;  // "music" or "se"
    std::string clip;     // clip name
    float volume = 1;
    bool loop = false;
};

class AudioOut {
public:
    // The game keeps up to 20 effects going at once (coins, taps, talk blips).
    static constexpr int kEffectChannels = 20;
    virtual ~AudioOut() = default;

    virtual void music_play(const ClipRef& clip, bool loop, float volume);
    virtual void music_stop();
    // Setting the volume, playing or stopping ends a running fade.
    virtual void music_set_volume(float volume);
    // Moves the music volume linearly to `target` over `seconds` of real time.
    void music_fade_to(float target, float seconds);
    bool music_fading() const { return m_fade.on; }
    float music_volume() const { return m_music_volume; }
    bool music_playing() const;
    const ClipRef& music_clip() const { return m_music; }

    // Plays on a free effect channel; -1 when every channel is busy.
    virtual int effect_play(const ClipRef& clip, float volume);
    virtual void effect_stop_all();
    // A held effect still counts as playing.
    bool effect_playing(int channel) const;
    int effects_playing() const;

    // Holds (true) or releases (false) a channel; the same state twice changes nothing.
    virtual void music_hold(bool held);
    bool music_held() const { return m_music_hold.on; }
    virtual void effect_hold(int channel, bool held);
    bool effect_held(int channel) const;
    // Every hold and release, in order: "music held", "se 3 released", ...
    const std::vector<std::string>& holds() const { return m_holds; }

    // The engine calls this once a frame with real seconds since start.
    void update(double now);
    double now() const { return m_now; }
    const std::vector<PlayedSound>& played() const { return m_played; }
    void clear_played() { m_played.clear(); }

protected:
    ClipRef m_music;
    bool m_music_loop = false;
    double m_music_started = 0;
    bool m_music_on = false;
    float m_music_volume = 1;
    struct Hold {
        bool on = false;
        double since = 0;
    };
    struct Channel {
        ClipRef clip;
        double ends = 0;
        bool on = false;
        Hold hold;
    };
    Channel m_effects[kEffectChannels];
    Hold m_music_hold;
    std::vector<std::string> m_holds;
    struct Fade {
        bool on = false;
        float from = 0, to = 0;
        double start = 0, seconds = 0;
    } m_fade;
    double m_now = 0;
    std::vector<PlayedSound> m_played;
};

}  // namespace eng
