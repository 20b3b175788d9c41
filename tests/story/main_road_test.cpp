// The game's main road, played headless as a player would: a new game, the
// prologue, every artwork restored by tapping its spots, the coins earned from
// visitors while the wall clock moves on, each next artwork paid for, every
// episode tapped through, and the ending.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/graphic.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "frame/fade_in_out.hpp"
#include "frame/game_data.hpp"
#include "frame/message_window.hpp"
#include "restoration/bijyutu_chk_manager.hpp"
#include "restoration/round_input.hpp"
#include "story/story_fixture.hpp"

namespace story_test {
namespace {

using My_Data_Constants::Game_Data;
using restoration::RoundState;

constexpr const char* kMuseum = "Game_Bijyutukan";
constexpr const char* kRestoration = "Game_Syuhuku";
constexpr const char* kStory = "Tark";
// Seconds between two visitors while the game is closed.
constexpr double kVisitorStep = 180;

class MainRoadTest : public StoryTest {
protected:
    const std::string& scene() { return world().active_scene(); }
    frame::SaveData& record() { return frame::SaveData::Instance(); }

    bool shown(std::string_view name) {
        eng::Object* o = world().find(name);
        return o && o->active_in_hierarchy();
    }
    // Taps a shown object by name; false if it is not on screen.
    bool tap(std::string_view name) {
        if (!shown(name) || !h().tap(name)) return false;
        h().run_frames(2);
        return true;
    }
    bool reach(const char* name, double seconds = 30) {
        return h().run_until([&] { return scene() == name && !fading(); }, seconds);
    }
    bool fading() {
        // The scene change's curtain swallows every touch while it stands.
        auto fades = world().find_components<frame::FadeInOut>(true);
        return !fades.empty() && fades.front()->fading();
    }
    // What stands on screen, for a failure's message.
    std::string on_screen() {
        std::string out = "scene " + scene();
        for (eng::Object* o : world().all_objects(false))
            if (!o->is_destroying() && o->active_in_hierarchy())
                if (auto* t = o->get<eng::TextGraphic>(); t && !t->text().empty())
                    out += "\n  " + o->path() + ": " + t->text();
        return out;
    }
    // Answers the tutorial card until it is gone (or shows only its pointer).
    void tap_tutorial() {
        for (int i = 0; i < 12 && shown("Tyutorial"); ++i) tap("Tyutorial");
    }
    restoration::Bijyutu_Chk_Manager& chk() {
        auto all = world().find_components<restoration::Bijyutu_Chk_Manager>(true);
        EXPECT_FALSE(all.empty());
        return *all.front();
    }

    // Taps a visitor where no button of the screen covers it, as a player
    // would; false if none of it shows clear of the buttons.
    bool tap_visitor(const std::string& name) {
        eng::Object* o = world().find(name);
        if (!o || !o->active_in_hierarchy()) return false;
        const eng::Vec2 points[] = {{0, 0}, {0, 0.6f}, {0, -0.6f}, {0.3f, 0.3f}, {-0.3f, 0.3f}, {0.3f, -0.6f}, {-0.3f, -0.6f}};
        for (eng::Vec2 p : points) {
            const eng::Vec2 at = eng::Camera::main(engine())->world_to_screen(o->to_world({p.x, p.y, 0}));
            if (engine().service<eng::UiSystem>().ui_hit(at)) continue;
            h().tap(at);
            return true;
        }
        return false;
    }

    // In the museum: taps every visitor who stands there, the game sent to the
    // background and the clock moved on between rounds, until the purse holds
    // `coins`.
    void earn(int coins) {
        ASSERT_EQ(scene(), kMuseum);
        for (int round = 0; record().My_Coin < coins; ++round) {
            ASSERT_LT(round, 40) << "coins " << record().My_Coin << " of " << coins << "\n" << on_screen();
            for (int i = 0; i < 12; ++i) tap_visitor("Kyaku_" + std::to_string(i));
            // The coins fly one by one and are credited after the last one lands.
            h().run_seconds(3, 0.05f);
            tap_tutorial();
            if (record().My_Coin >= coins) break;
            // Closed for an hour: the room fills again.
            engine().set_background(true);
            h().clock().advance_seconds(kVisitorStep * 12 + 1);
            engine().set_background(false);
            h().run_frames(2);
        }
    }

