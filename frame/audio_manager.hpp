#pragma once
// AudioManager: the game's music and sound effects by clip name. One looping
// music channel and 20 effect channels; every clip of "Audio/BGM" and
// "Audio/SE" is loaded once at creation. A different piece fades the current
// one out before it starts. Volumes live in the engine's settings store under
// "bgm_volume_key" and "se_volume_key" (default 1).
//
// Rules:
// - Unknown clip names are logged and do nothing.
// - An effect asked for while all 20 channels are busy is dropped.
// - Stopping the music (a scene change does) or starting a piece on a silent
//   channel ends a running fade, so an old fade never takes the next scene's
//   music away or replaces it with the old scene's queued piece.
// - Its 21 channels are sound sources on its object (music first, then the
//   20 effect channels); pitch 0 on one holds it, and a held music channel
//   holds its fade too.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/audio_source.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "frame/scene_singleton.hpp"

namespace frame {

class AudioManager : public SceneSingleton<AudioManager> {
public:
    static constexpr const char* kName = "AudioManager";
    static constexpr const char* BGM_PATH = "Audio/BGM";
    static constexpr const char* SE_PATH = "Audio/SE";
    static constexpr float BGM_FADE_SPEED_RATE_HIGH = 1.5f;
    static constexpr float BGM_FADE_SPEED_RATE_LOW = 1.2f;
    static constexpr int SE_SOURCE_NUM = 20;
    static constexpr const char* BGM_VOLUME_KEY = "bgm_volume_key";
    static constexpr float BGM_VOLUME_DEFULT = 1;
    static constexpr const char* SE_VOLUME_KEY = "se_volume_key";
    static constexpr float SE_VOLUME_DEFULT = 1;

    void PlaySE(std::string_view name);
    // Plays the remembered effect on the first free channel.
    void DelayPlaySE();
    void PlayBGM(std::string_view name, float fadeSpeedRate = BGM_FADE_SPEED_RATE_HIGH);
    // Fades the music out at `fadeSpeedRate` volume per second; nothing follows.
    void FadeOutBGM(float fadeSpeedRate);
    // Stops the music at once and ends any fade.
    void StopBGM();
    void StopSE();
    // Sets both volumes and keeps them in the settings store.
    void ChangeVolume(float bgmVolume, float seVolume);

    // What plays now.
    bool bgm_playing() const;
    std::string bgm_name() const;
    float bgm_volume() const;
    bool bgm_fading() const { return _isFadeOut; }
    int se_playing() const;
    float se_volume() const { return m_se_volume; }
    bool has_bgm(std::string_view name) const { return _bgmDic.count(std::string(name)) > 0; }
    bool has_se(std::string_view name) const { return _seDic.count(std::string(name)) > 0; }

    // The music channel, then the effect channels.
    std::vector<eng::Ref<eng::AudioSource>> sources() const;

protected:
    // Keeps the first one only; sets up the channels and loads every clip.
    void on_create() override;
    // Runs the music fade.
    void on_update(const eng::FrameTime& time) override;

private:
    struct SeChannel {
        eng::ClipRef clip;
        double ends = 0;  // sound clock seconds
    };
    bool channel_busy(const SeChannel& c) const;
    float stored_bgm_volume() const;
    // Ends a fade and brings the music volume back to the stored one.
    void cancel_fade();

    float _bgmFadeSpeedRate = BGM_FADE_SPEED_RATE_HIGH;
    std::string _nextBGMName;
    std::string _nextSEName;
    bool _isFadeOut = false;
    std::vector<SeChannel> _seSourceList;
    eng::Ref<eng::AudioSource> _bgmSource;
    std::vector<eng::Ref<eng::AudioSource>> _seSources;
    float m_se_volume = SE_VOLUME_DEFULT;
    std::map<std::string, eng::ClipRef, std::less<>> _bgmDic;
    std::map<std::string, eng::ClipRef, std::less<>> _seDic;
    bool m_ready = false;
};

}  // namespace frame
