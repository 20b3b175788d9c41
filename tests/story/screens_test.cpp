// What a player sees on the stage, drawn as the window would.
#include <gtest/gtest.h>

#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#include "story/story_fixture.hpp"

namespace story_test {
namespace {

#ifdef MUSEUM_WITH_SDL
class StageScreens : public StoryTest {
protected:
    void shoot(const std::string& name) {
        const auto out = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens" / (name + ".png");
        std::filesystem::create_directories(out.parent_path());
        ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), out));
    }
};

TEST_F(StageScreens, ThePrologueMidLine) {
    boot_game();
    ASSERT_TRUE(h().run_until([&] { return world().active_scene() == "Tark"; }, 60));
    h().step();
    ASSERT_TRUE(play_to_turn(3));
    ASSERT_TRUE(h().run_until([&] { return box_shown(); }, 10));
    h().run_seconds(1.2);
    shoot("story_prologue_midline");
}

TEST_F(StageScreens, ACurtainReveal) {
    boot_game();
    ASSERT_TRUE(h().run_until([&] { return world().active_scene() == "Tark"; }, 60));
    h().step();
    ASSERT_TRUE(play_to_turn(26));
    // The swindler's exit, then the curtain opens while the narration starts.
    ASSERT_TRUE(h().run_until([&] { return box_shown(); }, 10));
    h().run_seconds(0.6);
    shoot("story_curtain_reveal");
}

// Episode 2 in each language, while the swindler makes his pitch.
TEST_F(StageScreens, AnEpisodeMidLineInEveryLanguage) {
    struct Case {
        int language;
        const char* name;
    };
    const Case cases[] = {{frame::kLanguageJapanese, "jp"},
                          {frame::kLanguageChineseSimplified, "hans"},
                          {frame::kLanguageChineseTraditional, "hant"},
                          {1, "en"}};
    boot_game();
    ASSERT_TRUE(h().run_until([&] { return world().active_scene() == "Tark"; }, 60));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame::SaveData::Instance().My_Language = c.language;
        frame::LocalizationManager::instance()->LoadLocalizedText(frame::table_name_for(c.language));
        enter(2, true, 1);
        ASSERT_TRUE(play_to_turn(2));
        ASSERT_TRUE(h().run_until([&] { return box_shown(); }, 10));
        h().tap("Tap");
        h().tap("Tap");  // the second line of the pitch
        h().run_seconds(1.6);
        shoot(std::string("story_episode2_") + c.name);
    }
}

TEST_F(StageScreens, EveryPose) {
    boot();
    enter(story::kPrologue);
    story::Tark_Episode* ep = running();
    ep->_anten_image->object().set_active(false);
    ep->_kyaku_obj->set_active(false);
    ep->object().destroy();
    h().run_seconds(0.5);
    auto* director = world().find_components<story::Kantyou>(true).front();
    auto* player = world().find_components<story::Plyaer>(true).front();
    auto* swindler = world().find_components<story::Sagishi>(true).front();
    director->object().set_local_position({-1.6f, -2.53f, 0});
    player->object().set_local_position({0, -2.53f, 0});
    swindler->object().set_local_position({1.6f, -2.53f, 0});
    for (int set = 0; set < 4; ++set) {
        for (int k = 0; k < 5; ++k) {
            const int n = set * 5 + k;
            director->Animator_Set(n);
            player->Animator_Set(n);
            swindler->Animator_Set(n);
            h().run_seconds(0.1);
            shoot("story_pose_" + std::to_string(n));
        }
    }
}
// The spare bubble beside each actor in turn: the director's, the player's, the swindler's.
TEST_F(StageScreens, TheSpareBubbleOfEachActor) {
    boot();
    enter(story::kPrologue);
    story::Tark_Episode* ep = running();
    ep->_anten_image->object().set_active(false);
    for (eng::Object* stage_bubble : {ep->_hukidashi_kantyou.get(), ep->_hukidashi_player.get(), ep->_hukidashi_sagishi.get()})
        if (stage_bubble) stage_bubble->set_active(false);
    ep->_kyaku_obj->set_active(false);
    ep->object().destroy();
    h().run_seconds(0.5);
    story::S_Tark& bubble = *world().find_components<story::S_Tark>(true).front();
    eng::Object* actors[] = {&world().find_components<story::Kantyou>(true).front()->object(),
                             &world().find_components<story::Plyaer>(true).front()->object(),
                             &world().find_components<story::Sagishi>(true).front()->object()};
    actors[0]->set_local_position({-1.4f, -2.53f, 0});
    actors[1]->set_local_position({-2.9f, -2.53f, 0});
    actors[2]->set_local_position({1.6f, -2.53f, 0});
    const float side[] = {0.75f, 0.45f, -0.9f};
    for (int nam = 0; nam < 3; ++nam) {
        const eng::Vec3 at = actors[nam]->local_position();
        bubble.object().set_local_position({at.x + side[nam], at.y + 1.5f, 0});
        bubble.Hukidashi_On(nam);
        h().step();
        shoot("story_spare_bubble_" + std::to_string(nam));
    }
}
#endif

}  // namespace
}  // namespace story_test
