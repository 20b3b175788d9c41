#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/backends/sdl/sdl_audio.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::shared_ptr<eng::Clip> write_wav(const std::filesystem::path& file, float seconds) {
    // Two bytes per sample: 2.0 seconds give 44100 samples and 88200 bytes.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream f(file, std::ios::binary);
    // Both helpers write in the host's byte order, so they rely on a little-endian host to match
    // the WAV format.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    // A square wave with a period of 50 samples, 441 Hz at this rate. The cast keeps the bit
    // pattern of -2000.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50 < 25) ? 2000 : -2000));
    // Must come before wav_length_seconds, which reads the file: unflushed data would be missing.
    f.close();
    auto c = std::make_shared<eng::Clip>();
    c->name = file.stem().string();
    c->path = "Audio/" + c->name;
    c->file = file;
    c->length = eng::wav_length_seconds(file);
    return c;
}

class SdlAudioTest : public test_support::GameTest {
protected:
    SdlAudioTest() : GameTest("sdl-audio") {}
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { SDL_Quit(); }
};

// What the game asks for reaches the mixer, and the base class still keeps
// its record (the game reads what is playing from it either way).
TEST_F(SdlAudioTest, DrivesTheMixerAndKeepsTheRecord) {
    eng::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    auto bgm = write_wav(m_dir / "Bgm.wav", 2.0f);
    auto se = write_wav(m_dir / "Btn.wav", 1.0f);

    audio.music_play(bgm, true, 0.5f);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Passing -1 asks for the volume without changing it. The mixer's full volume is 128, so 0.5
    // gives 64 and 0.25 gives 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio.music_set_volume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.25f);

    EXPECT_EQ(audio.effect_play(se, 1.0f), 0);
    EXPECT_EQ(audio.effect_play(se, 0.5f), 1);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Playing(1), 1);
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    EXPECT_EQ(audio.effects_playing(), 2);

    audio.effect_stop_all();
    audio.music_stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(audio.music_playing());

    // One music play and two effects. Volume changes and stops add no entry.
    ASSERT_EQ(audio.played().size(), 3u);
    EXPECT_EQ(audio.played()[0].channel, "music");
    EXPECT_EQ(audio.played()[0].clip, "Bgm");
    EXPECT_TRUE(audio.played()[0].loop);
    EXPECT_EQ(audio.played()[2].channel, "se");
    EXPECT_FLOAT_EQ(audio.played()[2].volume, 0.5f);

    // A clip that will not load is still recorded, and nothing breaks.
    auto broken = std::make_shared<eng::Clip>(*se);
    // Changes a copy, so the working clip keeps its file.
    broken->file = m_dir / "missing.wav";
    broken->name = "missing";
    EXPECT_EQ(audio.effect_play(broken, 1.0f), 0);
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_EQ(audio.played().back().clip, "missing");
}

}  // namespace
