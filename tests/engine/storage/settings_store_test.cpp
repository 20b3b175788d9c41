/*
 * Checks a typed key-value store backed by one JSON file. Constructing a store reads the file,
 * setters change only memory, and save() writes it out, so persistence is checked by opening a
 * second store on the same path. Entries carry a type tag beside the value, and a getter of
 * another type gives its fallback. Load and save problems are reported through the log, which is
 * why the fixture captures it.
 */
#include <gtest/gtest.h>

#include "engine/storage/storage.hpp"
#include "engine/util/log.hpp"
#include "temp_folder_fixture.hpp"

namespace eng {
namespace {

// Adds a captured, silent log to the temporary folder. The log is global, so it is reset on both
// sides of a test to keep messages from leaking into the next one.
class SettingsStoreTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        // The base class must run first, since root() has no folder behind it until then.
        TempFolderTest::SetUp();
        Log::get().reset();
        Log::get().set_echo(false);
        Log::get().start_capture();
    }
    void TearDown() override {
        Log::get().reset();
        TempFolderTest::TearDown();
    }
    // The prefs folder is not created here, so the first save() has to make it. Tests that write
    // the file by hand create the parent themselves.
    fs::path file() const { return root() / "prefs" / "settings.json"; }
};

TEST_F(SettingsStoreTest, ValuesAndTypesSurviveAFreshLoad) {
    {
        SettingsStore store(file());
        EXPECT_FALSE(store.has("bgm_volume_key"));
        store.set_float("bgm_volume_key", 0.1f);
        store.set_float("se_volume_key", 1.0f);  // written as a whole number
        store.set_int("runs", -42);
        store.set_string("xplayerprefs.sav_bkdata", "U0FWRURBVEE=");
        store.set_string("name", "\xE7\xBE\x8E\xE8\xA1\x93");
        store.set_string("empty", "");
        ASSERT_TRUE(store.save());
    }
    const SettingsStore store(file());
    // The comparison is exact, so the number in the file needs enough digits to give back the same
    // float.
    EXPECT_EQ(store.get_float("bgm_volume_key"), 0.1f);
    // The fallback differs from the stored value, so a 1.0 that came back as an integer entry
    // would show up as 0.5.
    EXPECT_EQ(store.get_float("se_volume_key", 0.5f), 1.0f);
    EXPECT_EQ(store.get_int("runs"), -42);
    EXPECT_EQ(store.get_string("xplayerprefs.sav_bkdata"), "U0FWRURBVEE=");
    EXPECT_EQ(store.get_string("name"), "\xE7\xBE\x8E\xE8\xA1\x93");
    EXPECT_TRUE(store.has("empty"));
    // A stored empty string is a real value and wins over the fallback.
    EXPECT_EQ(store.get_string("empty", "fallback"), "");
}

// Nothing is converted between types, even where it would lose nothing: the int 2 read as a float
// gives -1.0, and the string "3" read as an int gives -1.
TEST_F(SettingsStoreTest, AWrongTypeReadsAsTheFallback) {
    SettingsStore store(file());
    store.set_float("f", 1.0f);
    store.set_int("i", 2);
    store.set_string("s", "3");
    ASSERT_TRUE(store.save());

    const SettingsStore loaded(file());
    EXPECT_EQ(loaded.get_int("f", -1), -1);
    EXPECT_EQ(loaded.get_string("f", "fb"), "fb");
    EXPECT_EQ(loaded.get_float("i", -1.0f), -1.0f);
    EXPECT_EQ(loaded.get_int("s", -1), -1);
    EXPECT_EQ(loaded.get_int("missing", 7), 7);
}

// A key holds one value of one type, so storing a string under k makes the earlier int
// unreachable.
TEST_F(SettingsStoreTest, SetReplacesTypeRemoveAndClearForget) {
    SettingsStore store(file());
    store.set_int("k", 1);
    store.set_string("k", "now a string");
    EXPECT_EQ(store.get_int("k", -1), -1);
    EXPECT_EQ(store.get_string("k"), "now a string");
    store.set_int("other", 5);
    store.remove("k");
    EXPECT_FALSE(store.has("k"));
    EXPECT_TRUE(store.has("other"));
    store.clear();
    EXPECT_FALSE(store.has("other"));
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(SettingsStore(file()).has("other"));
}

TEST_F(SettingsStoreTest, ChangesStayInMemoryUntilSave) {
    SettingsStore store(file());
    store.set_int("runs", 1);
    // The second store reads the disk while the first still holds its unsaved change.
    EXPECT_FALSE(SettingsStore(file()).has("runs"));
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(SettingsStore(file()).has("runs"));
}

TEST_F(SettingsStoreTest, DamagedFileStartsEmptyAndIsKeptAside) {
    fs::create_directories(file().parent_path());
    // An entry cut off midway, valid JSON that is not an object, and an empty file all count as
    // damaged.
    const std::string cases[] = {"{\"runs\":{\"t\":\"int\",\"v\":", "[1,2]", ""};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string& damaged = cases[i];
        SCOPED_TRACE(damaged);
        spit(file(), damaged);
        Log::get().start_capture();
        SettingsStore store(file());
        EXPECT_FALSE(store.has("runs"));
        EXPECT_TRUE(Log::get().captured_contains("damaged settings file"));
        // Each damaged file gets a name of its own; none is lost.
        const fs::path aside = file().string() + ".broken-" + std::to_string(i + 1);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(slurp(aside), damaged);
        // The file is moved, not copied, which frees the path for the next pass. The passes
        // therefore leave the endings .broken-1, .broken-2 and .broken-3.
        EXPECT_FALSE(fs::exists(file()));
    }
    SettingsStore store(file());
    store.set_int("runs", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(SettingsStore(file()).get_int("runs"), 2);
}

TEST_F(SettingsStoreTest, UnreadableEntriesAreSkippedOthersKept) {
    fs::create_directories(file().parent_path());
    // Damage inside one entry costs only that entry. Here the faults are an unknown type tag, a
    // value that does not match its tag, and a bare number with no tag; the good entries around
    // them still load.
    spit(file(), R"({"good":{"t":"int","v":4},"bad_type":{"t":"vec3","v":[1,2,3]},)"
                 R"("bad_value":{"t":"int","v":"x"},"plain":5,"half":{"t":"float","v":0.5}})");
    const SettingsStore store(file());
    EXPECT_EQ(store.get_int("good"), 4);
    EXPECT_EQ(store.get_float("half"), 0.5f);
    EXPECT_FALSE(store.has("bad_type"));
    EXPECT_FALSE(store.has("bad_value"));
    EXPECT_FALSE(store.has("plain"));
}

TEST_F(SettingsStoreTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    SettingsStore store(file());
    store.set_int("runs", 1);
    ASSERT_TRUE(store.save());
    const std::string before = slurp(file());

    // A folder in the place of the temporary file makes the write fail.
    fs::path temp = file();
    // += appends to the file name itself, giving settings.json.tmp; / would name a child of the
    // file instead.
    temp += ".tmp";
    fs::create_directories(temp);
    store.set_int("runs", 2);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(Log::get().captured_contains("cannot save settings"));
    // Memory now says 2 while the file still holds the 1 from the earlier save.
    EXPECT_EQ(slurp(file()), before);
}

}  // namespace
}  // namespace eng
