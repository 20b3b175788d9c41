#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/headless/headless.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "frame/localization_manager.hpp"
#include "frame/localization_manager_starter.hpp"
#include "frame/localized_image.hpp"
#include "frame/localized_text.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "frame/save_data.hpp"
#include "game_test.hpp"

namespace {

namespace fs = std::filesystem;
using frame::LocalizationManager;

// Every key the frame, shell, museum and restoration screens look up.
const std::vector<std::string> kScreenKeys = {
    "Ad_1", "Ad_2", "Ad_3", "Ad_4", "Ad_Bijyutukan", "Ad_Ng", "Ad_Reword", "Ad_Time", "Bijyutu_Get",
    "Btn_Ad_Exit", "Btn_Ad_Syuhuku", "Btn_Exit", "Btn_No", "Btn_Sityou", "Btn_UpData", "Btn_Yes",
    "End_Service", "Money_nashi", "Name_0", "Name_1", "Name_2", "Name_3", "Name_4", "Name_5", "Review_0",
    "Review_3", "Syojinashi", "Syuhuku_Eixt", "T_0", "T_1", "T_2", "T_3", "T_4", "T_5", "T_6", "T_7", "T_8",
    "T_9", "T_10", "T_11", "T_12", "T_13", "TweetTag", "TweetTitle", "UpData", "Up_date", "VersionChkNg"};

const std::vector<std::string> kTables = {"localizedText_jp", "localizedText_zh-Hans", "localizedText_zh-Hant",
                                          "localizedText_en"};

// A file that cannot be opened reads as empty text, and text that does not parse gives a default
// Json. Either way the caller notices through its own is_object check.
eng::Json read_table_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = eng::parse_json(text);
    return json ? *json : eng::Json();
}

TEST(LocalizationTables, HoldEveryScreenKeyOnceWithTheSameKeysInAllFour) {
    std::set<std::string> first_keys;
    for (const auto& name : kTables) {
        SCOPED_TRACE(name);
        const eng::Json table = read_table_file(fs::path(MUSEUM_ASSETS_DIR) / "Language_Text" / (name + ".json"));
        // Fatal, because the loop below needs the array. The first half also keeps "items" from
        // being looked up on something that is not an object.
        ASSERT_TRUE(table.is_object() && table["items"].is_array());
        std::set<std::string> keys;
        for (const auto& item : table["items"]) {
            ASSERT_TRUE(item["key"].is_string() && item["value"].is_string());
            // insert reports false when the key is already in the set, which is how a repeat
            // inside one table shows up.
            EXPECT_TRUE(keys.insert(item["key"].get<std::string>()).second) << "repeated " << item["key"];
            EXPECT_FALSE(item["value"].get<std::string>().empty()) << item["key"];
        }
        // Checks one direction only: a table may hold keys beyond this list, as long as all four
        // tables hold them.
        for (const auto& key : kScreenKeys) EXPECT_TRUE(keys.count(key)) << "missing " << key;
        // The first table read becomes the reference for the other three, so a difference is
        // reported under the later table even when the first one is at fault.
        if (first_keys.empty())
            first_keys = keys;
        else
            EXPECT_EQ(keys, first_keys);
    }
}

TEST(LocalizationTables, EveryLanguageHasATitleImage) {
    // title_image_path gives a path without an extension, relative to the assets folder, so the
    // extension is added here.
    for (int code : {1, 2, 3, 4})
        EXPECT_TRUE(fs::exists(fs::path(MUSEUM_ASSETS_DIR) / (frame::title_image_path(code) + ".svg"))) << code;
}

