#include <sys/stat.h>

#include <functional>
#include <random>

#include "antiaddiction/aak_fixture.hpp"
#include "engine/util/codec.hpp"
#include "kill_rounds.hpp"

namespace {

using namespace vxaddiction;
using aaktest::AakTest;
namespace fs = std::filesystem;

const std::string kCodeword = SharedPreferences::kDefaultCodeword;
const std::string kGolden = std::string(MUSEUM_SOURCE_DIR) + "/tests/antiaddiction/golden/";

// Starts the engine without touching the store, so a test can still put its own aak.dat in place
// before the first lookup.
class StoreTest : public AakTest {
protected:
    void SetUp() override {
        AakTest::SetUp();
        start();
    }
    // Decodes what is on disk, not what is in memory, so it shows whether a change was really
    // written.
    std::string stored_json() { return aak_file::decode(read(store_file()), kCodeword); }
};

// The scrambling behaves like XOR with the codeword: applying it again restores the text, and one
// function serves both directions. Length is counted in UTF-16 units, so the emoji case counts its
// surrogate pair as two.
TEST(Scrambler, TwiceIsTheIdentityAndKeepsTheLength) {
    // Texts with a NUL inside need the explicit length: "a", NUL, "b", 0x01 and 0x1f are 5 units,
    // but a plain literal would be cut at the NUL.
    const std::u16string cases[] = {
        u"",
        u"{\"StringData\":[]}",
        u"张·三 漢字 かな",
        std::u16string(u"a\0b\x01\x1f", 5),
        u"\U0001F600 outside the BMP",
        std::u16string(u"7F3A9C2E", 8),  // equal to the codeword: all NUL
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(eng::utf16_to_utf8(text));
        const auto once = aak_file::scramble(text, kCodeword);
        EXPECT_EQ(once.size(), text.size());
        EXPECT_EQ(aak_file::scramble(once, kCodeword), text);
        const std::string json = eng::utf16_to_utf8(text);
        EXPECT_EQ(aak_file::decode(aak_file::encode(json, kCodeword), kCodeword), json);
    }
    // Each of the 8 units meets itself and gives zero. Scrambled data can therefore hold NULs
    // anywhere, and code that treats it as a C string would cut it short.
    EXPECT_EQ(aak_file::scramble(std::u16string(u"7F3A9C2E", 8), kCodeword), std::u16string(8, u'\0'));
}

TEST_F(StoreTest, ReadsAndWritesTheGoldenFileByteForByte) {
    const std::string json = read(kGolden + "aak_sample.json");
    const std::string bytes = read(kGolden + "aak_sample.dat");
    // Without a NUL in the sample, the byte comparison would pass even if reading or writing
    // stopped at the first one.
    ASSERT_NE(bytes.find('\0'), std::string::npos) << "the sample should hold NUL bytes";
    EXPECT_EQ(aak_file::encode(json, kCodeword), bytes);
    write(store_file(), bytes);
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.userToken"), "0123456789abcdef0123456789abcdef");
    // Nine bytes of UTF-8: 3 + 2 + 3 for the three characters and 1 for the NUL at the end, which
    // must survive as part of the value.
    EXPECT_EQ(SharedPreferences::GetString(engine(), "名前"), std::string("张·三\0", 9));
    EXPECT_EQ(SharedPreferences::GetInt(engine(), "n"), -7);
    EXPECT_EQ(SharedPreferences::GetFloat(engine(), "f"), 1.5f);
    EXPECT_TRUE(SharedPreferences::GetBool(engine(), "b"));
    // Saving an unchanged model must give the same bytes, so the order of items and the number
    // format are part of the file format.
    SharedPreferences::Save(engine());
    EXPECT_EQ(read(store_file()), bytes);
}

TEST_F(StoreTest, RecoversFromTheTemporaryFileOrStartsWithTheExactEmptyModel) {
    // Only "aak.dat~": a write was cut short between the two names. Taking it
    // back is tried three times; a folder that keeps refusing gets an empty store.
    for (auto [failing, recovered] : {std::pair{0, true}, {2, true}, {3, false}}) {
        SCOPED_TRACE(failing);
        fs::remove_all(data_dir());
        start();
        write(data_dir() / "aak.dat~", read(kGolden + "aak_sample.dat"));
        SharedPreferences::InjectRecoveryFaults(engine(), failing);
        EXPECT_EQ(SharedPreferences::GetInt(engine(), "n"), recovered ? -7 : 0);
        EXPECT_EQ(read(store_file()), read(kGolden + (recovered ? "aak_sample.dat" : "aak_empty.dat")));
        EXPECT_FALSE(fs::exists(data_dir() / "aak.dat~"));
    }

    // Neither file.
    fs::remove_all(data_dir());
    start();
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.userToken", "none"), "none");
    EXPECT_EQ(read(store_file()), read(kGolden + "aak_empty.dat"));
    struct stat st{};
    ASSERT_EQ(::stat(store_file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the store is the player's own";
}

TEST_F(StoreTest, KeepsAFileThatIsNoModelAsideAndLogsOnlyTheKindOfError) {
    struct Case {
        const char* name;
        std::string json;
        const char* kind;
    };
    const Case cases[] = {
        {"not JSON", "{\"StringData\":[{\"Key\":\"secret-text\"", "parse error"},
        {"a number beyond double range", "{\"a\":1e999,\"secret-text\":0}", "parse error"},
        {"an array", "[\"secret-text\"]", "not a save model"},
        {"a wrongly typed item", "{\"IntData\":[{\"Key\":\"secret-text\",\"Value\":\"x\"}]}", "not a save model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_dir());
        eng::Log::get().start_capture();
        start();
        const std::string broken = aak_file::encode(c.json, kCodeword);
        write(store_file(), broken);
        EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.userToken", "none"), "none");
        EXPECT_EQ(read(data_dir() / "aak.dat.broken-1"), broken);
        EXPECT_EQ(read(store_file()), read(kGolden + "aak_empty.dat"));
        EXPECT_TRUE(logged(std::string("SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : ") + c.kind));
        EXPECT_FALSE(logged("secret-text"));
    }
}

TEST_F(StoreTest, AFloatBeyondFloatRangeIsKeptAsTheLargestFloatAndReadsBack) {
    const float kMax = std::numeric_limits<float>::max();
    write(store_file(), aak_file::encode("{\"StringData\":[{\"Key\":\"aak.userToken\",\"Value\":\"t\"}],"
                                         "\"FloatData\":[{\"Key\":\"big\",\"Value\":1e300},"
                                         "{\"Key\":\"small\",\"Value\":-3.5e38}]}",
                                         kCodeword));
    EXPECT_EQ(SharedPreferences::GetFloat(engine(), "big"), kMax);
    EXPECT_EQ(SharedPreferences::GetFloat(engine(), "small"), -kMax);
    SharedPreferences::SetFloat(engine(), "inf", std::numeric_limits<float>::infinity());
    SharedPreferences::SetFloat(engine(), "nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(stored_json().find("null"), std::string::npos) << stored_json();

    start();  // the next run reads every value, and the registration with them
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.userToken"), "t");
    EXPECT_EQ(SharedPreferences::GetFloat(engine(), "big"), kMax);
    EXPECT_EQ(SharedPreferences::GetFloat(engine(), "inf"), kMax);
    EXPECT_EQ(SharedPreferences::GetFloat(engine(), "nan", 1.0f), 0.0f);
    EXPECT_FALSE(fs::exists(data_dir() / "aak.dat.broken-1"));
}

TEST_F(StoreTest, DeleteAllTakesTheBrokenCopiesAndNeverWritesOverADamagedFileItCouldNotMoveAside) {
    const std::string broken = aak_file::encode("{\"StringData\":[{\"Key\":\"aak.userToken\"", kCodeword);
    write(store_file(), broken);
    SharedPreferences::GetString(engine(), "aak.userToken");
    ASSERT_TRUE(fs::exists(data_dir() / "aak.dat.broken-1"));
    write(data_dir() / "aak.dat.broken-2", broken);
    write(data_dir() / "aak.dat.other", "kept");
    SharedPreferences::DeleteAll(engine());
    EXPECT_FALSE(fs::exists(data_dir() / "aak.dat.broken-1"));
    EXPECT_FALSE(fs::exists(data_dir() / "aak.dat.broken-2"));
    EXPECT_TRUE(fs::exists(data_dir() / "aak.dat.other"));
    EXPECT_EQ(read(store_file()), read(kGolden + "aak_empty.dat"));

    // The same damage where moving it aside fails: the file is the only copy.
    fs::remove_all(data_dir());
    start();
    write(store_file(), broken);
    engine().storage().inject_fault(eng::ReplaceFault::MoveAside);
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.userToken", "none"), "none");
    SharedPreferences::SetString(engine(), "k", "v");
    SharedPreferences::DeleteAll(engine());
    EXPECT_EQ(read(store_file()), broken);
    EXPECT_TRUE(logged("cannot be moved aside"));
}

TEST_F(StoreTest, AFileThatCannotBeReadIsNeitherReplacedNorWrittenOver) {
    fs::create_directories(store_file());  // exists, but reading it fails
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.userToken", "none"), "none");
    SharedPreferences::SetString(engine(), "aak.userToken", "x");
    EXPECT_TRUE(fs::is_directory(store_file()));
    EXPECT_FALSE(fs::exists(data_dir() / "aak.dat.broken-1"));
    EXPECT_TRUE(logged("aak.dat cannot be read"));
    EXPECT_FALSE(logged("SAVE FILE IN WRONG FORMAT"));
    // A file only out of reach now may be whole: no write over it is even tried.
    EXPECT_FALSE(logged("aak.dat not saved"));
}

TEST_F(StoreTest, LookupsIgnoreCaseWhileSetHasAndDeleteMatchExactly) {
    SharedPreferences::SetString(engine(), "aak.userToken", "t1");
    // Strings and ints are kept in separate lists, so one key can hold a value of each type
    // without a clash.
    SharedPreferences::SetInt(engine(), "aak.userToken", 5);
    EXPECT_EQ(SharedPreferences::GetString(engine(), "AAK.USERTOKEN"), "t1");
    EXPECT_EQ(SharedPreferences::GetInt(engine(), "AAK.USERTOKEN"), 5);
    EXPECT_TRUE(SharedPreferences::HasKey(engine(), "aak.userToken"));
    EXPECT_FALSE(SharedPreferences::HasKey(engine(), "AAK.USERTOKEN"));
    EXPECT_FALSE(SharedPreferences::HasKeyForFloat(engine(), "aak.userToken"));

    // Set compares keys exactly and finds no such item, so it appends one. A lookup ignores case
    // and stops at the first match, which is still "t1".
    SharedPreferences::SetString(engine(), "AAK.USERTOKEN", "t2");  // a second item
    auto& model = SharedPreferences::GetSaveFile(engine());
    ASSERT_EQ(model.StringData.size(), 2u);
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.usertoken"), "t1") << "the first item wins";
    // Removes the exactly matching item alone. The same lookup then falls through to the other
    // spelling and gives "t2", while the int under the deleted key stays.
    SharedPreferences::DeleteString(engine(), "aak.userToken");
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.userToken"), "t2");
    EXPECT_EQ(SharedPreferences::GetInt(engine(), "aak.userToken"), 5);
    EXPECT_EQ(SharedPreferences::Keys(engine()), (std::vector<std::string>{"AAK.USERTOKEN", "aak.userToken"}));

    // What was written is what a new run reads.
    start();
    EXPECT_EQ(SharedPreferences::GetString(engine(), "AAK.USERTOKEN"), "t2");
    EXPECT_EQ(SharedPreferences::GetInt(engine(), "aak.userToken"), 5);
}

TEST_F(StoreTest, AFailedWriteStepLeavesTheOldFileWhole) {
    SharedPreferences::SetString(engine(), "k", "old");
    const std::string before = read(store_file());
    // One fault for each step of a save. Whichever step fails, aak.dat must keep its old bytes and
    // no temporary file may remain.
    for (StoreWriteFault fault : {StoreWriteFault::OpenTemp, StoreWriteFault::Write, StoreWriteFault::Flush,
                                  StoreWriteFault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SharedPreferences::InjectWriteFault(engine(), fault);
        SharedPreferences::SetString(engine(), "k", "new");
        EXPECT_EQ(read(store_file()), before);
        EXPECT_FALSE(fs::exists(data_dir() / "aak.dat~"));
        EXPECT_TRUE(logged("aak.dat not saved, the old file is kept"));
        // After the failed save, memory holds "new" and the file "old". Setting "old" again brings
        // them together before the next fault is tried.
        SharedPreferences::SetString(engine(), "k", "old");  // memory and file agree again
    }
    SharedPreferences::SetString(engine(), "k", "new");
    EXPECT_NE(stored_json().find("\"Value\":\"new\""), std::string::npos);
}

TEST_F(StoreTest, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
    SharedPreferences::SetString(engine(), "k", "old");
    const fs::path victim = data_dir() / "victim";
    write(victim, "theirs");
    fs::create_symlink(victim, data_dir() / "aak.dat~");
    SharedPreferences::SetString(engine(), "k", "v");
    EXPECT_FALSE(fs::is_symlink(store_file()));
    EXPECT_EQ(read(victim), "theirs");
    EXPECT_NE(stored_json().find("\"Value\":\"v\""), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::symlink_status(data_dir() / "aak.dat~")));
}

// With the store gone, a link waiting at its temporary name is not taken
// back as the store, even to a readable store elsewhere: the store starts
// afresh and the link's target is left as it was.
TEST_F(StoreTest, ALinkAtTheTemporaryNameIsNotRecoveredAsTheStore) {
    const fs::path elsewhere = data_dir() / "elsewhere.dat";
    SharedPreferencesSaveFileModel planted;
    planted.StringData.push_back({"k", "planted"});
    ASSERT_TRUE(aak_file::write(elsewhere, planted.ToJson(), kCodeword));
    const std::string before = read(elsewhere);
    fs::remove(store_file());
    fs::create_symlink(elsewhere, data_dir() / "aak.dat~");
    EXPECT_EQ(SharedPreferences::GetString(engine(), "k", "none"), "none");
    SharedPreferences::SetString(engine(), "k", "v");
    EXPECT_FALSE(fs::is_symlink(store_file()));
    EXPECT_EQ(read(elsewhere), before);
}

TEST_F(StoreTest, SavesKilledAtAnyMomentNeverLeaveAnUnreadableFile) {
    const fs::path file = store_file();
    ASSERT_TRUE(aak_file::write(file, SharedPreferencesSaveFileModel{}.ToJson(), kCodeword));
    std::mt19937 random(7);
    int unreadable = 0;
    for (int round = 0; round < 300; ++round) {
        const bool started = test_support::run_and_kill(
            [&](const std::function<void()>& ready) {
                for (int i = 0;; ++i) {
                    SharedPreferencesSaveFileModel m;
                    for (int k = 0; k < 1 + i % 40; ++k)
                        m.StringData.push_back({"key" + std::to_string(k), std::string(64, 'v')});
                    aak_file::write(file, m.ToJson(), kCodeword);
                    if (i == 0) ready();  // the clock starts after a first whole write
                }
            },
            static_cast<useconds_t>(random() % 3000));
        ASSERT_TRUE(started);
        std::string error;
        if (!fs::exists(file) || !SharedPreferencesSaveFileModel::FromJson(aak_file::decode(read(file), kCodeword), &error))
            ++unreadable;
    }
    EXPECT_EQ(unreadable, 0);
}

TEST_F(StoreTest, TheQuitListenerWritesTheCachedStoreOnEachFocusChangeAndStaysOne) {
    SharedPreferences::SetString(engine(), "k", "v");
    eng::Object* first = engine().world().create("QuitListener");
    first->add<SharedPreferencesQuitListener>();
    eng::Object* second = engine().world().create("QuitListener2");
    second->add<SharedPreferencesQuitListener>();
    h->step();
    EXPECT_EQ(SharedPreferencesQuitListener::Instance(engine()), first->get<SharedPreferencesQuitListener>());
    EXPECT_EQ(engine().world().find_components<SharedPreferencesQuitListener>().size(), 1u) << "the later one goes";
    for (bool background : {true, false}) {
        SCOPED_TRACE(background);
        fs::remove(store_file());
        engine().set_background(background);
        EXPECT_NE(stored_json().find("\"Key\":\"k\",\"Value\":\"v\""), std::string::npos);
    }
}

TEST(KitUtilities, ClockTextsDayCodesAndAgesFromIdentityNumbers) {
    const std::pair<const char*, int> clocks[] = {
        {"00:00", 0}, {"20:30", 73800}, {"23:59", 86340}, {"24:00", -1}, {"9:30", -1}, {"12:60", -1}, {"ab:cd", -1},
    };
    for (auto [text, seconds] : clocks) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TimeUtil::getTimeSeconds(text), seconds);
    }
    eng::FakeClock friday(eng::unix_ms_from_civil({2026, 3, 20, 12, 0, 0, 0}), 0);
    EXPECT_EQ(TimeUtil::getMonthWeekCode(friday), 305);

    const eng::CivilTime today{2026, 3, 20, 12, 0, 0, 0};
    const std::pair<const char*, int> births[] = {
        {"20131105", 12}, {"20080320", 18}, {"20080321", 17}, {"20000229", 26},
        {"20010229", -1}, {"20261231", -1}, {"2013110", -1},  {"2013-1-5", -1},
    };
    for (auto [date, age] : births) {
        SCOPED_TRACE(date);
        EXPECT_EQ(UnitUtils::getAgeByDate(date, today), age);
    }
    EXPECT_EQ(UnitUtils::getAgetFromIdentify(aaktest::made_up_id("110101", "20131105", "123"), friday), 12);
    EXPECT_EQ(UnitUtils::getAgetFromIdentify("110101201311051235", friday), -1) << "a wrong check character";
}

TEST(UserServiceRules, ValidTokensAreExactly32Units) {
    struct Case {
        std::string token;
        bool valid;
    };
    std::string cjk;
    // 32 of these characters take 96 bytes in UTF-8 and must still pass, so the length is not
    // counted in bytes.
    for (int i = 0; i < 32; ++i) cjk += "码";
    const Case cases[] = {
        {std::string(31, 'a'), false}, {std::string(32, 'a'), true}, {std::string(33, 'a'), false},
        {"", false},                   {cjk, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token.size());
        EXPECT_EQ(UserService::validateToken(c.token), c.valid);
    }
}

TEST(UserServiceRules, UserTypeByAge) {
    // The pairs sit on both sides of each limit: 7 and 8, 15 and 16, 17 and 18. Age 0 has a type
    // of its own, while a negative age falls in with the youngest group.
    const std::pair<int, int> cases[] = {{0, 0}, {7, 1}, {8, 2}, {15, 2}, {16, 3}, {17, 3}, {18, 4}, {-1, 1}, {60, 4}};
    for (auto [age, type] : cases) {
        SCOPED_TRACE(age);
        EXPECT_EQ(UserService::getUserTypeByAge(age), type);
    }
}

TEST_F(StoreTest, SaveUserStampsTheDeviceClockAndWritesTheRecord) {
    const std::string token = secret("5f0c1e2d3a4b59687f8e9daccbdeef01");
    h->clock().set_unix_ms(1767270896123LL);
    UserData user(token);
    user.accountType = 2, user.age = 12;
    UserService::saveUser(engine(), &user);
    UserService::setCurrentToken(engine(), token);
    EXPECT_EQ(user.saveTimeStamp, 1767270896123LL);

    start();  // a new run reads the file
    EXPECT_EQ(UserService::getLastestToken(engine()), token);
    EXPECT_EQ(SharedPreferences::GetString(engine(), "aak.user." + token),
              "{\"token\":\"" + token +
                  "\",\"accountType\":2,\"onlineTime\":0,\"payMonthNum\":0,\"saveTimeStamp\":1767270896123,"
                  "\"lastLoginDay\":0,\"age\":12}");
    auto back = UserService::getUserData(engine(), token);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->age, 12);
    EXPECT_EQ(back->accountType, 2);

    const std::string before = read(store_file());
    UserData nobody("");
    UserService::saveUser(engine(), &nobody);
    UserService::saveUser(engine(), nullptr);
    EXPECT_EQ(read(store_file()), before);

    SharedPreferences::SetString(engine(), "aak.user.x", "{\"age\":3}");
    EXPECT_FALSE(UserService::getUserData(engine(), "x")) << "a record without a token is no user";
    SharedPreferences::SetString(engine(), "aak.user.y", "{\"token\":\"y\",\"age\":1e999}");
    EXPECT_FALSE(UserService::getUserData(engine(), "y")) << "a number beyond range is no user, not an abort";
    UserService::clearLocalUsers(engine());
    EXPECT_FALSE(UserService::getUserData(engine(), token));
    EXPECT_EQ(read(store_file()), read(kGolden + "aak_empty.dat"));
}

}  // namespace