    // In the story scene: episode `number` tapped through every turn to its exit.
    void play_episode(int number) {
        ASSERT_TRUE(reach(kStory)) << on_screen();
        story::Tark_Episode* ep = running();
        ASSERT_NE(ep, nullptr);
        ASSERT_EQ(ep->object().name(), "Tark_Story_" + std::to_string(number));
        const int turns = static_cast<int>(ep->script()->turns.size());
        eng::Ref<story::Tark_Episode> ref(ep);
        int reached = 0;
        ASSERT_TRUE(h().run_until(
            [&] {
                if (scene() != kStory) return true;
                if (ref) reached = std::max(reached, ref->_turn_cnt);
                if (box_shown()) h().tap("Tap");
                return false;
            },
            900, 0.05f));
        EXPECT_EQ(reached, turns) << "episode " << number << " left before its last turn";
    }

    // In the restoration room with a round for artwork `k`: plays it to its clear.
    void restore(int k) {
        ASSERT_EQ(scene(), kRestoration);
        h().run_seconds(0.5);
        tap_tutorial();
        ASSERT_TRUE(h().run_until([&] { return chk().state() == RoundState::Playing; }, 10)) << on_screen();
        ASSERT_EQ(chk()._bijyutu_nam, k);
        for (int nam : std::vector<int>(chk()._down_nam)) {
            SCOPED_TRACE(nam);
            restoration::Hit_Eria* spot = chk().spot(nam);
            ASSERT_NE(spot, nullptr);
            h().tap(eng::Camera::main(engine())->world_to_screen(spot->object().world_position()));
            h().run_seconds(1.2, 0.05f);
        }
        ASSERT_EQ(chk().state(), RoundState::Cleared) << chk()._hude_cnt << " of " << chk()._hude_max;
        EXPECT_EQ(record().My_Lv, k);
    }
};

TEST_F(MainRoadTest, ANewGamePlaysFromThePrologueThroughEveryArtworkToTheEnding) {
    boot_app("2026-03-01T09:00:00");

    // The boot, then the prologue, which gives the first artwork.
    ASSERT_TRUE(reach(kStory, 60)) << on_screen();
    play_episode(0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(reach(kMuseum)) << on_screen();
    EXPECT_EQ(saved()["My_Get_Bijyutu"], 0);

    for (int k = 0; k < Game_Data::Bijyutuhin_Max; ++k) {
        SCOPED_TRACE("artwork " + std::to_string(k));
        if (k > 0) {
            // Back from the story of artwork k: to the room by the menu.
            ASSERT_EQ(scene(), kMuseum);
            h().run_seconds(0.5);
            tap_tutorial();
            ASSERT_TRUE(tap("Btn_Syuhuku")) << on_screen();
        } else {
            // The first time the tutorial points the way.
            h().run_seconds(0.5);
            tap_tutorial();
            ASSERT_TRUE(tap("Btn_Tuto_0")) << on_screen();
        }
        ASSERT_TRUE(reach(kRestoration)) << on_screen();
        restore(k);
        if (HasFatalFailure()) return;

        if (k == 0) {
            play_episode(1);
            if (HasFatalFailure()) return;
        }
        if (k == Game_Data::Bijyutuhin_Max - 1) break;
        ASSERT_TRUE(reach(kMuseum)) << on_screen();

        // The next artwork's price, earned from the visitors.
        const int price = Game_Data::Bijyutuhin_Money[static_cast<std::size_t>(k + 1)];
        h().run_seconds(0.5);
        tap_tutorial();
        earn(price);
        if (HasFatalFailure()) return;
        tap_tutorial();
        // Tutorial 4 points to the room itself; later the menu leads there.
        if (!tap("Btn_Tuto_0")) ASSERT_TRUE(tap("Btn_Syuhuku")) << on_screen();
        ASSERT_TRUE(reach(kRestoration)) << on_screen();
        h().run_seconds(0.5);
        ASSERT_TRUE(shown("DaikinSiharai")) << on_screen();
        const int coins = record().My_Coin;
        ASSERT_TRUE(tap("Btn_Coin"));
        EXPECT_EQ(record().My_Coin, coins - price);
        EXPECT_EQ(record().My_Get_Bijyutu, k + 1);
        ASSERT_TRUE(tap("Btn_0")) << on_screen();

        // Its episode, then back to the museum.
        play_episode(k + 2);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(reach(kMuseum)) << on_screen();
    }

    // The last clear leads to the ending, and the ending back to the museum.
    play_episode(100);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(reach(kMuseum)) << on_screen();
    EXPECT_EQ(saved()["My_Get_Bijyutu"], 19);
    EXPECT_EQ(saved()["My_Lv"], 19);
    EXPECT_EQ(saved()["Review_On"], true);
}

}  // namespace
}  // namespace story_test
