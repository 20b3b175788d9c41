// Every artwork of the game played through headless, from its data file.
#include <gtest/gtest.h>

#include <set>

#include "engine/util/log.hpp"

#include "restoration/round_fixture.hpp"

namespace restoration_test {

using restoration::RoundState;

// How many times each sound was played since the last clear.
int sounds(eng::Engine& engine, std::string_view clip) {
    int n = 0;
    for (const auto& p : engine.audio().played()) n += p.clip == clip;
    return n;
}

TEST_F(RoundTest, EveryArtworkCanBeRestoredByTappingItsSpots) {
    const std::set<int> hammered = {1, 4, 8, 11, 13, 19};
    for (int index = 0; index < restoration::kArtworkCount; ++index) {
        SCOPED_TRACE(index);
        restart();
        make(/*register_small_artwork=*/false);
        restoration::register_round_artworks(engine());
        const auto record = restoration::load_artwork(engine().resources(), index);
        ASSERT_TRUE(record) << "every artwork's file loads";
        engine().audio().clear_played();
        enter_round(index);
        start_play();
        ASSERT_EQ(chk().state(), RoundState::Playing);
        EXPECT_EQ(sounds(engine(), "Start"), 1);
        ASSERT_EQ(chk()._hude_max, static_cast<int>(record->spots.size()));
        eng::Object* picture = find("Target_Put/B_Down/Bijyutu");
        const bool hammer = hammered.count(index) > 0;
        for (const auto& spot : record->spots) {
            SCOPED_TRACE(spot.nam);
            engine().audio().clear_played();
            h->tap(screen_of(picture->to_world({spot.position.x, spot.position.y, 0})));
            h->run_seconds(1.2);
            EXPECT_EQ(sounds(engine(), "OK"), 1);
            EXPECT_EQ(sounds(engine(), "Hunmer"), hammer ? 1 : 0);
            EXPECT_EQ(sounds(engine(), "Peta"), hammer ? 0 : 1);
        }
        EXPECT_EQ(chk()._hude_cnt, chk()._hude_max);
        EXPECT_EQ(chk().state(), RoundState::Cleared);
        EXPECT_EQ(frame::SaveData::Instance().My_Lv, index);
        h->run_seconds(3.1);
        EXPECT_EQ(sounds(engine(), "Hakusyu"), 1) << "the clear banner's applause";
        settle();
        EXPECT_EQ(scene(), index == 0 || index == 19 ? "Tark" : "Game_Bijyutukan");
    }
    EXPECT_FALSE(eng::Log::get().captured_contains("SEがありません")) << "every sound the round asks for exists";
}

TEST_F(RoundTest, TheFirstArtworkIsLostWhenTheTimeRunsOut) {
    make(false);
    restoration::register_round_artworks(engine());
    enter_round(0, /*t_miss=*/true);
    start_play();
    ASSERT_EQ(chk().state(), RoundState::Playing);
    // Coarse steps of 0.2 s get through the long wait in fewer frames. The round still runs after
    // 230 s and is lost by 245 s, so the limit lies between the two.
    h->run_seconds(230, 0.2f);
    EXPECT_EQ(chk().state(), RoundState::Playing);
    h->run_seconds(15, 0.2f);
    EXPECT_EQ(chk().state(), RoundState::Paused);
    EXPECT_TRUE(frame::SaveData::Instance().Syuhuku_Miss);
    EXPECT_EQ(windows(), (std::vector<std::string>{text_of("Ad_1") + "\n" + text_of("Ad_2")}));
    answer(0);
    settle();
    EXPECT_EQ(scene(), "Game_Bijyutukan");
    // A lost round must not count as progress: a win would have stored index 0 here, as the test
    // above expects.
    EXPECT_EQ(frame::SaveData::Instance().My_Lv, -1);
}

}  // namespace restoration_test
