// What a player sees on the stage, drawn as the window would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/render/screenshot.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/frame_builder.hpp"
#include "screen_probe.hpp"
#include "story/story_fixture.hpp"

namespace story_test {
namespace {

#ifdef MUSEUM_WITH_SDL
// Writes pictures for a person to look at. A test fails if the stage does not reach the wanted
// moment or the image cannot be written, but no picture is compared with a reference.
class StageScreens : public StoryTest {
protected:
    // A failed assertion here returns from this helper only, so the calling test records the
    // failure and goes on to its next picture.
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
    // Long enough to catch the stage shortly after the line has begun, while the reveal is in
    // progress.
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
        // The record and the text table are both switched before enter, so the scene loads with
        // the new language already in place.
        frame::SaveData::Instance().My_Language = c.language;
        frame::LocalizationManager::instance()->LoadLocalizedText(frame::table_name_for(c.language));
        enter(2, true, 1);
        ASSERT_TRUE(play_to_turn(2));
        ASSERT_TRUE(h().run_until([&] { return box_shown(); }, 10));
        // The first tap completes the line on show and the second starts the next, which then
        // types for 1.6 s before the shot.
        h().tap("Tap");
        h().tap("Tap");  // the second line of the pitch
        h().run_seconds(1.6);
        shoot(std::string("story_episode2_") + c.name);
    }
}

// Each reveal as its lines describe it, in every language: the piece just
// bought stands damaged behind the opened curtain.
TEST_F(StageScreens, TheRevealsInEveryLanguage) {
    struct Language {
        int language;
        const char* name;
    };
    const Language languages[] = {{frame::kLanguageJapanese, "jp"},
                                  {frame::kLanguageChineseSimplified, "hans"},
                                  {frame::kLanguageChineseTraditional, "hant"},
                                  {1, "en"}};
    struct Reveal {
        int episode;
        int turn;  // the first line said over the open curtain
    };
    const Reveal reveals[] = {{story::kPrologue, 27}, {2, 6}, {5, 2}, {10, 4}, {19, 7}};
    boot_game();
    ASSERT_TRUE(h().run_until([&] { return world().active_scene() == "Tark"; }, 60));
    for (const Language& l : languages) {
        frame::SaveData::Instance().My_Language = l.language;
        frame::LocalizationManager::instance()->LoadLocalizedText(frame::table_name_for(l.language));
        for (const Reveal& r : reveals) {
            SCOPED_TRACE(std::string(l.name) + " episode " + std::to_string(r.episode));
            // Episode N follows the purchase of piece N - 1, restored up to N - 2.
            auto& sd = frame::SaveData::Instance();
            sd.My_Get_Bijyutu = r.episode == story::kPrologue ? -1 : r.episode - 1;
            sd.My_Lv = r.episode == story::kPrologue ? -1 : r.episode - 2;
            if (r.episode == story::kPrologue)
                enter(r.episode);
            else
                enter(r.episode, true, 1);
            ASSERT_TRUE(play_to_turn(r.turn));
            ASSERT_TRUE(h().run_until([&] { return box_shown(); }, 10));
            h().run_seconds(0.7);
            h().tap("Tap");  // the whole line at once
            h().run_seconds(0.1);
            const int shown = r.episode == story::kPrologue ? 0 : r.episode - 1;
            ASSERT_TRUE(running()->_bijyutu_Gloop_Tark->_damaged[static_cast<std::size_t>(shown)]->active_in_hierarchy());
            shoot("story_reveal_" + std::to_string(r.episode) + "_" + l.name);
        }
    }
}

// The three actors as each scene draws them (story stage, museum room,
// tutorial card), side by side: one look per character.
TEST_F(StageScreens, TheActorsAcrossScenes) {
    boot();
    enter(story::kPrologue);
    h().step();
    for (eng::Object* o : world().all_objects(false))
        if (!o->parent() && o->name() != "Main Camera") o->set_active(false);
    const std::vector<std::vector<const char*>> rows = {
        {"Story/Kantyou/Pose_6", "Story/Kantyou/Pose_1", "Kantyou/Stand", "Kantyou/Rush_0", "Kantyou/Point"},
        {"Story/Plyaer/Pose_6", "Story/Plyaer/Pose_2", "Story/Plyaer/Pose_8", "Syuhuku/Sensei"},
        {"Story/Sagishi/Pose_3", "Story/Sagishi/Pose_11", "Story/Sagishi/Pose_15", "Story/Sagishi/Pose_5"}};
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; i < rows[j].size(); ++i) {
            eng::Object* o = world().create(std::string("Sheet_") + rows[j][i]);
            o->set_local_position({-2.56f + 1.28f * static_cast<float>(i), 2.3f - 3.4f * static_cast<float>(j), 0});
            auto* s = o->add<eng::SpriteRenderer>();
            s->set_picture(engine().resources().picture(rows[j][i]));
            ASSERT_TRUE(s->picture()) << rows[j][i];
            const eng::Vec2 n = s->size();
            const float k = std::min(1.2f / n.x, 2.9f / n.y);
            s->set_size({n.x * k, n.y * k});
        }
    h().run_seconds(0.1);
    shoot("actors_contact_sheet");
}

