// The game's sound under an ad: scenes that carry the sound pause hold
// AudioManager's channels while the ad plugin pauses the game.
#include "publisher/sound_pause_components.hpp"

#include "frame/audio_manager.hpp"
#include "frame/scene_table.hpp"
#include "frame/scenes.hpp"
#include "publisher_fixture.hpp"

namespace pubtest {
namespace {

using frame::AudioManager;
using veltrix::SoundPauseComponents;
using veltrix::VeltrixSystem;

class SoundPauseTest : public PublisherTest {
protected:
    // The base SetUp has to run first, because engine() and world() are used straight after it.
    // The audio manager is made by hand, so these tests do not need a scene that brings one.
    void SetUp() override {
        PublisherTest::SetUp();
        frame::register_frame(engine());
        audio = world().create("AudioManager")->add<AudioManager>();
    }
    void load(int scene) {
        world().load_scene(scene);
        h->step();
    }
    eng::AudioOut& out() { return engine().audio(); }
    // The music counts as one and each held effect channel as one more, so the 21 expected below
    // is the music plus twenty effects.
    int held() {
        int n = out().music_held();
        for (int i = 0; i < eng::AudioOut::kEffectChannels; ++i) n += out().effect_held(i);
        return n;
    }
    AudioManager* audio = nullptr;
};

TEST_F(SoundPauseTest, TheScenesAnAdCanInterruptHoldEveryChannelUnderIt) {
    struct Case {
        int scene;
        bool carries;
    };
    for (const Case& c : {Case{frame::kSceneMuseum, true}, Case{frame::kSceneRestoration, true},
                          Case{frame::kSceneStory, true}, Case{frame::kSceneTitle, false}}) {
        SCOPED_TRACE(frame::scene_name(c.scene));
        load(c.scene);
        eng::Log::get().start_capture();
        VeltrixSystem::SetGamePauseActive(engine(), true);
        EXPECT_EQ(held(), c.carries ? 21 : 0);
        EXPECT_EQ(logged("SoundPauseEvents::SEND_GAME_PAUSE"), c.carries);
        VeltrixSystem::SetGamePauseActive(engine(), false);
        EXPECT_EQ(held(), 0);
        EXPECT_EQ(logged("SoundPauseEvents::SEND_GAME_LIVE"), c.carries);
        // The count is taken after every load, so a component left over from the previous scene
        // would show up as 2, or as 1 in the title scene.
        EXPECT_EQ(world().find_components<SoundPauseComponents>().size(), c.carries ? 1u : 0u)
            << "one per scene, gone with it";
    }
}

TEST_F(SoundPauseTest, TheMusicStopsWhereItStoodAndTheFadeGoesOnAfterTheAd) {
    load(frame::kSceneMuseum);
    audio->PlayBGM("Bgm_Bijyutu");
    audio->PlayBGM("Bgm_Tark");  // the museum's piece fades out first
    // The time is chosen to land in the middle of the fade. The two assertions after it guard
    // this: at a volume of exactly 0 or 1 the later equality could hold even if the fade were not
    // being stopped.
    h->run_seconds(0.2);
    const float stood = audio->bgm_volume();
    ASSERT_LT(stood, 1.0f);
    ASSERT_GT(stood, 0.0f);
    VeltrixSystem::SetGamePauseActive(engine(), true);
    // Even a frame of game time while held must not move the fade.
    engine().set_time_scale(1);
    h->run_seconds(2);
    EXPECT_FLOAT_EQ(audio->bgm_volume(), stood);
    EXPECT_EQ(audio->bgm_name(), "Bgm_Bijyutu");
    VeltrixSystem::SetGamePauseActive(engine(), false);
    // One second of running time is enough for the rest of the fade and the change of piece.
    h->run_seconds(1);
    EXPECT_EQ(audio->bgm_name(), "Bgm_Tark") << "the fade ended and the next piece began";
    EXPECT_EQ(out().holds().front(), "music held");
}

TEST_F(SoundPauseTest, EmptySlotsAndNoSourcesAreFine) {
    auto* host = world().create("Host");
    auto* empty = host->add<SoundPauseComponents>();
    auto* gappy = world().create("Gappy")->add<SoundPauseComponents>();
    // Both kinds of empty slot, a null pointer and an empty reference, surround one real source.
    // The total of 1 below shows that they are skipped and do not end the walk early, and that the
    // component without any sources adds nothing.
    gappy->CAudiosources = {nullptr, audio->sources()[0], eng::Ref<eng::AudioSource>()};
    (void)empty;
    VeltrixSystem::SetGamePauseActive(engine(), true);
    EXPECT_TRUE(out().music_held());
    EXPECT_EQ(held(), 1);
    VeltrixSystem::SetGamePauseActive(engine(), false);
    EXPECT_FALSE(out().music_held());
}

TEST_F(SoundPauseTest, LeavingTheSceneUnderAnAdLetsTheSoundGoOn) {
    load(frame::kSceneStory);
    VeltrixSystem::SetGamePauseActive(engine(), true);
    ASSERT_EQ(held(), 21);
    // The scene changes while the pause is still on, so the release has to come from the component
    // going away and not from the end of the pause.
    load(frame::kSceneTitle);
    EXPECT_EQ(held(), 0) << "no scene is left to release them";
    EXPECT_TRUE(world().find_components<SoundPauseComponents>().empty());
    // The pause now ends with no component left to hear it, and the count must stay at 0.
    VeltrixSystem::SetGamePauseActive(engine(), false);
    EXPECT_EQ(held(), 0);
}

TEST_F(SoundPauseTest, ASceneAddsItsPauseOnceInOneCall) {
    load(frame::kSceneTitle);
    eng::Object* a = world().create("A");
    SoundPauseComponents* first = SoundPauseComponents::AddTo(*a);
    EXPECT_EQ(first->CAudiosources.size(), 21u);
    // The second call names another object and still gets the component on the first one. The
    // search therefore covers the whole scene, and callers must not assume that the result sits on
    // the object they passed.
    EXPECT_EQ(SoundPauseComponents::AddTo(*world().create("B")), first);
}

}  // namespace
}  // namespace pubtest
