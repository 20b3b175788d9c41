// Music and effects: the fade between pieces, the channel pool, the stored
// volumes, unknown names, and the clips themselves.
#include <cstdlib>

#include "engine/core/resources.hpp"
#include "frame/frame_fixture.hpp"

namespace frame_test {
namespace {

using frame::AudioManager;

class AudioManagerTest : public FrameTest {
protected:
    // Looked up on every call instead of stored, so it follows the current engine when a test
    // boots a second time. The pointer is dereferenced unchecked, so boot() has to come first.
    AudioManager& audio() { return *AudioManager::Instance(engine()); }
    // When the music clip `name` started, in sound-clock seconds, or -1.
    double started(const std::string& name) {
        // Returns the first matching start. Later starts of the same clip are not seen, and -1
        // cannot be mistaken for a real time.
        for (const auto& p : engine().audio().played())
            if (p.channel == "music" && p.clip == name) return p.at;
        return -1;
    }
};

TEST_F(AudioManagerTest, TheSamePieceNeitherRestartsNorFades) {
    boot();
    audio().PlayBGM("Bgm_Bijyutu");
    h().run_seconds(1);
    // Asking for the piece already playing must change nothing: no fade begins, the volume stays
    // at 1, and the engine's list of started clips keeps its single entry.
    audio().PlayBGM("Bgm_Bijyutu");
    h().run_seconds(1);
    EXPECT_FALSE(audio().bgm_fading());
    EXPECT_FLOAT_EQ(audio().bgm_volume(), 1);
    EXPECT_EQ(engine().audio().played().size(), 1u);
}

TEST_F(AudioManagerTest, AnotherPieceFadesTheFirstAtOneAndAHalfPerSecondThenStarts) {
    boot();
    audio().PlayBGM("Bgm_Bijyutu");
    h().step();
    // Read before the request and from the sound clock, the same clock that started() reports, so
    // the two can be subtracted below.
    const double asked = engine().audio().now();
    audio().PlayBGM("Bgm_Tark", AudioManager::BGM_FADE_SPEED_RATE_HIGH);
    h().run_seconds(0.4);
    EXPECT_EQ(audio().bgm_name(), "Bgm_Bijyutu");
    // After 0.4 s at 1.5 per second the volume is 1 - 0.6 = 0.4. The tolerance of 0.03 equals 0.02
    // s of fading. The old name is still reported, because the next piece only waits during the
    // fade.
    EXPECT_NEAR(audio().bgm_volume(), 1 - 0.4 * 1.5, 0.03);
    // Asserted because without the change of piece started() would return -1 and the timing check
    // below would mean nothing.
    ASSERT_TRUE(h().run_until([&] { return audio().bgm_name() == "Bgm_Tark"; }, 2));
    // 1 / 1.5 s to silence, then the next piece at once, at the stored volume.
    EXPECT_NEAR(started("Bgm_Tark") - asked, 1 / 1.5, 2 * eng::Headless::kFrame);
    EXPECT_FLOAT_EQ(audio().bgm_volume(), 1);
    EXPECT_FALSE(audio().bgm_fading());
}

TEST_F(AudioManagerTest, WithTheMusicSwitchedOffPiecesStartSilentAndFadesEndAtOnce) {
    boot();
    // The first argument is the music volume, the second the effects volume.
    audio().ChangeVolume(0, 1);
    audio().PlayBGM("Bgm_Bijyutu");
    h().step();
    // A muted piece still counts as playing; it just runs at volume 0.
    EXPECT_TRUE(audio().bgm_playing());
    EXPECT_FLOAT_EQ(audio().bgm_volume(), 0);
    audio().PlayBGM("Bgm_Ad");
    // One step is enough here, while a fade from full volume at the high rate takes about 0.67 s:
    // at volume 0 there is nothing left to fade.
    h().step();
    EXPECT_EQ(audio().bgm_name(), "Bgm_Ad");
    EXPECT_FLOAT_EQ(audio().bgm_volume(), 0);
}

TEST_F(AudioManagerTest, StopAndAStartOnASilentChannelEndARunningFade) {
    boot();
    audio().PlayBGM("Bgm_Bijyutu");
    h().step();
    audio().PlayBGM("Bgm_Ad");
    h().run_seconds(0.3);
    // Stopping in the middle of a fade must clear three things: the fade itself, the lowered
    // volume and the piece waiting behind it.
    audio().StopBGM();
    EXPECT_FALSE(audio().bgm_fading());
    EXPECT_FLOAT_EQ(audio().bgm_volume(), 1);
    h().run_seconds(1);
    EXPECT_FALSE(audio().bgm_playing());  // the queued piece is forgotten

    audio().PlayBGM("Bgm_Bijyutu");
    h().step();
    audio().FadeOutBGM(AudioManager::BGM_FADE_SPEED_RATE_LOW);
    h().run_seconds(0.3);
    // Stops the engine's channel directly, without going through the manager, so the manager still
    // has a fade under way when the next PlayBGM arrives. That call must end the fade, or it would
    // go on lowering the volume of the new piece.
    engine().audio().music_stop();  // the channel falls silent under the fade
    audio().PlayBGM("Bgm_Tark");
    h().run_seconds(1.5);
    EXPECT_EQ(audio().bgm_name(), "Bgm_Tark");
    EXPECT_FLOAT_EQ(audio().bgm_volume(), 1);
}

TEST_F(AudioManagerTest, EffectsBeyondTheTwentyChannelsAreDropped) {
    boot();
    // All 21 requests come without a step in between, so no channel can become free and the last
    // request finds none.
    for (int i = 0; i < AudioManager::SE_SOURCE_NUM + 1; ++i) audio().PlaySE("Hakusyu");
    EXPECT_EQ(audio().se_playing(), AudioManager::SE_SOURCE_NUM);
    // A channel is free again once its effect has played out.
    h().run_seconds(1.6);
    // 1.6 s is longer than the 1.5 s that the clip table below allows an effect, so every channel
    // has played out by now.
    EXPECT_EQ(audio().se_playing(), 0);
    audio().PlaySE("Btn");
    EXPECT_EQ(audio().se_playing(), 1);
    audio().StopSE();
    EXPECT_EQ(audio().se_playing(), 0);
}

TEST_F(AudioManagerTest, VolumesLiveInTheSettingsStoreAcrossRuns) {
    boot();
    EXPECT_FLOAT_EQ(audio().bgm_volume(), AudioManager::BGM_VOLUME_DEFULT);
    audio().ChangeVolume(0, 1);
    engine().request_quit();
    h().step();
    stop_engine();

    // Clears what the process holds in memory, so the volumes read after the second boot have to
    // come from the settings store.
    frame::reset_process_state();
    boot();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_FLOAT_EQ(engine().settings().get_float(AudioManager::BGM_VOLUME_KEY, -1), 0);
    EXPECT_FLOAT_EQ(engine().settings().get_float(AudioManager::SE_VOLUME_KEY, -1), 1);
    EXPECT_FLOAT_EQ(audio().bgm_volume(), 0);
    audio().PlaySE("OK");
    // back() on an empty list is undefined, hence the assertion first.
    ASSERT_FALSE(engine().audio().played().empty());
    EXPECT_FLOAT_EQ(engine().audio().played().back().volume, 1);
}

TEST_F(AudioManagerTest, UnknownClipNamesAreLoggedAndIgnored) {
    boot();
    audio().PlaySE("Nope");
    audio().PlayBGM("Bgm_Nope");
    h().step();
    EXPECT_TRUE(logged("Nopeという名前のSEがありません"));
    EXPECT_TRUE(logged("Bgm_Nopeという名前のBGMがありません"));
    EXPECT_TRUE(engine().audio().played().empty());
    // A name that is not found must not use up one of the channels.
    EXPECT_EQ(audio().se_playing(), 0);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
    boot();
    eng::Object* extra = engine().world().create("AudioManager2");
    extra->add<AudioManager>();
    // The removal is checked only after a step, so it may happen during the frame instead of
    // inside add().
    h().step();
    EXPECT_EQ(engine().world().find_components<AudioManager>().size(), 1u);
    EXPECT_NE(engine().world().find("AudioManager2"), nullptr);  // only the component goes
}

class SoundClipsTest : public test_support::GameTest {
protected:
    SoundClipsTest() : GameTest("sfx") {}
};

// Every clip the game asks for, with a sensible length.
TEST_F(SoundClipsTest, EveryNamedClipExistsWithItsLength) {
    struct Case {
        const char* path;
        float min_s, max_s;
    };
    const Case cases[] = {
        {"Audio/BGM/Bgm_Bijyutu", 8, 20}, {"Audio/BGM/Bgm_Tark", 8, 20},  {"Audio/BGM/Bgm_Ad", 8, 20},
        {"Audio/SE/Btn", 0.1f, 1.5f},     {"Audio/SE/KatenOpen", 0.1f, 1.5f}, {"Audio/SE/Jyajan", 0.1f, 1.5f},
        {"Audio/SE/Okane_Regi", 0.1f, 1.5f}, {"Audio/SE/Start", 0.1f, 1.5f}, {"Audio/SE/Peta", 0.1f, 1.5f},
        {"Audio/SE/OK", 0.1f, 1.5f},      {"Audio/SE/NG", 0.1f, 1.5f},    {"Audio/SE/Hunmer", 0.1f, 1.5f},
        {"Audio/SE/Hakusyu", 0.1f, 1.5f}, {"Audio/SE/Coin_get", 0.1f, 1.5f}, {"Audio/SE/Kaiwa_0", 0.1f, 1.5f},
        {"Audio/SE/Kaiwa_1", 0.1f, 1.5f}, {"Audio/SE/Kaiwa_2", 0.1f, 1.5f}, {"Audio/SE/Kaiwa_3", 0.1f, 1.5f},
    };
    eng::Resources res(MUSEUM_ASSETS_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        eng::ClipRef clip = res.clip(c.path);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length, c.min_s);
        EXPECT_LE(clip->length, c.max_s);
    }
    std::uintmax_t total = 0;
    for (auto& e : fs::recursive_directory_iterator(fs::path(MUSEUM_ASSETS_DIR) / "Audio"))
        if (e.path().extension() == ".wav") total += e.file_size();
    EXPECT_LT(total, 6u * 1024 * 1024);
}

// The committed clips are exactly what the generator makes.
TEST_F(SoundClipsTest, RegeneratingGivesIdenticalBytes) {
    const fs::path tool = fs::path(MUSEUM_BINARY_DIR) / "tools/sfx/sfxgen";
    if (!fs::exists(tool)) GTEST_SKIP() << "sfxgen is not built in " << MUSEUM_BINARY_DIR;
    const fs::path out = m_dir / "clips";
    const std::string command = "'" + tool.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path committed = fs::path(MUSEUM_ASSETS_DIR) / "Audio";
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(e.path(), out);
        SCOPED_TRACE(rel.string());
        ASSERT_TRUE(fs::exists(committed / rel));
        EXPECT_TRUE(read_whole(e.path()) == read_whole(committed / rel));
    }
    EXPECT_EQ(files, 18);
}

}  // namespace
}  // namespace frame_test
