// The game record: the file of a first start, returning starts, ticks, damaged
// files, failed writes and kills in the middle of a save.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/storage/storage.hpp"
#include "frame/frame_fixture.hpp"
#include "kill_rounds.hpp"

namespace frame_test {
namespace {

using frame::Data_Manager;
using frame::SaveData;

class SaveDataTest : public FrameTest {};

TEST_F(SaveDataTest, FirstStartWritesTheGoldenRecord) {
    boot();
    const std::string golden = read_whole(fs::path(MUSEUM_SOURCE_DIR) / "tests/frame/golden/first_start_SaveData.json");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(read().value_or(""), golden);

    // In memory the launch time is stamped after the write.
    SaveData& d = SaveData::Instance();
    EXPECT_EQ(d.Ad_Interstitial, h().clock().local_ticks());
    EXPECT_GT(d.Ad_Interstitial, 630000000000000000LL);
    EXPECT_TRUE(frame::Kihon::Instance().LoadCheck);
    EXPECT_TRUE(engine().device().keep_awake());
    EXPECT_TRUE(logged("データなし"));
}

TEST_F(SaveDataTest, FirstRunLanguageRule) {
    struct Case {
        const char* edition;
        const char* device;
        int expected;
    };
    const Case cases[] = {
        {"true", "ChineseSimplified", 3}, {"true", "ChineseTraditional", 4}, {"true", "Japanese", 4},
        {"true", "English", 4},           {"false", "ChineseSimplified", 2}, {"false", "English", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.device);
        frame::reset_process_state();
        fs::remove(file());
        eng::Config config = base_config();
        config.set("game.yarrik8", c.edition);
        config.set("device.language", c.device);
        boot(config);
        EXPECT_EQ(saved()["My_Language"], c.expected);
        stop_engine();
    }
}

TEST_F(SaveDataTest, ReturningStartPadsShortListsKeepsLongOnesAndIgnoresUnknownKeys) {
    write(R"({"Flg":true,"My_Language":0,"My_Coin":77,"Gakubuti":[true,true],)"
          R"("Isu":[true,false,false,false,false,false,false,false,false,false,false,false,false,false,false,true,true],)"
          R"("Ad_Interstitial":638000000000000001,"Zzz_Unknown":{"a":1},"_sampleDictJson":"kept as it was"})");
    boot();
    const eng::Json j = saved();
    EXPECT_TRUE(logged("データあり"));
    EXPECT_EQ(j["Gakubuti"], eng::parse_json("[true,true,false,false,false,false]").value());
    EXPECT_EQ(j["Isu"].size(), 17u);
    EXPECT_EQ(j["Isu"][16], true);
    EXPECT_EQ(j["Light"], eng::parse_json("[false,false,false,false,false,false]").value());
    EXPECT_EQ(j["Yuka"].size(), 6u);
    // The language rule runs only on a first run: 0 stays (English).
    EXPECT_EQ(j["My_Language"], 0);
    EXPECT_EQ(j["My_Coin"], 77);
    // Absent keys keep their construction values.
    EXPECT_EQ(j["My_Lv"], -1);
    EXPECT_EQ(j["Snd_Bgm"], 0);
    EXPECT_FALSE(j.contains("Zzz_Unknown"));
    EXPECT_EQ(j["_sampleDictJson"], "kept as it was");
    // The start-up write happens before the stamp; the stamp waits for the next save point.
    EXPECT_EQ(j["Ad_Interstitial"], 638000000000000001LL);
    EXPECT_EQ(j.size(), 42u);
}

TEST_F(SaveDataTest, TicksSurviveASaveAndALoadExactly) {
    const std::int64_t values[] = {0, 640000000000000001LL, 639999999999999999LL, 642135596800000007LL,
                                   std::numeric_limits<std::int64_t>::max()};
    eng::Storage storage(dir());
    for (std::int64_t v : values) {
        SCOPED_TRACE(v);
        frame::reset_process_state();
        SaveData::attach(storage, eng::Config{});
        SaveData::Instance().Kyaku_Start_Time = v;
        SaveData::Instance().Bonuss_Time = v;
        SaveData::Instance().Ad_Interstitial = v;
        ASSERT_TRUE(SaveData::Instance().Save());
        EXPECT_NE(read()->find(":" + std::to_string(v) + ","), std::string::npos);
        frame::reset_process_state();
        SaveData::attach(storage, eng::Config{});
        EXPECT_EQ(SaveData::Instance().Kyaku_Start_Time, v);
        EXPECT_EQ(SaveData::Instance().Bonuss_Time, v);
        EXPECT_EQ(SaveData::Instance().Ad_Interstitial, v);
    }
}

TEST_F(SaveDataTest, DamagedFileIsMovedAsideAndTheGameStartsFresh) {
    const std::string damaged[] = {"", "{\"Flg\":tr", "[true,1]", "\"SaveData\"", std::string("\xff\xfe\x00garbage", 10)};
    const std::string golden = read_whole(fs::path(MUSEUM_SOURCE_DIR) / "tests/frame/golden/first_start_SaveData.json");
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        frame::reset_process_state();
        for (auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
        write(text);
        boot();
        EXPECT_TRUE(logged("damaged record"));
        // Kept under a new name, never deleted.
        bool found = false;
        for (auto& e : fs::directory_iterator(dir()))
            if (e.path().filename().string().rfind("SaveData.broken", 0) == 0) found = read_whole(e.path()) == text;
        EXPECT_TRUE(found);
        // A first start again, which writes a good file.
        EXPECT_EQ(read().value_or(""), golden);
        stop_engine();
    }
}

// A value of the wrong kind costs only that field: it takes its first-start
// value, the log names it, and the file as it was read is kept aside before
// the first write, so nothing the player had vanishes without a trace.
TEST_F(SaveDataTest, AMistypedFieldKeepsItsFirstStartValueAndTheFileIsKeptAside) {
    const std::string cases[] = {"2147483648", "\"lots\"", "1.5"};
    for (const std::string& coins : cases) {
        SCOPED_TRACE(coins);
        frame::reset_process_state();
        for (auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
        const std::string text = R"({"Flg":true,"My_Language":1,"My_Lv":3,"My_Coin":)" + coins + "}";
        write(text);
        boot();
        EXPECT_EQ(SaveData::Instance().My_Coin, SaveData{}.My_Coin);
        EXPECT_EQ(SaveData::Instance().My_Lv, 3);
        EXPECT_TRUE(logged("\"My_Coin\" does not fit its type"));
        ASSERT_TRUE(fs::exists(file("SaveData.broken-1")));
        EXPECT_EQ(read("SaveData.broken-1").value_or(""), text);
        EXPECT_EQ(saved()["My_Lv"], 3);
        stop_engine();
    }
}

// The ownership lists are positional: a bad entry keeps its place as not owned.
TEST_F(SaveDataTest, AListWithABadEntryKeepsItsLengthAndGoodEntries) {
    write(R"({"Flg":true,"My_Language":1,"Light":[true,"x",true,null,true,false]})");
    boot();
    const std::vector<bool> expected{true, false, true, false, true, false};
    EXPECT_EQ(SaveData::Instance().Light, expected);
    EXPECT_TRUE(logged("\"Light\" does not fit its type"));
    EXPECT_TRUE(fs::exists(file("SaveData.broken-1")));
}

// When a damaged record cannot be moved aside, it is never overwritten.
TEST_F(SaveDataTest, ADamagedRecordThatCannotBeKeptAsideIsNeverOverwritten) {
    for (const std::string text : {std::string("{\"Flg\":tr"), std::string(R"({"Flg":true,"My_Coin":"lots"})")}) {
        SCOPED_TRACE(text);
        frame::reset_process_state();
        for (auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
        write(text);
        boot(base_config(), false);
        engine().storage().inject_fault(eng::ReplaceFault::MoveAside);
        ASSERT_TRUE(engine().start(frame::kLogoScene));
        h().step();
        SaveData::Instance().My_Coin = 5;
        EXPECT_FALSE(SaveData::Instance().Save());
        EXPECT_TRUE(logged("running without saving"));
        EXPECT_EQ(read().value_or(""), text);
        stop_engine();
        EXPECT_EQ(read().value_or(""), text);
    }
}

TEST_F(SaveDataTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    const eng::ReplaceFault faults[] = {eng::ReplaceFault::OpenTemp, eng::ReplaceFault::WriteHalf,
                                        eng::ReplaceFault::Flush, eng::ReplaceFault::Rename};
    boot();
    const std::string before = read().value();
    for (eng::ReplaceFault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        SaveData::Instance().My_Coin += 100;
        engine().storage().inject_fault(fault);
        EXPECT_FALSE(SaveData::Instance().Save());
        EXPECT_TRUE(logged("write failed, previous record kept"));
        EXPECT_EQ(read().value_or(""), before);
        EXPECT_FALSE(fs::exists(file("SaveData.tmp")));
    }
    EXPECT_TRUE(SaveData::Instance().Save());
    EXPECT_EQ(saved()["My_Coin"], 400);
}

// A child saves over and over while the parent kills it at odd moments; the
// file left behind must always load as a whole record, never a torn one.
TEST_F(SaveDataTest, AKillDuringASaveAlwaysLeavesARecordThatLoads) {
    {
        eng::Storage storage(dir());
        SaveData::attach(storage, eng::Config{});
        SaveData::Instance().Flg = true;
        ASSERT_TRUE(SaveData::Instance().Save());
        frame::reset_process_state();
    }
    int coins_seen = 0;
    for (int round = 0; round < 60; ++round) {
        const bool started = test_support::run_and_kill(
            [&](const std::function<void()>& ready) {
                eng::Storage storage(dir());
                SaveData::attach(storage, eng::Config{});
                SaveData& d = SaveData::Instance();
                for (std::int32_t i = 1;; ++i) {
                    d.My_Coin = i;
                    d.Save();
                    if (i == 1) ready();  // the parent's clock starts after a first whole save
                }
            },
            static_cast<useconds_t>((round * 7919) % 5000));
        ASSERT_TRUE(started);

        auto text = read();
        ASSERT_TRUE(text.has_value());
        auto parsed = eng::parse_json(*text);
        ASSERT_TRUE(parsed && parsed->is_object()) << "torn record after round " << round;
        EXPECT_EQ(parsed->size(), 42u);
        EXPECT_EQ((*parsed)["Flg"], true);
        coins_seen = std::max(coins_seen, (*parsed)["My_Coin"].get<int>());
    }
    // The children really got to write.
    EXPECT_GT(coins_seen, 0);
}

TEST_F(SaveDataTest, SampleDictIsEncodedOnceAndThenKeptOpaque) {
    eng::Storage storage(dir());
    SaveData::attach(storage, eng::Config{});
    SaveData& d = SaveData::Instance();
    ASSERT_TRUE(d.Save());
    const std::string ours = saved()["_sampleDictJson"].get<std::string>();
    EXPECT_EQ(ours, SaveData::EncodeSampleDict(d.SampleDict));

    // The MS-NRBF layout: header record, the dictionary class, the pairs, the end record.
    const eng::Bytes raw = eng::base64_decode(ours).value();
    const eng::Bytes header{0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x01, 0, 0, 0};
    ASSERT_GT(raw.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), raw.begin()));
    EXPECT_EQ(raw.back(), 0x0B);
    const std::string text(raw.begin(), raw.end());
    for (auto [key, value] : d.SampleDict) {
        const std::size_t at = text.find(std::string("\x04") + key);
        ASSERT_NE(at, std::string::npos) << key;
        std::int32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::int32_t>(raw[at + 5 + static_cast<std::size_t>(i)]) << (8 * i);
        EXPECT_EQ(v, value) << key;
    }
    EXPECT_NE(text.find("Dictionary`2[[System.String"), std::string::npos);

    // Whatever a file carried goes back unchanged, also text we would never write.
    d._sampleDictJson = "AAEAAAD/////AQAAAAAAAAAMAgAAAE5TeXN0ZW0";
    ASSERT_TRUE(d.Save());
    frame::reset_process_state();
    SaveData::attach(storage, eng::Config{});
    EXPECT_EQ(SaveData::Instance()._sampleDictJson, "AAEAAAD/////AQAAAAAAAAAMAgAAAE5TeXN0ZW0");
    ASSERT_TRUE(SaveData::Instance().Save());
    EXPECT_EQ(saved()["_sampleDictJson"], "AAEAAAD/////AQAAAAAAAAAMAgAAAE5TeXN0ZW0");
}

// The bucket count written with a dictionary follows the runtime's growth:
// 3, then the first table prime at least twice the old size.
TEST(SampleDictEncodingTest, HashSizeGrowsAsTheRuntimeDoes) {
    const struct {
        int entries;
        std::int32_t hash_size;
    } cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {8, 17}, {18, 37}, {38, 89}, {90, 197}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        SaveData::SampleDictType dict;
        for (int i = 0; i < c.entries; ++i) dict.emplace_back("K" + std::to_string(i), i);
        const eng::Bytes raw = eng::base64_decode(SaveData::EncodeSampleDict(dict)).value();
        // The comparer's member reference (id 2) comes just before the hash size.
        const eng::Bytes ref{0x09, 0x02, 0, 0, 0};
        const auto at = std::search(raw.begin(), raw.end(), ref.begin(), ref.end());
        ASSERT_LT(at + 9, raw.end());
        std::int32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::int32_t>(*(at + 5 + i)) << (8 * i);
        EXPECT_EQ(v, c.hash_size);
    }
}

TEST_F(SaveDataTest, ReloadAndDeleteWorkOnTheCacheNotTheFile) {
    eng::Storage storage(dir());
    SaveData::attach(storage, eng::Config{});
    SaveData& d = SaveData::Instance();
    d.My_Coin = 5;
    ASSERT_TRUE(d.Save());
    d.My_Coin = 9;
    d.Reload();
    EXPECT_EQ(d.My_Coin, 5);
    d.Delete();
    EXPECT_EQ(d.My_Coin, 0);
    EXPECT_EQ(d.My_Lv, -1);
    EXPECT_EQ(saved()["My_Coin"], 5);  // untouched until the next save
    EXPECT_EQ(&SaveData::Instance(), &d);
}

TEST_F(SaveDataTest, ARecordUsedBeforeItsFolderIsKnownStillReadsTheFile) {
    write(R"({"Flg":true,"My_Coin":77})");
    SaveData& early = SaveData::Instance();  // no data folder yet
    EXPECT_EQ(early.My_Coin, 0);
    eng::Storage storage(dir());
    SaveData::attach(storage, eng::Config{});
    EXPECT_EQ(&SaveData::Instance(), &early);
    EXPECT_TRUE(early.Flg);
    EXPECT_EQ(early.My_Coin, 77);
    ASSERT_TRUE(early.Save());
    EXPECT_EQ(saved()["My_Coin"], 77);
}

TEST(StringEncryptorTest, RoundTripsAndRefusesAnotherKey) {
    const frame::StringEncryptor a("abcdefghijkl", "salt-of-13chr");
    const frame::StringEncryptor b("abcdefghijkm", "salt-of-13chr");
    for (std::string text : {std::string(), std::string("{\"Flg\":true}"), std::string("美術館の記録 ✓"),
                             std::string(100, 'x')}) {
        const std::string sealed = a.Encrypt(text);
        const eng::Bytes raw = eng::base64_decode(sealed).value();
        EXPECT_EQ(raw.size() % 16, 0u);
        EXPECT_GT(raw.size(), text.size());  // PKCS#7 always pads
        EXPECT_EQ(a.Decrypt(sealed).value_or("<none>"), text);
        EXPECT_NE(b.Decrypt(sealed).value_or("<none>"), text);
    }
    EXPECT_FALSE(a.Decrypt("not base64!").has_value());
    eng::Bytes key, iv;
    a.GenerateKeyFromPassword(256, key, 128, iv);
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(iv.size(), 16u);
    // The IV continues the same PBKDF2 stream after the key.
    eng::Bytes key2, iv2;
    a.GenerateKeyFromPassword(128, key2, 128, iv2);
    EXPECT_TRUE(std::equal(key2.begin(), key2.end(), key.begin()));
    EXPECT_TRUE(std::equal(iv2.begin(), iv2.end(), key.begin() + 16));
}

TEST(StringEncryptorTest, PasswordAndSaltComeFromTheSettings) {
    eng::Config c;
    c.set("save.encrypt_password", "abcdefghijkl");
    c.set("save.encrypt_salt", "salt-of-13chr");
    const frame::StringEncryptor from = frame::StringEncryptor::from_settings(c);
    const frame::StringEncryptor direct("abcdefghijkl", "salt-of-13chr");
    EXPECT_EQ(from.Encrypt("record"), direct.Encrypt("record"));
    EXPECT_FALSE(frame::SaveData::_angouka);
}

}  // namespace
}  // namespace frame_test
