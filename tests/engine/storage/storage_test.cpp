#include "engine/storage/storage.hpp"

#include "scoped_env.hpp"
#include "temp_folder_fixture.hpp"

namespace eng {
namespace {

using StorageTest = test::TempFolderTest;

TEST_F(StorageTest, WriteCreatesTheFolderAndReadsBack) {
    const Storage storage(root() / "data" / "deeper");
    EXPECT_FALSE(storage.read("SaveData").has_value());
    // The explicit length keeps the zero byte and the b after it; built from the literal alone,
    // the string would end after "a". Contents are bytes, not C strings.
    ASSERT_TRUE(storage.write("SaveData", std::string("a\0b", 3)));
    EXPECT_EQ(storage.read("SaveData"), std::string("a\0b", 3));
    EXPECT_EQ(storage.path("SaveData"), root() / "data" / "deeper" / "SaveData");
    EXPECT_EQ(storage.path("/abs/file"), fs::path("/abs/file"));
    EXPECT_TRUE(storage.exists(storage.path("SaveData")));

    ASSERT_TRUE(storage.rename("SaveData", "moved"));
    EXPECT_FALSE(storage.exists("SaveData"));
    EXPECT_TRUE(storage.remove("moved"));
    // Removing a file that is no longer there reports false.
    EXPECT_FALSE(storage.remove("moved"));
}

TEST_F(StorageTest, AtomicReplaceReplaces) {
    const Storage storage(root() / "new_folder");
    std::string error;
    // The base folder does not exist yet, so the first replacement also has to create it; the
    // second runs over an existing file.
    ASSERT_TRUE(storage.atomic_replace("SaveData", "first", &error)) << error;
    ASSERT_TRUE(storage.atomic_replace("SaveData", "second, longer", &error)) << error;
    EXPECT_EQ(slurp(storage.path("SaveData")), "second, longer");
    EXPECT_FALSE(fs::exists(storage.path("SaveData.tmp")));
}

// A crash or a full disk at any step must leave the last good record whole.
TEST_F(StorageTest, EveryFaultPointKeepsTheOldFileAndLeavesNoTemp) {
    // The stages are listed in the order a replacement goes through them, so a failure is tried
    // before, during and after the temporary file is written.
    const ReplaceFault faults[] = {ReplaceFault::OpenTemp, ReplaceFault::WriteHalf, ReplaceFault::Flush,
                                   ReplaceFault::Rename};
    Storage storage(root());
    const fs::path file = storage.path("SaveData");
    const std::string old_text = R"({"My_Coin":1200,"My_Lv":3})";
    spit(file, old_text);

    for (ReplaceFault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        storage.inject_fault(fault);
        std::string error;
        // The new text differs from the old in content and length, so even a partly replaced file
        // would fail the comparison below.
        EXPECT_FALSE(storage.atomic_replace(file, R"({"My_Coin":999999,"My_Lv":19,"pad":"xxxxxxxx"})", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(slurp(file), old_text);
        EXPECT_FALSE(fs::exists(root() / "SaveData.tmp"));
    }
    // The fault lasts for one call only.
    EXPECT_TRUE(storage.atomic_replace(file, "next"));
    EXPECT_EQ(slurp(file), "next");
}

// A shared data folder: whatever sits at the temporary name is never written through.
TEST_F(StorageTest, APlantedTemporaryIsReplacedNotWrittenThrough) {
    const Storage storage(root() / "data");
    const fs::path victim = root() / "victim";
    for (const char* kind : {"symlink", "hard link", "dangling symlink"}) {
        SCOPED_TRACE(kind);
        spit(victim, "theirs");
        fs::create_directories(root() / "data");
        const fs::path temp = storage.path("SaveData.tmp");
        fs::remove(temp);
        if (std::string(kind) == "hard link")
            fs::create_hard_link(victim, temp);
        else
            fs::create_symlink(std::string(kind) == "symlink" ? victim : root() / "nowhere", temp);
        std::string error;
        ASSERT_TRUE(storage.atomic_replace("SaveData", "ours", &error)) << error;
        EXPECT_EQ(slurp(victim), "theirs");
        EXPECT_FALSE(fs::exists(root() / "nowhere"));
        EXPECT_EQ(slurp(storage.path("SaveData")), "ours");
        EXPECT_FALSE(fs::is_symlink(storage.path("SaveData")));
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    }
}

TEST_F(StorageTest, ReplaceFileTakesItsTemporaryNameAndMode) {
    const fs::path file = root() / "store.dat";
    ReplaceOptions options;
    options.temp_suffix = "~";
    options.mode = 0600;
    std::string error;
    ASSERT_TRUE(replace_file(file, "one", options, &error)) << error;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    options.fault = ReplaceFault::Rename;
    EXPECT_FALSE(replace_file(file, "two", options, &error));
    EXPECT_NE(error.find("store.dat"), std::string::npos);
    EXPECT_EQ(slurp(file), "one");
    EXPECT_FALSE(fs::exists(root() / "store.dat~"));
}

TEST_F(StorageTest, RealFailuresBehaveLikeInjectedOnes) {
    const Storage storage(root());
    spit(root() / "not_a_folder", "x");
    std::string error;
    // A plain file stands where the parent folder should be, so no folder or temporary file can be
    // made under it.
    EXPECT_FALSE(storage.atomic_replace(root() / "not_a_folder" / "SaveData", "data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(slurp(root() / "not_a_folder"), "x");

    // A folder where the file should be: the rename fails.
    fs::create_directories(root() / "SaveData" / "inside");
    // The string still holds the message of the first failure; without clearing it, the check for
    // a new message would pass by itself.
    error.clear();
    EXPECT_FALSE(storage.atomic_replace("SaveData", "data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(root() / "SaveData" / "inside"));
    EXPECT_FALSE(fs::exists(root() / "SaveData.tmp"));
}

// Numbering starts at 1 and takes the first gap, so it tells nothing about age. Once .broken-1 is
// deleted, the third file takes that name and not .broken-3, leaving "three" in .broken-1 and the
// older "two" in .broken-2. With no file to move, the result is nullopt.
TEST_F(StorageTest, MoveAsideTakesTheFirstUnusedName) {
    const Storage storage(root());
    EXPECT_FALSE(storage.move_aside("SaveData").has_value());

    spit(root() / "SaveData", "one");
    EXPECT_EQ(storage.move_aside("SaveData"), root() / "SaveData.broken-1");
    spit(root() / "SaveData", "two");
    EXPECT_EQ(storage.move_aside("SaveData"), root() / "SaveData.broken-2");
    fs::remove(root() / "SaveData.broken-1");
    spit(root() / "SaveData", "three");
    EXPECT_EQ(storage.move_aside("SaveData"), root() / "SaveData.broken-1");

    EXPECT_FALSE(fs::exists(root() / "SaveData"));
    EXPECT_EQ(slurp(root() / "SaveData.broken-1"), "three");
    EXPECT_EQ(slurp(root() / "SaveData.broken-2"), "two");
}

using test::ScopedEnv;

TEST(StorageDataDir, XdgFolderFirstThenHome) {
    // HOME is fixed for the whole test, so the fallback paths do not depend on who runs it.
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Storage::default_data_dir("museum"), fs::path("/data/xdg/museum"));
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Storage::default_data_dir("museum"), fs::path("/home/player/.local/share/museum"));
    }
    {
        // An empty XDG_DATA_HOME counts as unset; taken literally it would give a path relative to
        // the working directory.
        const ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(Storage::default_data_dir("museum"), fs::path("/home/player/.local/share/museum"));
    }
}

}  // namespace
}  // namespace eng
