/*
 * Plays clips on the headless engine's audio output, lets simulated time pass and checks what is
 * still sounding, how loud, and on which channel. A clip here is just a name and a length in
 * seconds, so h->run_seconds() decides when a sound is over. Holding a channel stops the clock of
 * its sound, and for music the fade as well, until the channel is released.
 */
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
    // 0.5 s and 0.6 s have passed, more than the fade's 1 s, so the volume is exactly the target.
    EXPECT_FLOAT_EQ(out.music_volume(), 0.0f);
    EXPECT_FALSE(out.music_fading());
    out.music_fade_to(1.0f, 1.0f);
    out.music_stop();  // stopping ends the fade where it is
    h->run_seconds(0.5);
    EXPECT_FLOAT_EQ(out.music_volume(), 0.0f);

    auto blip = std::make_shared<eng::Clip>();
    blip->name = "Btn";
    blip->length = 0.5f;
    // The lowest free channel is handed out first, so the index returned equals i.
    for (int i = 0; i < eng::AudioOut::kEffectChannels; ++i) EXPECT_EQ(out.effect_play(blip, 1), i);
    EXPECT_EQ(out.effect_play(blip, 1), -1);  // every channel busy
    h->run_seconds(0.6);
    EXPECT_EQ(out.effects_playing(), 0);
    EXPECT_EQ(out.effect_play(blip, 1), 0);
    EXPECT_EQ(out.played().front().clip, "Bgm");
}

TEST_F(EngineTest, AHeldChannelStandsStillAndGoesOnFromThere) {
    auto song = std::make_shared<eng::Clip>();
    song->name = "Song";
    song->length = 2;
    auto blip = std::make_shared<eng::Clip>();
    blip->name = "Btn";
    blip->length = 0.5f;
    auto& out = engine().audio();

    out.music_play(song, false, 1.0f);
    out.music_fade_to(0.0f, 1.0f);
    const int fx = out.effect_play(blip, 1);
    h->run_seconds(0.25);
    const float before = out.music_volume();
    out.music_hold(true);
    out.effect_hold(fx, true);
    out.effect_hold(fx, true);  // the same state twice changes nothing
    h->run_seconds(3);          // longer than the song and the effect
    EXPECT_FLOAT_EQ(out.music_volume(), before) << "a held fade does not advance";
    EXPECT_TRUE(out.music_playing()) << "the song's clock stood still";
    EXPECT_TRUE(out.effect_playing(fx)) << "a held effect keeps its channel";

    out.music_hold(false);
    out.effect_hold(fx, false);
    // The effect was held at 0.25 s of its 0.5 s. After this 0.2 s it has 0.05 s left, and the
    // next 0.2 s ends it.
    h->run_seconds(0.2);
    EXPECT_TRUE(out.effect_playing(fx)) << "what was left of it plays on";
    EXPECT_LT(out.music_volume(), before);
    h->run_seconds(0.2);
    EXPECT_FALSE(out.effect_playing(fx));
    h->run_seconds(2);
    EXPECT_FALSE(out.music_playing());
    EXPECT_EQ(out.holds(), (std::vector<std::string>{"music held", "se 0 held", "music released", "se 0 released"}));
}

TEST_F(EngineTest, ASoundStartedOnAHeldChannelStartsHeld) {
    auto song = std::make_shared<eng::Clip>();
    song->name = "Song";
    song->length = 1;
    auto& out = engine().audio();
    out.music_hold(true);
    // A hold belongs to the channel, so it can be set while nothing plays there.
    for (int i = 0; i < eng::AudioOut::kEffectChannels; ++i) out.effect_hold(i, true);
    out.music_stop();
    out.music_play(song, false, 1.0f);
    const int fx = out.effect_play(song, 1);
    h->run_seconds(2);
    EXPECT_TRUE(out.music_playing());
    EXPECT_TRUE(out.effect_playing(fx));
    out.music_hold(false);
    out.effect_hold(fx, false);
    // No time counted while held, so the full 1 s is still ahead: playing at 0.5 s, over at 1.1 s.
    h->run_seconds(0.5);
    EXPECT_TRUE(out.music_playing());
    h->run_seconds(0.6);
    EXPECT_FALSE(out.music_playing());
    EXPECT_FALSE(out.effect_playing(fx));
}
