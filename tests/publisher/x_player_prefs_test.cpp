#include "publisher_fixture.hpp"

namespace pubtest {

using veltrix::XPlayerPrefs;

class Prefs : public PublisherTest {
protected:
    // Both copies are read directly and not through XPlayerPrefs, so a test sees what was written
    // and not what the store holds in memory.
    fs::path file() const { return data_dir() / "xplayerprefs.sav"; }
    std::string backup() { return engine().settings().get_string("xplayerprefs.sav_bkdata"); }
    void store_one_of_each() {
        XPlayerPrefs::SetString(engine(), "s", "hi");
        XPlayerPrefs::SetFloat(engine(), "f", 1.5f);
        XPlayerPrefs::SetInt(engine(), "inst_interval", 180);
        XPlayerPrefs::SetBool(engine(), "b", true);
        XPlayerPrefs::SetVector2(engine(), "v2", {1, 2});
        XPlayerPrefs::SetVector3(engine(), "v3", {1, 2, 3});
    }
    // Expects exactly the values of store_one_of_each, so a test that changes one of them has to
    // put it back first.
    void expect_one_of_each() {
        EXPECT_EQ(XPlayerPrefs::GetString(engine(), "s"), "hi");
        EXPECT_EQ(XPlayerPrefs::GetFloat(engine(), "f"), 1.5f);
        EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "inst_interval"), 180);
        // The fallback is false, so a lost entry cannot pass for the stored true.
        EXPECT_TRUE(XPlayerPrefs::model()->GetBool("b", false));
        EXPECT_EQ(XPlayerPrefs::GetVector2(engine(), "v2"), eng::Vec2(1, 2));
        EXPECT_EQ(XPlayerPrefs::GetVector3(engine(), "v3"), eng::Vec3(1, 2, 3));
    }
};

// "SAVE" "DATA", CRC-32 and length little-endian, then the payload.
std::string golden(const char* crc_le, const char* length_le, std::string_view payload) {
    // The lengths are given explicitly because checksum and length may hold zero bytes, at which a
    // plain C string would end.
    return std::string("SAVEDATA") + std::string(crc_le, 4) + std::string(length_le, 4) + std::string(payload);
}

TEST_F(Prefs, FileBytesFollowTheLayout) {
    struct Case {
        const char* name;
        bool fill;
        std::string bytes;
    };
    // The length counts the payload alone, without the 16 bytes before it. For the empty store it
    // is 0x6b, which is 107 characters of JSON; for the filled one the bytes 4a 01 read as 0x14a,
    // or 330.
    const Case cases[] = {
        {"empty", false,
         golden("\x73\x09\x7c\xaa", "\x6b\x00\x00\x00",
                R"({"strPool":{},"floatPool":{},"intPool":{},"boolPool":{},"vector2Pool":{},"vector3Pool":{},)"
                R"("IsLoaded":false})")},
        {"one of each", true,
         golden("\xdd\xda\x36\xdf", "\x4a\x01\x00\x00",
                R"({"strPool":{"s":{"Key":"s","Value":"hi"}},"floatPool":{"f":{"Key":"f","Value":1.5}},)"
                R"("intPool":{"inst_interval":{"Key":"inst_interval","Value":180}},)"
                R"("boolPool":{"b":{"Key":"b","Value":true}},)"
                R"("vector2Pool":{"v2":{"Key":"v2","ValueX":1,"ValueY":2}},)"
                R"("vector3Pool":{"v3":{"Key":"v3","ValueX":1,"ValueY":2,"ValueZ":3}},"IsLoaded":false})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // The second case would otherwise find the first one's file, so the old file goes and the
        // bytes read below can only come from this save.
        fs::remove(file());
        if (c.fill) store_one_of_each();
        XPlayerPrefs::Save(engine());
        EXPECT_EQ(read(file()), c.bytes);
        EXPECT_EQ(backup(), eng::base64_encode(c.bytes));
    }
}

TEST_F(Prefs, EveryTypeComesBackInTheNextRun) {
    store_one_of_each();
    XPlayerPrefs::SetInt(engine(), "inst_interval", 60);  // replaces, keeps one entry
    // Save is not called here, so the new value has to reach the disk through the restart alone.
    restart();
    EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "inst_interval"), 60);
    XPlayerPrefs::SetInt(engine(), "inst_interval", 180);
    expect_one_of_each();
    EXPECT_TRUE(XPlayerPrefs::HasKey(engine(), "v2"));
    // Each type has its own pool, so asking for a Vector3 under the key of a Vector2 gives the
    // default, although HasKey finds the key.
    EXPECT_EQ(XPlayerPrefs::GetVector3(engine(), "v2"), eng::Vec3());
    EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "missing", 5), 5);
    XPlayerPrefs::DeleteKey(engine(), "v2");
    EXPECT_FALSE(XPlayerPrefs::HasKey(engine(), "v2"));
}