// A fresh engine on its own assets folder, so tables can be missing or broken.
class LocalizationTest : public test_support::GameTest {
protected:
    LocalizationTest() : GameTest("loc") { fs::create_directories(m_dir / "assets" / "Language_Text"); }
    void TearDown() override { m_h.reset(); }
    void table(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / "assets" / "Language_Text" / (name + ".json"), std::ios::binary) << text;
    }
    eng::Engine& start(fs::path assets = {}) {
        eng::HeadlessOptions o;
        o.assets_dir = assets.empty() ? m_dir / "assets" : assets;
        o.data_dir = m_dir / "data";
        m_h = std::make_unique<eng::Headless>(std::move(o));
        m_h->engine().world().register_scene("Empty", -1, [](eng::Engine&) {});
        m_h->engine().start("Empty");
        return m_h->engine();
    }
    LocalizationManager* add_manager() {
        return m_h->engine().world().create("LocalizationManager")->add<LocalizationManager>();
    }
    static std::string one(const std::string& key, const std::string& value) {
        return R"({"items":[{"key":")" + key + R"(","value":")" + value + R"("}]})";
    }

    std::unique_ptr<eng::Headless> m_h;
};

TEST_F(LocalizationTest, LookupBeforeAnyTableGivesTheMissingText) {
    start();
    // The free function has to cope without any manager; the member function below is the other
    // case, a manager that has loaded nothing.
    EXPECT_EQ(frame::GetLocalizedValue("Btn_Yes"), frame::kMissingText);  // no manager yet
    LocalizationManager* m = add_manager();
    EXPECT_FALSE(m->GetIsReady());
    EXPECT_EQ(m->GetLocalizedValue("Btn_Yes"), frame::kMissingText);
}

TEST_F(LocalizationTest, RepeatedKeyKeepsTheFirstValueAndLogs) {
    table("localizedText_en", R"({"items":[{"key":"A","value":"first"},{"key":"A","value":"second"}]})");
    start();
    LocalizationManager* m = add_manager();
    // The repeat is logged but does not spoil the load: the table stays usable with its first
    // value.
    m->LoadLocalizedText("localizedText_en");
    EXPECT_EQ(m->GetLocalizedValue("A"), "first");
    EXPECT_TRUE(eng::Log::get().captured_contains("repeated key"));
}

TEST_F(LocalizationTest, MissingOrBrokenTableFallsBackToEnglishAndIsReady) {
    struct Case {
        const char* what;
        const char* jp_text;  // null: no file
    };
    // Three ways for the Japanese table to fail: no file, text that does not parse, and valid JSON
    // without "items". All must end with the English value.
    for (const Case c : {Case{"missing", nullptr}, Case{"not json", "{items:"}, Case{"no items", R"({"x":1})"}}) {
        SCOPED_TRACE(c.what);
        table("localizedText_en", one("Btn_Yes", "Yes"));
        // The case without a file runs first, when there is nothing to delete yet; fs::remove then
        // just returns false.
        if (c.jp_text)
            table("localizedText_jp", c.jp_text);
        else
            fs::remove(m_dir / "assets" / "Language_Text" / "localizedText_jp.json");
        // A new capture for each case, so the message of an earlier pass cannot satisfy the check
        // at the end of this one.
        eng::Log::get().start_capture();
        // A new engine for each pass, since a second manager beside a living one would remove
        // itself.
        start();
        LocalizationManager* m = add_manager();
        m->LoadLocalizedText("localizedText_jp");
        EXPECT_TRUE(m->GetIsReady());
        EXPECT_EQ(m->GetLocalizedValue("Btn_Yes"), "Yes");
        // The log has to name the table that failed, not just the English one used in its place.
        EXPECT_TRUE(eng::Log::get().captured_contains("localizedText_jp"));
    }
}

TEST_F(LocalizationTest, NoTableAtAllStillEndsReadyWithMissingTexts) {
    start();
    LocalizationManager* m = add_manager();
    m->LoadLocalizedText("localizedText_zh-Hans");
    // Ready means that loading has ended, not that a table was found: here neither the requested
    // table nor the English one exists.
    EXPECT_TRUE(m->GetIsReady());
    EXPECT_EQ(m->GetLocalizedValue("Btn_Yes"), frame::kMissingText);
}

TEST_F(LocalizationTest, SecondLoadReplacesTheWholeTable) {
    table("localizedText_en", one("Only_En", "en"));
    table("localizedText_jp", one("Only_Jp", "jp"));
    start();
    LocalizationManager* m = add_manager();
    m->LoadLocalizedText("localizedText_en");
    m->LoadLocalizedText("localizedText_jp");
    EXPECT_EQ(m->GetLocalizedValue("Only_Jp"), "jp");
    // Nothing of the earlier table is merged in: a key that only English holds is missing once
    // Japanese has loaded, with no lookup in English for single keys.
    EXPECT_EQ(m->GetLocalizedValue("Only_En"), frame::kMissingText);
}

