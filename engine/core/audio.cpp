/*
 * Keeps the state of music and effects purely by time: nothing reports that a sound has ended, it
 * is worked out from start or end times against m_now. update() moves m_now once a frame, and the
 * other methods stamp their changes with it. A hold freezes a channel by remembering when it
 * began; on release the stored times are shifted by the length of the hold.
 */
#include "engine/core/audio.hpp"

namespace eng {

void AudioOut::music_play(const ClipRef& clip, bool loop, float volume) {
    if (!clip) return;
    m_fade.on = false;
    m_music = clip;
    m_music_loop = loop;
    m_music_started = m_now;
    // The hold is counted from now for the new clip. Held at 5, played at 8 and released at 10,
    // the start moves from 8 to 10; with the old hold time it would land at 13, in the future.
    if (m_music_hold.on) m_music_hold.since = m_now;
    m_music_on = true;
    m_music_volume = volume;
    m_played.push_back({m_now, "music", clip->name, volume, loop});
}

void AudioOut::music_stop() {
    m_music_on = false;
    m_fade.on = false;
}

void AudioOut::music_set_volume(float volume) {
    m_fade.on = false;
    m_music_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

void AudioOut::music_fade_to(float target, float seconds) {
    // Also keeps update() from dividing by zero.
    if (seconds <= 0) return music_set_volume(target);
    m_fade = {true, m_music_volume, target, m_now, seconds};
}

bool AudioOut::music_playing() const {
    if (!m_music_on || !m_music) return false;
    // A clip of unknown length counts as playing until stopped.
    if (m_music_loop || m_music->length <= 0) return true;
    // While held, time is read as the moment the hold began. A clip started at 10 and held at 15
    // stays at 5 seconds played.
    const double played = (m_music_hold.on ? m_music_hold.since : m_now) - m_music_started;
    return played < m_music->length;
}

void AudioOut::music_hold(bool held) {
    // A repeated hold must not overwrite the time at which the first one began.
    if (held == m_music_hold.on) return;
    if (held) {
        m_music_hold = {true, m_now};
    } else {
        // The clock of the music and of its fade stood still while held.
        const double stood = m_now - m_music_hold.since;
        m_music_started += stood;
        m_fade.start += stood;
        m_music_hold.on = false;
    }
    m_holds.push_back(std::string("music ") + (held ? "held" : "released"));
}

void AudioOut::effect_hold(int channel, bool held) {
    if (channel < 0 || channel >= kEffectChannels) return;
    Channel& c = m_effects[channel];
    if (held == c.hold.on) return;
    if (held) {
        c.hold = {true, m_now};
    } else {
        // An effect that had already ended stays ended, because its end moves by no more than the
        // clock did.
        c.ends += m_now - c.hold.since;
        c.hold.on = false;
    }
    m_holds.push_back("se " + std::to_string(channel) + (held ? " held" : " released"));
}

bool AudioOut::effect_held(int channel) const {
    return channel >= 0 && channel < kEffectChannels && m_effects[channel].hold.on;
}

int AudioOut::effect_play(const ClipRef& clip, float volume) {
    if (!clip) return -1;
    for (int i = 0; i < kEffectChannels; ++i)
        if (!effect_playing(i)) {
            // A held channel keeps its hold for the new sound, counted from now.
            const Hold hold = m_effects[i].hold.on ? Hold{true, m_now} : Hold{};
            // A clip of unknown length occupies its channel for 0.2 seconds.
            m_effects[i] = {clip, m_now + (clip->length > 0 ? clip->length : 0.2), true, hold};
            m_played.push_back({m_now, "se", clip->name, volume, false});
            return i;
        }
    return -1;
}

void AudioOut::effect_stop_all() {
    for (auto& c : m_effects) c.on = false;
}

bool AudioOut::effect_playing(int channel) const {
    if (channel < 0 || channel >= kEffectChannels) return false;
    const Channel& c = m_effects[channel];
    // The on flag stays set after a sound runs out; the end time is what frees the channel.
    return c.on && ((c.hold.on ? c.hold.since : m_now) < c.ends);
}

int AudioOut::effects_playing() const {
    int n = 0;
    for (int i = 0; i < kEffectChannels; ++i) n += effect_playing(i) ? 1 : 0;
    return n;
}

void AudioOut::update(double now) {
    m_now = now;
    if (!m_fade.on || m_music_hold.on) return;
    const Fade fade = m_fade;
    const double t = (now - fade.start) / fade.seconds;
    // Fading from 1 to 0 over 2 seconds, 0.5 seconds in gives t = 0.25 and volume 0.75. The call
    // is virtual, so an output device follows each step.
    music_set_volume(t >= 1 ? fade.to : fade.from + (fade.to - fade.from) * static_cast<float>(t));
    if (t < 1) m_fade = fade;  // the set above ended it; it goes on
}

}  // namespace eng
