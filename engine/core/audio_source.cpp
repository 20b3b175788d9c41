/*
 * Passes a pitch change on to the engine's audio output as a hold or release of the channel this
 * source names.
 */
#include "engine/core/audio_source.hpp"

#include "engine/core/engine.hpp"

namespace eng {

void AudioSource::set_pitch(float pitch) {
    m_pitch = pitch;
    hold(pitch == 0);
}

void AudioSource::hold(bool held) {
    AudioOut& out = engine().audio();
    switch (m_channel) {
        case Channel::Music: out.music_hold(held); break;
        case Channel::Effect: out.effect_hold(m_index, held); break;
        case Channel::None: break;
    }
}

void AudioSource::on_destroy() {
    // At another pitch this source holds nothing.
    if (m_pitch == 0) hold(false);
}

}  // namespace eng
