// The first day after the prologue, played through the whole game headless:
// the museum's first tutorial, the first restoration with its tutorial, episode
// 1, the visitors' first coins with their tutorial, the payment for artwork 1
// and the hand-over to its episode. Each step leaves a dump of the live tree in
// build/<dir>/test-screens/first_day_<n>.txt.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game.hpp"
#include "engine/core/graphic.hpp"
#include "engine/ui/text.hpp"
#include "restoration/round_fixture.hpp"

namespace restoration_test {

namespace {

std::string dump(eng::Engine& engine) {
    std::string out = "scene " + engine.world().active_scene() + "\n";
    for (eng::Object* o : engine.world().all_objects(true)) {
        if (o->is_destroying()) continue;
        out += o->path() + "\tactive=" + (o->active_in_hierarchy() ? "1" : "0");
        if (auto* t = o->get<eng::TextGraphic>(); t && !t->text().empty()) out += "\ttext=" + t->text();
        out += "\n";
    }
    return out;
}

class FirstDayTest : public RoundTest {
protected:
    void boot() {
        h = std::make_unique<eng::Headless>(game_options(english()));
        app::register_game(engine());
        auto fake = std::make_unique<RecordingAds>();
        ads = fake.get();
        veltrix::set_scene_ads(engine(), std::move(fake));
        ASSERT_TRUE(engine().start(app::first_scene()));
        h->step();
    }
    // Writes the step's dump and returns it.
    std::string step_dump(int n) {
        const std::string text = dump(engine());
        const std::filesystem::path dir = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / ("first_day_" + std::to_string(n) + ".txt")) << text;
        return text;
    }
    bool shows(const std::string& dump_text, const std::string& path, const std::string& text) {
        return dump_text.find(path + "\tactive=1\ttext=" + text + "\n") != std::string::npos;
    }
    bool in_scene(const char* name) {
        return h->run_until([&] { return scene() == name; }, 30);
    }
    void tap(const char* name) {
        ASSERT_TRUE(h->tap(name)) << name;
        h->run_frames(3);
    }
};

}  // namespace

TEST_F(FirstDayTest, FromThePrologueToTheSecondArtworksStory) {
    // The record the prologue leaves: artwork 0 owned, nothing restored.
    {
        boot();
        frame::SaveData& sd = frame::SaveData::Instance();
        sd.My_Get_Bijyutu = 0;
        sd.My_Language = 1;
        frame::Data_Manager::ScreenChange(engine(), frame::kSceneMuseum);
    }
    const std::string card = "Canvas/Tutorial_Canvas/Tyutorial/Tutorial_Card/Text";

    // 1. The museum points the way to the restoration room.
    ASSERT_TRUE(in_scene("Game_Bijyutukan"));
    h->run_seconds(1);
    EXPECT_TRUE(shows(step_dump(1), card, text_of("T_0")));
    tap("Tyutorial");
    tap("Btn_Tuto_0");

    // 2. The first restoration, explained, then played to its clear.
    ASSERT_TRUE(in_scene("Game_Syuhuku"));
    h->run_seconds(1);
    EXPECT_TRUE(shows(step_dump(2), card, text_of("T_1")));
    for (int i = 0; i < 4; ++i) tap("Tyutorial");
    ASSERT_TRUE(h->run_until([&] { return chk().state() == restoration::RoundState::Playing; }, 5));
    for (int nam : std::vector<int>(chk()._down_nam)) {
        tap(("Hit_" + std::to_string(nam)).c_str());
        h->run_seconds(1.2);
    }
    EXPECT_EQ(chk().state(), restoration::RoundState::Cleared);
    EXPECT_TRUE(shows(step_dump(3), "Canvas/End_Obj/Text", text_of("Syuhuku_Clear")));

    // 3. Episode 1, tapped through, and back to the museum.
    ASSERT_TRUE(in_scene("Tark"));
    EXPECT_EQ(frame::Game_Data::Instance().Tark_Serect, 1);
    ASSERT_TRUE(h->run_until(
        [&] {
            if (scene() != "Tark") return true;
            if (engine().world().find("Canvas/Serifu_Canvas/Tark_Box/Tap")) h->tap("Tap");
            return false;
        },
        600, 0.05f));
    ASSERT_TRUE(in_scene("Game_Bijyutukan"));
    h->run_seconds(1);
    const std::string museum_again = step_dump(4);
    EXPECT_TRUE(shows(museum_again, card, text_of("T_7")));
    EXPECT_EQ(frame::SaveData::Instance().My_Lv, 0);

    // 4. The visitors, explained, then tapped up to the first 60 coins.
    tap("Tyutorial");
    tap("Tyutorial");
    EXPECT_TRUE(frame::SaveData::Instance().T_KyaMo);
    ASSERT_TRUE(h->run_until(
        [&] {
            if (tutorial()._move) return true;
            for (int i = 0; i < 12; ++i)
                if (h->tap("Kyaku_" + std::to_string(i))) break;
            h->run_seconds(0.5);
            return false;
        },
        120));
    h->run_seconds(0.5);
    EXPECT_GE(frame::SaveData::Instance().My_Coin, 60);
    EXPECT_TRUE(shows(step_dump(5), card, text_of("T_9")));
    tap("Tyutorial");
    EXPECT_TRUE(frame::SaveData::Instance().T_CoinGet);
    tap("Btn_Tuto_0");

    // 5. The payment for artwork 1 and the hand-over to its episode.
    ASSERT_TRUE(in_scene("Game_Syuhuku"));
    h->run_seconds(1);
    const int coins = frame::SaveData::Instance().My_Coin;
    EXPECT_TRUE(shows(step_dump(6), "Canvas/DaikinSiharai/Text_Coin", "60"));
    tap("Btn_Coin");
    EXPECT_EQ(frame::SaveData::Instance().My_Coin, coins - 60);
    EXPECT_EQ(frame::SaveData::Instance().My_Get_Bijyutu, 1);
    tap("Btn_0");
    ASSERT_TRUE(in_scene("Tark"));
    h->run_frames(2);
    EXPECT_EQ(step_dump(7).rfind("scene Tark\n", 0), 0u);
    const auto& gd = frame::Game_Data::Instance();
    EXPECT_EQ(gd.Tark_Serect, 2);
    EXPECT_TRUE(gd.Tark_Ad);
    EXPECT_EQ(gd.Screen_Nex, 1);
}

}  // namespace restoration_test
