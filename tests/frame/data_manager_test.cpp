// The root manager: one root per process, the save points, the back key, and
// the constants it hands out.
#include <cstdlib>

#include "frame/frame_fixture.hpp"

namespace frame_test {
namespace {

using frame::Data_Manager;
using frame::Game_Data;
using frame::Kihon;
using frame::SaveData;
using frame::Web_Data;

class DataManagerTest : public FrameTest {};

TEST_F(DataManagerTest, ASecondRootDestroysItselfAndTheFirstSurvivesSceneLoads) {
    boot();
    frame::build_root_objects(engine());  // a second visit of the first scene
    h().step();
    // The label and the component are counted separately: a duplicate root must disappear as an
    // object, and must not leave a second manager, audio player or fader behind.
    EXPECT_EQ(engine().world().find_all_by_label(Data_Manager::kRootLabel).size(), 1u);
    EXPECT_EQ(engine().world().find_components<Data_Manager>().size(), 1u);
    EXPECT_EQ(engine().world().find_components<frame::AudioManager>().size(), 1u);
    EXPECT_EQ(engine().world().find_components<frame::FadeInOut>().size(), 1u);

    Data_Manager* root = engine().world().find_component<Data_Manager>();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->is_root());
    // A Ref can be asked whether its target still exists, which a raw pointer cannot after the
    // scene load.
    eng::Ref<Data_Manager> ref(root);
    eng::Ref<eng::Object> kept(engine().world().create("Kept"));
    kept->add<frame::DontDestroy_Object>();
    // The counterpart to "Kept": without it the test would also pass if loading a scene destroyed
    // nothing at all.
    eng::Ref<eng::Object> dropped(engine().world().create("Dropped"));
    h().step();
    engine().world().load_scene("Title");
    h().step();
    EXPECT_EQ(engine().world().active_scene(), "Title");
    EXPECT_TRUE(ref.alive());
    EXPECT_TRUE(kept.alive());
    EXPECT_FALSE(dropped.alive());
    EXPECT_NE(engine().world().find("Canvas"), nullptr);
}

TEST_F(DataManagerTest, PauseAndQuitWriteTheRecordResumeDoesNot) {
    boot();
    SaveData::Instance().My_Coin = 11;
    engine().set_background(true);
    // Read without a step in between, so the record has to be written during set_background
    // itself.
    EXPECT_EQ(saved()["My_Coin"], 11);
    EXPECT_TRUE(logged("!アプリケーション停止"));
    // The stamp of this launch reaches the file at the first save point after it.
    EXPECT_EQ(saved()["Ad_Interstitial"], SaveData::Instance().Ad_Interstitial);

    SaveData::Instance().My_Coin = 12;
    engine().set_background(false);
    EXPECT_TRUE(logged("!アプリケーション停止から復帰"));
    // Memory holds 12 while the file still holds 11, which shows that resuming did not save. The
    // 12 reaches the file only with the quit below.
    EXPECT_EQ(saved()["My_Coin"], 11);

    engine().request_quit();
    h().step();
    EXPECT_TRUE(engine().finished());
    EXPECT_TRUE(logged("!アプリケーション終了"));
    EXPECT_EQ(saved()["My_Coin"], 12);
}

TEST_F(DataManagerTest, TheBackKeyQuitsAtOnceOnThePhoneOnly) {
    struct Case {
        const char* platform;
        bool quits;
    };
    for (const Case c : {Case{"android", true}, Case{"editor", false}}) {
        SCOPED_TRACE(c.platform);
        // Both passes run in one fixture, so each starts from cleared process state and ends with
        // stop_engine(); otherwise the second boot would meet remains of the first.
        frame::reset_process_state();
        eng::Config config = base_config();
        config.set("device.platform", c.platform);
        boot(config);
        SaveData::Instance().My_Coin = 3;
        h().key(eng::Key::Back);
        h().run_frames(3);
        EXPECT_EQ(engine().finished(), c.quits);
        // Quitting goes through the quit hook, which saves.
        if (c.quits) {
            EXPECT_EQ(saved()["My_Coin"], 3);
        }
        stop_engine();
    }
}

TEST_F(DataManagerTest, SettingsFillTheAddressesAndTheEditionSwitch) {
    eng::Config c = base_config();
    c.set("server.settings_base", "https://settings.test");
    c.set("server.release_base", "http://release.test/");
    c.set("server.developer_host", "dev.test");
    c.set("store.android_package", "org.example.museum");
    c.set("store.android_host", "store.test");
    c.set("store.ios_id", "123456");
    c.set("store.ios_host", "apps.test");
    c.set("game.yarrik8", "off");
    // The settings must be complete before the boot, as Kihon is read only afterwards.
    boot(c);
    const Kihon& k = Kihon::Instance();
    EXPECT_FALSE(k.Yarrik8);
    EXPECT_EQ(k.Settings_Base, "https://settings.test/");
    EXPECT_EQ(k.MyTerms, "https://settings.test/52/terms.html");
    EXPECT_EQ(k.MyPrivacy, "https://settings.test/52/privacy.html");
    EXPECT_EQ(k.TweetURL, "\n http://release.test/52/");
    // The store settings hold only host and id; scheme, path and query are added around them.
    EXPECT_EQ(k.ReviewAndroid, "https://store.test/store/apps/details?id=org.example.museum");
    EXPECT_EQ(k.ReviewIOS, "https://apps.test/jp/app/id123456?l=ja&ls=1");
    EXPECT_EQ(k.MyGames, "https://dev.test/ssl/games/");
    // Without a setting the edition switch is on, as this edition ships.
    Kihon::reset_for_tests();
    EXPECT_TRUE(Kihon::Instance().Yarrik8);
}

// The real binary on an empty data folder leaves the first-run record behind.
TEST_F(DataManagerTest, TheHeadlessGameWritesTheFirstRunRecord) {
    const fs::path museum = fs::path(MUSEUM_BINARY_DIR) / "museum";
    ASSERT_TRUE(fs::exists(museum));
    // Runs the game as a separate process on this fixture's folder. Both output streams go to
    // out.txt there, so a failed run can show its output in the assertion message.
    const std::string command = "'" + museum.string() + "' --headless --data-dir '" + dir().string() +
                                "' --seconds 3 > '" + (dir() / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read("out.txt").value_or("");
    eng::Json expected =
        eng::parse_json(read_whole(fs::path(MUSEUM_SOURCE_DIR) / "tests/frame/golden/first_start_SaveData.json")).value();
    // Written by the child process; this test never boots an engine of its own.
    eng::Json got = saved();
    // The launch stamp reached the file on quit; the language follows the machine's locale.
    EXPECT_GT(got["Ad_Interstitial"].get<std::int64_t>(), 0);
    for (const char* key : {"Ad_Interstitial", "My_Language"}) {
        // Removed from both sides after the stamp has been checked, so the comparison still
        // catches any other key that is missing, extra or different.
        expected.erase(key);
        got.erase(key);
    }
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace frame_test