TEST_F(Prefs, DamagedFileIsRestoredFromTheBackup) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    // The tag fills bytes 0 to 7, the checksum 8 to 11, the length 12 to 15, and the payload
    // starts at 16. So the cut at 10 falls inside the checksum, byte 12 is the lowest of the
    // length, and byte 20 lies in the payload. Image() adds a matching header, which leaves only
    // the JSON itself to be refused.
    const Case cases[] = {
        {"cut after 10 bytes", [](std::string b) { return b.substr(0, 10); }},
        {"wrong tag", [](std::string b) { return b.replace(0, 4, "SAVF"); }},
        {"payload byte changed", [](std::string b) { return b.replace(20, 1, "X"); }},
        {"length too long", [](std::string b) { return b.replace(12, 1, "\x7f"); }},
        {"trailing bytes", [](std::string b) { return b + "junk"; }},
        {"bad JSON with a right checksum",
         [](std::string) { return veltrix::XPlayerPrefsSaveModel::Image(R"({"intPool":{"a":{"Value":"x"}}})"); }},
        {"not JSON with a right checksum", [](std::string) { return veltrix::XPlayerPrefsSaveModel::Image("{no"); }},
        {"missing", [](std::string) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        XPlayerPrefs::DeleteAll(engine());
        store_one_of_each();
        XPlayerPrefs::Save(engine());
        const std::string good = read(file());
        // The run ends before the file is damaged, so that its last save cannot write a good file
        // over the damage.
        engine().finish_now();
        const std::string damaged = c.damage(good);
        if (damaged.empty())
            fs::remove(file());
        else
            write(file(), damaged);
        start();
        expect_one_of_each();
        EXPECT_EQ(backup(), eng::base64_encode(good));  // not overwritten by the failed load
        // The next save point rewrites the file from what the backup gave.
        XPlayerPrefs::Save(engine());
        EXPECT_EQ(backup(), eng::base64_encode(read(file())));
        // With the backup gone, the values after the restart can only come from the rewritten
        // file.
        engine().settings().remove("xplayerprefs.sav_bkdata");
        restart();
        expect_one_of_each();
    }
}

TEST_F(Prefs, DamagedFileWithoutBackupStartsEmpty) {
    store_one_of_each();
    XPlayerPrefs::Save(engine());
    engine().settings().remove("xplayerprefs.sav_bkdata");
    engine().finish_now();
    write(file(), read(file()).replace(20, 1, "X"));
    start();
    EXPECT_FALSE(XPlayerPrefs::HasKey(engine(), "s"));
    // The load counts as done even when nothing could be recovered; the store is empty but usable.
    EXPECT_TRUE(XPlayerPrefs::model()->IsLoaded());
}

TEST_F(Prefs, SavingWritesOnlyWhatChanged) {
    XPlayerPrefs::SetInt(engine(), "a", 1);
    XPlayerPrefs::Save(engine());
    fs::remove(file());
    XPlayerPrefs::Save(engine());  // unchanged: nothing at all
    EXPECT_FALSE(fs::exists(file()));

    eng::Log::get().start_capture();
    XPlayerPrefs::SetInt(engine(), "a", 1);  // same value: same checksum, nothing written
    XPlayerPrefs::Save(engine());
    EXPECT_FALSE(fs::exists(file()));
    // The log line appears even though no file was written, so it tells that a save ran and not
    // that anything changed on disk.
    EXPECT_TRUE(logged("XPlayerPref Data saved."));

    XPlayerPrefs::DeleteAll(engine());  // saves at once
    // The payload starts after the 16 header bytes, and its first 13 characters show the string
    // pool already empty.
    EXPECT_EQ(read(file()).substr(16, 13), R"({"strPool":{})");
    EXPECT_FALSE(XPlayerPrefs::HasKey(engine(), "a"));
}

TEST_F(Prefs, FailedWriteLeavesTheOldFileAndIsRetried) {
    XPlayerPrefs::SetInt(engine(), "a", 1);
    XPlayerPrefs::Save(engine());
    const std::string old = read(file());
    XPlayerPrefs::SetInt(engine(), "a", 2);
    // The fault spoils one write only, so the second Save below goes through without any reset.
    engine().storage().inject_fault(eng::ReplaceFault::WriteHalf);
    XPlayerPrefs::Save(engine());
    EXPECT_EQ(read(file()), old);
    // The changed mark has to survive the failed write. Without it the next Save would find
    // nothing to do and the value 2 would be lost.
    EXPECT_TRUE(XPlayerPrefs::model()->IsChanged());
    XPlayerPrefs::Save(engine());
    restart();
    EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "a"), 2);
}

TEST_F(Prefs, GoingToTheBackgroundAndQuittingAreSavePoints) {
    XPlayerPrefs::SetInt(engine(), "a", 1);
    engine().set_background(true);
    EXPECT_TRUE(fs::exists(file()));
    engine().set_background(false);
    XPlayerPrefs::SetInt(engine(), "a", 2);
    engine().request_quit();
    // The quit is only requested above; it takes effect in the next frame, and the save comes with
    // it.
    h->step();
    EXPECT_TRUE(engine().finished());
    start();
    EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "a"), 2);
}

// The listener loads the store and saves it when asked, besides its save points.
TEST_F(Prefs, TheListenerLoadsAndSavesOnRequest) {
    XPlayerPrefs::SetInt(engine(), "a", 1);
    XPlayerPrefs::Save(engine());
    restart();
    auto& listener = veltrix::PersistentSingleton<veltrix::XPlayerPrefsAppListener>::Instance(engine());
    ASSERT_EQ(XPlayerPrefs::model(), nullptr);
    listener.Init();
    ASSERT_NE(XPlayerPrefs::model(), nullptr);
    EXPECT_EQ(XPlayerPrefs::model()->GetInt("a", 0), 1);
    XPlayerPrefs::SetInt(engine(), "a", 2);
    listener.HookListener();
    listener.NormalSave();
    restart();
    EXPECT_EQ(XPlayerPrefs::GetInt(engine(), "a"), 2);
}

}  // namespace pubtest
