#include "engine/core/audio.hpp"

namespace eng {

void AudioOut::music_play(const ClipRef& clip, bool loop, float volume) {
    if (!clip) return;
    m_fade.on = false;
    m_music = clip;
    m_music_loop = loop;
    m_music_started = m_now;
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
    if (seconds <= 0) return music_set_volume(target);
    m_fade = {true, m_music_volume, target, m_now, seconds};
}

bool AudioOut::music_playing() const {
    if (!m_music_on || !m_music) return false;
    // A clip of unknown length counts as playing until stopped.
    return m_music_loop || m_music->length <= 0 || m_now < m_music_started + m_music->length;
}

int AudioOut::effect_play(const ClipRef& clip, float volume) {
    if (!clip) return -1;
    for (int i = 0; i < kEffectChannels; ++i)
        if (!effect_playing(i)) {
            m_effects[i] = {clip, m_now + (clip->length > 0 ? clip->length : 0.2), true};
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
    return c.on && m_now < c.ends;
}

int AudioOut::effects_playing() const {
    int n = 0;
    for (int i = 0; i < kEffectChannels; ++i) n += effect_playing(i) ? 1 : 0;
    return n;
}

void AudioOut::update(double now) {
    m_now = now;
    if (!m_fade.on) return;
    const Fade fade = m_fade;
    const double t = (now - fade.start) / fade.seconds;
    music_set_volume(t >= 1 ? fade.to : fade.from + (fade.to - fade.from) * static_cast<float>(t));
    if (t < 1) m_fade = fade;  // the set above ended it; it goes on
}

}  // namespace eng
