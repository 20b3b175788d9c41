#include "core_fixture.hpp"

using coretest::EngineTest;

TEST_F(EngineTest, MusicFadesOverRealTimeAndEffectsUseAPoolOfChannels) {
    auto clip = std::make_shared<eng::Clip>();
    clip->name = "Bgm";
    clip->length = 10;
    auto& out = engine().audio();
    out.music_play(clip, true, 1.0f);
    out.music_fade_to(0.0f, 1.0f);
    engine().set_time_scale(0);  // a game pause does not hold the fade
    h->run_seconds(0.5);
    EXPECT_NEAR(out.music_volume(), 0.5f, 0.05f);
    EXPECT_TRUE(out.music_fading());
    h->run_seconds(0.6);
    EXPECT_FLOAT_EQ(out.music_volume(), 0.0f);
    EXPECT_FALSE(out.music_fading());
    out.music_fade_to(1.0f, 1.0f);
    out.music_stop();  // stopping ends the fade where it is
    h->run_seconds(0.5);
    EXPECT_FLOAT_EQ(out.music_volume(), 0.0f);

    auto blip = std::make_shared<eng::Clip>();
    blip->name = "Btn";
    blip->length = 0.5f;
    for (int i = 0; i < eng::AudioOut::kEffectChannels; ++i) EXPECT_EQ(out.effect_play(blip, 1), i);
    EXPECT_EQ(out.effect_play(blip, 1), -1);  // every channel busy
    h->run_seconds(0.6);
    EXPECT_EQ(out.effects_playing(), 0);
    EXPECT_EQ(out.effect_play(blip, 1), 0);
    EXPECT_EQ(out.played().front().clip, "Bgm");
}
