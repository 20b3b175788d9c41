/*
 * Plays music and effects by clip name through the engine's audio output. When another piece is
 * already playing, PlayBGM only queues the new name and raises the fade flag; on_update then
 * lowers the volume frame by frame, stops the old piece and calls PlayBGM again for the queued
 * one. Effects go from PlaySE to DelayPlaySE, which books the first channel whose end time has
 * passed. The play calls do nothing until on_create has loaded the clips.
 */
#include "frame/audio_manager.hpp"

#include "engine/util/log.hpp"

namespace frame {

namespace {
// An effect of unknown length holds its channel this long.
constexpr double kUnknownEffectLength = 0.2;
}  // namespace

void AudioManager::on_create() {
    // A second manager leaves before `m_ready` is set, so play calls that still reach it are
    // ignored.
    if (Instance(engine()) != this) {
        destroy();
        return;
    }
    object().set_persistent();
    eng::AudioOut& out = engine().audio();
    out.music_set_volume(stored_bgm_volume());
    m_se_volume = engine().settings().get_float(SE_VOLUME_KEY, SE_VOLUME_DEFULT);
    _seSourceList.assign(SE_SOURCE_NUM, SeChannel{});
    _bgmSource = object().add<eng::AudioSource>();
    _bgmSource->set_channel(eng::AudioSource::Channel::Music);
    for (int i = 0; i < SE_SOURCE_NUM; ++i) {
        auto* source = object().add<eng::AudioSource>();
        source->set_channel(eng::AudioSource::Channel::Effect, i);
        _seSources.emplace_back(source);
    }
    // Clips are keyed by name alone, so a later clip with the same name replaces the earlier one.
    for (const auto& clip : engine().resources().clips_in(BGM_PATH)) _bgmDic[clip->name] = clip;
    for (const auto& clip : engine().resources().clips_in(SE_PATH)) _seDic[clip->name] = clip;
    m_ready = true;
}

float AudioManager::stored_bgm_volume() const {
    return engine().settings().get_float(BGM_VOLUME_KEY, BGM_VOLUME_DEFULT);
}

// A channel frees itself once the sound clock reaches `ends`; its old clip may stay in the slot.
bool AudioManager::channel_busy(const SeChannel& c) const { return c.clip && engine().audio().now() < c.ends; }

void AudioManager::PlaySE(std::string_view name) {
    if (!m_ready) return;
    if (!has_se(name)) {
        eng::log_warning(std::string(name) + "という名前のSEがありません");
        return;
    }
    _nextSEName = name;
    DelayPlaySE();
}

void AudioManager::DelayPlaySE() {
    auto it = _seDic.find(_nextSEName);
    if (it == _seDic.end()) return;
    eng::AudioOut& out = engine().audio();
    for (SeChannel& c : _seSourceList)
        if (!channel_busy(c)) {
            c.clip = it->second;
            // With the clock at 10.0, a clip of length 0 holds the channel until 10.2.
            c.ends = out.now() + (c.clip->length > 0 ? c.clip->length : kUnknownEffectLength);
            out.effect_play(c.clip, m_se_volume);
            return;
        }
    // Every channel busy: the effect is dropped.
}

void AudioManager::PlayBGM(std::string_view name, float fadeSpeedRate) {
    if (!m_ready) return;
    auto it = _bgmDic.find(name);
    if (it == _bgmDic.end()) {
        eng::log_warning(std::string(name) + "という名前のBGMがありません");
        return;
    }
    eng::AudioOut& out = engine().audio();
    if (!out.music_playing()) {
        _nextBGMName.clear();
        // This must come before music_play: it restores the stored volume, which the new piece
        // then takes from music_volume().
        cancel_fade();
        out.music_play(it->second, true, out.music_volume());
    } else if (bgm_name() != name) {
        // Another request during the fade overwrites this name, so only the latest piece follows.
        _nextBGMName = name;
        _isFadeOut = true;
        _bgmFadeSpeedRate = fadeSpeedRate;
    }
}

void AudioManager::FadeOutBGM(float fadeSpeedRate) {
    _bgmFadeSpeedRate = fadeSpeedRate;
    _isFadeOut = true;
}

void AudioManager::StopBGM() {
    engine().audio().music_stop();
    _nextBGMName.clear();
    cancel_fade();
}

// Does nothing without a running fade, so the current volume is then left alone.
void AudioManager::cancel_fade() {
    if (!_isFadeOut) return;
    _isFadeOut = false;
    engine().audio().music_set_volume(stored_bgm_volume());
}

void AudioManager::StopSE() {
    // Without clearing the slots, the silenced channels would count as busy until their old end
    // times.
    for (SeChannel& c : _seSourceList) c = SeChannel{};
    engine().audio().effect_stop_all();
}

void AudioManager::ChangeVolume(float bgmVolume, float seVolume) {
    engine().audio().music_set_volume(bgmVolume);
    m_se_volume = seVolume;
    // The stored value matters during play too, as the end of a fade brings the music back to it.
    engine().settings().set_float(BGM_VOLUME_KEY, bgmVolume);
    engine().settings().set_float(SE_VOLUME_KEY, seVolume);
}

std::vector<eng::Ref<eng::AudioSource>> AudioManager::sources() const {
    std::vector<eng::Ref<eng::AudioSource>> all{_bgmSource};
    all.insert(all.end(), _seSources.begin(), _seSources.end());
    return all;
}

void AudioManager::on_update(const eng::FrameTime& time) {
    if (!_isFadeOut) return;
    eng::AudioOut& out = engine().audio();
    // A held channel keeps its volume where it stood.
    if (out.music_held()) return;
    // At rate 1.5 a frame of 0.02 s takes off 0.03, so a fade from 1 lasts about 0.67 s.
    const float volume = out.music_volume() - time.delta * _bgmFadeSpeedRate;
    if (volume > 0) {
        out.music_set_volume(volume);
        return;
    }
    // The order matters: PlayBGM below starts the piece at once only on a silent channel, and at
    // the volume it finds there, which must be the stored one again.
    out.music_stop();
    out.music_set_volume(stored_bgm_volume());
    _isFadeOut = false;
    if (!_nextBGMName.empty()) {
        // PlayBGM takes a view and clears `_nextBGMName` itself, so the name is passed from a
        // local string.
        const std::string next = std::move(_nextBGMName);
        _nextBGMName.clear();
        PlayBGM(next, BGM_FADE_SPEED_RATE_HIGH);
    }
}

bool AudioManager::bgm_playing() const { return engine().audio().music_playing(); }

std::string AudioManager::bgm_name() const {
    // A stopped piece has no name here, even if its clip is still set.
    const eng::ClipRef& clip = engine().audio().music_clip();
    return clip && engine().audio().music_playing() ? clip->name : std::string();
}

float AudioManager::bgm_volume() const { return engine().audio().music_volume(); }

int AudioManager::se_playing() const {
    int n = 0;
    for (const SeChannel& c : _seSourceList) n += channel_busy(c) ? 1 : 0;
    return n;
}

}  // namespace frame
