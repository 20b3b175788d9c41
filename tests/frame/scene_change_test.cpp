// Scene changes: the order of their steps, the curtain, and the fade's ends.
#include "engine/core/display.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frame/frame_fixture.hpp"

namespace frame_test {
namespace {

using frame::AudioManager;
using frame::Data_Manager;
using frame::FadeInOut;
using frame::SaveData;

// Counts "Screen_End" on an object labelled "Screen_Message".
class ScreenEndCounter : public eng::Component {
public:
    int count = 0;

protected:
    void on_create() override { on_message(FadeInOut::kScreenEnd, [this] { ++count; }); }
};

// A full-screen button under the scene's canvas that counts its clicks.
void add_button(eng::Engine& engine, int& clicks) {
    eng::Object* canvas = engine.world().find_by_label(frame::kCanvasLabel);
    eng::Object* b = canvas->create_child("Button");
    b->add<eng::RectTransform>()->stretch();
    b->add<eng::Image>();
    b->add<eng::Button>()->set_on_click([&clicks] { ++clicks; });
}

float curtain_alpha(FadeInOut& fade) {
    eng::Object* c = fade.curtain();
    return c ? c->get<eng::Image>()->alpha() : -1;
}

class SceneChangeTest : public FrameTest {};

TEST_F(SceneChangeTest, MusicStopsTheRecordIsWrittenThenDarkenLoadLighten) {
    boot();
    AudioManager* audio = AudioManager::Instance(engine());
    FadeInOut* fade = FadeInOut::Instance(engine());
    ASSERT_TRUE(audio && fade);
    audio->PlayBGM("Bgm_Bijyutu");
    eng::Object* listener = engine().world().create("Listener");
    listener->set_label("Screen_Message");
    listener->set_persistent();
    auto* ends = listener->add<ScreenEndCounter>();
    h().step();
    ASSERT_TRUE(audio->bgm_playing());

    SaveData::Instance().My_Coin = 42;
    Data_Manager::ScreenChange(engine(), 2);
    // Before any darkening: the music is off and the file holds this moment.
    EXPECT_FALSE(audio->bgm_playing());
    EXPECT_EQ(saved()["My_Coin"], 42);
    EXPECT_TRUE(fade->fading());
    EXPECT_EQ(curtain_alpha(*fade), 0);
    EXPECT_EQ(fade->curtain()->parent()->label(), frame::kCanvasLabel);

    // Frame by frame: what scene, which half, how dark.
    struct Seen {
        double t;
        std::string scene;
        bool fading;
        FadeInOut::enumType type;
        float alpha;
    };
    std::vector<Seen> seen;
    double t = 0;
    while (t < 0.4) {
        h().step();
        t += eng::Headless::kFrame;
        seen.push_back({t, engine().world().active_scene(), fade->fading(), fade->type(), curtain_alpha(*fade)});
    }
    std::size_t load = 0;
    while (load < seen.size() && seen[load].scene != "Game_Bijyutukan") ++load;
    ASSERT_LT(load, seen.size());
    // Darkening: in the old scene, rising at 1 per 0.1 s, for about 0.1 s.
    EXPECT_NEAR(seen[load].t, 0.1, 2 * eng::Headless::kFrame);
    for (std::size_t i = 0; i < load; ++i) {
        EXPECT_EQ(seen[i].scene, "Logo");
        EXPECT_EQ(seen[i].type, FadeInOut::enumType::In);
        EXPECT_NEAR(seen[i].alpha, std::min(1.0, seen[i].t / 0.1), 1e-3);
    }
    // Loaded at full black, then lightening over about 0.1 s.
    EXPECT_EQ(seen[load].type, FadeInOut::enumType::Out);
    EXPECT_FLOAT_EQ(seen[load].alpha, 1);
    std::size_t done = load;
    while (done < seen.size() && seen[done].fading) ++done;
    ASSERT_LT(done, seen.size());
    EXPECT_NEAR(seen[done].t - seen[load].t, 0.1, 2 * eng::Headless::kFrame);
    for (std::size_t i = load + 1; i < done; ++i) EXPECT_LT(seen[i].alpha, seen[i - 1].alpha);
    EXPECT_EQ(fade->curtain(), nullptr);
    EXPECT_EQ(ends->count, 1);
    EXPECT_EQ(engine().world().find(FadeInOut::kCurtainName), nullptr);
}

TEST_F(SceneChangeTest, ANumberOutsideTheTableStopsAndWritesOnly) {
    boot();
    AudioManager::Instance(engine())->PlayBGM("Bgm_Tark");
    h().step();
    SaveData::Instance().My_Coin = 7;
    Data_Manager::ScreenChange(engine(), 7);
    EXPECT_FALSE(AudioManager::Instance(engine())->bgm_playing());
    EXPECT_EQ(saved()["My_Coin"], 7);
    EXPECT_FALSE(FadeInOut::Instance(engine())->fading());
    h().run_seconds(0.5);
    EXPECT_EQ(engine().world().active_scene(), "Logo");
}

TEST_F(SceneChangeTest, TheFadeEndsWhileAGamePauseHoldsTimeStill) {
    boot();
    engine().set_time_scale(0);
    Data_Manager::ScreenChange(engine(), 1);
    h().run_seconds(0.5);
    EXPECT_EQ(engine().world().active_scene(), "Title");
    EXPECT_FALSE(FadeInOut::Instance(engine())->fading());
    EXPECT_EQ(engine().world().find(FadeInOut::kCurtainName), nullptr);
}

// While the window still rasterises the new scene's pictures the curtain
// stays up, for two seconds at most.
TEST_F(SceneChangeTest, TheCurtainWaitsForPicturesBeingRasterised) {
    boot();
    auto& pacing = engine().service<eng::FramePacing>();
    auto lifted_after = [&](float wait) {
        pacing.pictures_pending = 3;  // the darkening goes on regardless
        Data_Manager::ScreenChange(engine(), 1);
        h().run_seconds(0.15 + wait);
        EXPECT_EQ(engine().world().active_scene(), "Title");
        const bool up = FadeInOut::Instance(engine())->fading();
        pacing.pictures_pending = 0;
        EXPECT_TRUE(h().run_until([&] { return !FadeInOut::Instance(engine())->fading(); }, 0.5));
        return !up;
    };
    EXPECT_FALSE(lifted_after(1.5f));
    EXPECT_TRUE(lifted_after(2.3f));
}

TEST_F(SceneChangeTest, TheCurtainSwallowsTouchesWhileItStands) {
    boot();
    const eng::Vec2 centre{360, 640};
    int old_clicks = 0, new_clicks = 0;
    add_button(engine(), old_clicks);
    // The next scene's button is built with the scene, so the curtain goes up over it.
    engine().world().register_scene("Title", 1, [&](eng::Engine& e) {
        frame::build_canvas(e);
        add_button(e, new_clicks);
    });
    h().tap(centre);
    EXPECT_EQ(old_clicks, 1);

    Data_Manager::ScreenChange(engine(), 1);
    h().tap(centre);  // darkening
    h().tap({360, 1275});  // the curtain covers the tall portrait screen to its edge
    EXPECT_EQ(old_clicks, 1);
    ASSERT_TRUE(h().run_until([&] { return engine().world().active_scene() == "Title"; }, 1));
    h().tap(centre);  // lightening
    EXPECT_EQ(new_clicks, 0);
    ASSERT_TRUE(h().run_until([&] { return !FadeInOut::Instance(engine())->fading(); }, 1));
    h().tap(centre);
    EXPECT_EQ(new_clicks, 1);
}

TEST_F(SceneChangeTest, OnlyALoadOfTheSceneLastFadedToLightens) {
    boot();
    Data_Manager::ScreenChange(engine(), 1);
    ASSERT_TRUE(h().run_until([&] { return !FadeInOut::Instance(engine())->fading(); }, 1));
    // Another scene loaded by other means: no curtain.
    engine().world().load_scene("Game_Syuhuku");
    h().step();
    EXPECT_FALSE(FadeInOut::Instance(engine())->fading());
    EXPECT_EQ(engine().world().find(FadeInOut::kCurtainName), nullptr);
    // The scene last faded to, however it is loaded, comes up black and lightens.
    engine().world().load_scene("Title");
    h().step();
    EXPECT_TRUE(FadeInOut::Instance(engine())->fading());
    EXPECT_EQ(FadeInOut::Instance(engine())->type(), FadeInOut::enumType::Out);
    ASSERT_TRUE(h().run_until([&] { return !FadeInOut::Instance(engine())->fading(); }, 1));

    Data_Manager::ScreenChange(engine(), 1);
    EXPECT_TRUE(FadeInOut::Instance(engine())->fading());
    h().run_seconds(0.15);
    EXPECT_EQ(FadeInOut::Instance(engine())->type(), FadeInOut::enumType::Out);
}

TEST_F(SceneChangeTest, ASceneChangeEndsARunningMusicFade) {
    boot();
    AudioManager* audio = AudioManager::Instance(engine());
    audio->PlayBGM("Bgm_Bijyutu");
    h().step();
    audio->PlayBGM("Bgm_Ad");  // fades the museum piece out, the rush piece queued
    h().run_seconds(0.2);
    ASSERT_TRUE(audio->bgm_fading());
    Data_Manager::ScreenChange(engine(), 4);
    ASSERT_TRUE(h().run_until([&] { return engine().world().active_scene() == "Tark"; }, 1));
    h().run_seconds(1);
    EXPECT_FALSE(audio->bgm_playing());  // the old scene's queued piece never starts
    audio->PlayBGM("Bgm_Tark");  // the story scene's music, on a silent channel
    h().run_seconds(2);
    EXPECT_EQ(audio->bgm_name(), "Bgm_Tark");
    EXPECT_FLOAT_EQ(audio->bgm_volume(), 1);
    for (const auto& p : engine().audio().played()) EXPECT_NE(p.clip, "Bgm_Ad");
}

TEST_F(SceneChangeTest, SceneSingletonSearchesAgainOnceItsInstanceIsGone) {
    boot();
    FadeInOut* first = FadeInOut::Instance(engine());
    ASSERT_NE(first, nullptr);
    first->object().destroy();
    h().step();
    EXPECT_EQ(FadeInOut::Instance(engine()), nullptr);
    EXPECT_TRUE(logged("FadeInOutis nothing"));
    eng::Object* again = engine().world().create("FadeInOut");
    auto* second = again->add<FadeInOut>();
    EXPECT_EQ(FadeInOut::Instance(engine()), second);
}

}  // namespace
}  // namespace frame_test