// Every pose number on each actor: a drawing in the actor's place, its own
// where the actor has one, the standing pose (6) where it has not.
TEST_F(StageScreens, EveryPose) {
    boot();
    enter(story::kPrologue);
    story::Tark_Episode* ep = running();
    ep->_anten_image->object().set_active(false);
    ep->_kyaku_obj->set_active(false);
    ep->object().destroy();
    h().run_seconds(0.5);
    std::set<int> all;
    for (int n = 0; n < 20; ++n) all.insert(n);
    auto all_but = [&](std::set<int> gone) {
        std::set<int> out = all;
        for (int n : gone) out.erase(n);
        return out;
    };
    struct Cast {
        story::Tark_Actor* actor;
        float x;
        std::set<int> own;  // the poses it has a drawing of
    };
    const Cast cast[] = {
        {world().find_components<story::Kantyou>(true).front(), -1.6f, all_but({17})},
        {world().find_components<story::Plyaer>(true).front(), 0, {0, 2, 3, 6, 7, 8}},
        {world().find_components<story::Sagishi>(true).front(), 1.6f, all_but({18})},
    };
    for (const Cast& c : cast) c.actor->object().set_world_position({c.x, -2.53f, 0});
    const auto dir = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens";
    // Each actor's figure alone in its box (the others reach into it with
    // their arms, its shadow follows the pose on its own), pose by pose,
    // against the stage without any of them.
    const auto alone_file = dir / ("story_pose_alone_" + std::to_string(::getpid()) + ".png");
    const auto empty_file = dir / ("story_pose_empty_" + std::to_string(::getpid()) + ".png");
    for (const Cast& c : cast) c.actor->object().set_active(false);
    ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), empty_file));
    for (const Cast& c : cast) c.actor->object().set_active(true);
    const rendertest::Image empty(empty_file);
    std::filesystem::remove(empty_file);
    std::vector<std::vector<SDL_Color>> alone[3];
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("pose " + std::to_string(n));
        for (const Cast& c : cast) c.actor->Animator_Set(n);
        h().run_seconds(0.1);
        shoot("story_pose_" + std::to_string(n));
        const rendertest::Image shot(dir / ("story_pose_" + std::to_string(n) + ".png"));
        ASSERT_TRUE(shot.ok());
        for (std::size_t i = 0; i < 3; ++i) {
            eng::Object& me = cast[i].actor->object();
            EXPECT_TRUE(probe::shows_a_picture(shot, me)) << me.name();
            for (const Cast& c : cast) c.actor->object().set_active(&c == &cast[i]);
            me.find_child("Kage")->set_active(false);
            ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), alone_file));
            me.find_child("Kage")->set_active(true);
            for (const Cast& c : cast) c.actor->object().set_active(true);
            const rendertest::Image img(alone_file);
            const eng::Rect box = probe::inner(img, probe::box_of(me), 0);
            EXPECT_GT(probe::differing(img, box, empty, box), 5000) << me.name() << " drawn in its place";
            std::vector<SDL_Color>& px = alone[i].emplace_back();
            for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
                for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) px.push_back(img.at(x, y));
        }
    }
    std::filesystem::remove(alone_file);
    // Each actor's thinking bubble stands drawn above it.
    for (const Cast& c : cast) {
        eng::Object* bubble = c.actor->object().find_child("Hukidashi");
        ASSERT_TRUE(bubble);
        EXPECT_TRUE(probe::draws_in_its_box(engine(), *bubble, dir, 500)) << c.actor->object().name();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const Cast& c = cast[i];
        auto drawing = [&](int n) { return c.own.count(n) ? n : 6; };
        for (int n = 0; n < 20; ++n)
            for (int m = 0; m < n; ++m) {
                const auto& a = alone[i][static_cast<std::size_t>(n)];
                const auto& b = alone[i][static_cast<std::size_t>(m)];
                int d = 0;
                for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) d += probe::unlike(a[k], b[k]);
                if (drawing(n) != drawing(m))
                    EXPECT_GT(d, 200) << c.actor->object().name() << " alike in poses " << n << " and " << m;
                else
                    EXPECT_LT(d, 20) << c.actor->object().name() << " unlike in poses " << n << " and " << m;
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