TEST_F(LocalizationTest, ASecondManagerRemovesItself) {
    start();
    LocalizationManager* first = add_manager();
    eng::Object* second = m_h->engine().world().create("Second");
    second->add<LocalizationManager>();
    // The whole object is marked already when add returns, without a frame in between, and the
    // instance pointer still leads to the first manager.
    EXPECT_TRUE(second->is_destroying());
    EXPECT_EQ(LocalizationManager::instance(), first);
    EXPECT_TRUE(first->object().persistent());
}

TEST_F(LocalizationTest, StarterLoadsTheTableOfTheRecordsLanguage) {
    struct Case {
        int code;
        const char* table;
        const char* folder;
    };
    // Codes 1 to 4 each have their own table and image folder. 0 and 7 lie outside that range and
    // stand for the fallback to English.
    const Case cases[] = {{0, "localizedText_en", "en"},      {1, "localizedText_en", "en"},
                          {2, "localizedText_jp", "jp"},      {3, "localizedText_zh-Hans", "hans"},
                          {4, "localizedText_zh-Hant", "hant"}, {7, "localizedText_en", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(frame::table_name_for(c.code), c.table);
        EXPECT_STREQ(frame::image_folder_for(c.code), c.folder);
        const eng::Json file = read_table_file(fs::path(MUSEUM_ASSETS_DIR) / "Language_Text" / (std::string(c.table) + ".json"));
        // The first entry of the real file supplies both the key and the expected text, so editing
        // the tables does not break this test.
        const std::string expected = file["items"][0]["value"];
        const std::string key = file["items"][0]["key"];

        // A new engine starts from a fresh record.
        start(MUSEUM_ASSETS_DIR);
        // The language has to be set before Language_Set, which picks the table from the record.
        frame::SaveData::Instance().My_Language = c.code;
        add_manager();
        eng::Object* shown = m_h->engine().world().create("Shown");
        shown->add<eng::TextGraphic>();
        auto* starter = m_h->engine().world().create("Starter")->add<frame::LocalizationManagerStarter>();
        // The manager must exist by now for the table to end up somewhere; the last test of this
        // file covers the starter on its own.
        starter->Language_Set();
        EXPECT_TRUE(starter->Get_Chk());
        EXPECT_EQ(starter->object().label(), frame::kLocalizationStarterLabel);
        EXPECT_EQ(frame::GetLocalizedValue(key), expected);
        shown->add<frame::LocalizedText>(key);
        // The text component is added after the table has loaded, and its graphic is checked after
        // one frame.
        m_h->step();
        EXPECT_EQ(shown->get<eng::TextGraphic>()->text(), expected);
    }
}

TEST_F(LocalizationTest, TitleImageFollowsTheRecordsLanguage) {
    // No manager or starter is created here: the picture is chosen from the record's language
    // alone. Code 0 takes the place of an unset language.
    for (int code : {0, 2, 3, 4}) {
        SCOPED_TRACE(code);
        start(MUSEUM_ASSETS_DIR);
        frame::SaveData::Instance().My_Language = code;
        eng::Object* logo = m_h->engine().world().create("Title");
        auto* sprite = logo->add<eng::SpriteRenderer>();
        logo->add<frame::LocalizedImage>();
        m_h->step();
        // Fatal, because the next line dereferences the picture.
        ASSERT_TRUE(sprite->picture());
        EXPECT_EQ(sprite->picture()->path, frame::title_image_path(code));
    }
}

TEST_F(LocalizationTest, StarterWithoutAManagerStillReportsReady) {
    start();
    auto* starter = m_h->engine().world().create("Starter")->add<frame::LocalizationManagerStarter>();
    starter->Language_Set();
    // Without a manager no table is loaded, yet the flag is still set, so code that waits for it
    // can go on.
    EXPECT_TRUE(starter->Get_Chk());
}

}  // namespace
