#include "publisher_fixture.hpp"

namespace pubtest {

using veltrix::VXCoreUtils;

using CoreUtils = PublisherTest;

// ShowFcm is the switch that tells here: it is off by default, so seeing it on shows that the
// packed file was really read.
TEST_F(CoreUtils, PackedGameConfTurnsTheKitOn) {
    const VXCoreUtils::GameConf conf = VXCoreUtils::GetGameConf(engine());
    EXPECT_TRUE(conf.ShowFcm);
    EXPECT_TRUE(conf.ShowYarrikAd);
    EXPECT_FALSE(conf.ShowExternalLinks);
    EXPECT_TRUE(conf.ShowContact);
}

TEST_F(CoreUtils, GameConfKeepsTheDefaultsOfWhatItLacks) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        bool fcm, yarrik_ad, external_links, contact;
    };
    // A missing key costs only its own switch, but a file that fails to read costs all of them. In
    // the wrong-type row ShowFcm is validly true and still comes out false, because the bad
    // ShowContact discards the whole file and no half-read state remains.
    const Case cases[] = {
        {"no file", {}, false, true, false, true},
        {"only ShowFcm", {{"GameConf.json", R"({"ShowFcm":true})"}}, true, true, false, true},
        {"syntax error", {{"GameConf.json", R"({"ShowFcm":true,)"}}, false, true, false, true},
        {"null", {{"GameConf.json", "null"}}, false, true, false, true},
        {"a switch of the wrong type", {{"GameConf.json", R"({"ShowFcm":true,"ShowContact":"no"})"}}, false, true,
         false, true},
        {"all flipped",
         {{"GameConf.json", R"({"ShowFcm":true,"ShowYarrikAd":false,"ShowExternalLinks":true,"ShowContact":false})"}},
         true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_assets(c.files);
        const VXCoreUtils::GameConf conf = VXCoreUtils::GetGameConf(engine());
        EXPECT_EQ(conf.ShowFcm, c.fcm);
        EXPECT_EQ(conf.ShowYarrikAd, c.yarrik_ad);
        EXPECT_EQ(conf.ShowExternalLinks, c.external_links);
        EXPECT_EQ(conf.ShowContact, c.contact);
    }
}

TEST_F(CoreUtils, DeviceAnswersComeFromTheSettings) {
    m_config.set("device.crc", "abc123");
    m_config.set("device.app_name", "Museum Test");
    m_config.set("app.version", "2.3.4");
    m_config.set("device.debug_version", "true");
    m_config.set("device.installed_apps", "com.a, com.b");
    m_config.set("device.qq_group", "true");
    // All the settings above have to be in place before this start, which gives the test the
    // engine that answers from them.
    start();
    EXPECT_EQ(VXCoreUtils::GetDeviceCRC(engine()), "abc123");
    EXPECT_EQ(VXCoreUtils::GetAppName(engine()), "Museum Test");
    EXPECT_EQ(VXCoreUtils::GetAppVersion(engine()), "2.3.4");
    EXPECT_TRUE(VXCoreUtils::IsDebugVersion(engine()));
    // The list is split at the comma and the blank after it does not count, so "com.b" is found in
    // "com.a, com.b".
    EXPECT_TRUE(VXCoreUtils::IsAppOnDevice(engine(), "com.b"));
    EXPECT_FALSE(VXCoreUtils::IsAppOnDevice(engine(), "com.c"));
    EXPECT_TRUE(VXCoreUtils::JoinQQGroup(engine()));
    // The text is outside ASCII, so the round trip checks that its bytes come back unchanged.
    EXPECT_EQ(VXCoreUtils::DecodeBase64(engine(), VXCoreUtils::EncodeBase64(engine(), "美術館")), "美術館");
}

TEST_F(CoreUtils, WithoutThePluginCallsFallBack) {
    eng::HeadlessOptions o;
    o.assets_dir = m_assets;
    o.data_dir = data_dir();
    // This engine is separate from the fixture's, so every call below has to name bare.engine().
    // Strings fall back to "unknown", file text to empty and yes-or-no answers to false.
    eng::Headless bare(std::move(o));  // no stand-ins registered
    EXPECT_EQ(VXCoreUtils::GetDeviceCRC(bare.engine()), "unknown");
    EXPECT_EQ(VXCoreUtils::GetAppVersion(bare.engine()), "unknown");
    EXPECT_EQ(VXCoreUtils::ReadTextFileFromAssets(bare.engine(), "GameConf.json"), "");
    EXPECT_FALSE(VXCoreUtils::IsDebugVersion(bare.engine()));
    EXPECT_FALSE(VXCoreUtils::JoinQQGroup(bare.engine()));
    // The empty file text leads to the default switches, so ShowFcm is off here although the
    // packed file turns it on.
    EXPECT_FALSE(VXCoreUtils::GetGameConf(bare.engine()).ShowFcm);
}

TEST_F(CoreUtils, AlertsSharesAndBroadcastsAreRecorded) {
    VXCoreUtils::ShowAlertDialog(engine(), "网络错误", "暂时无法显示广告，请稍后重试");
    VXCoreUtils::SocialShare(engine(), "", "Look", "https://example.org", "/tmp/shot.png");
    VXCoreUtils::SocialShare(engine(), "Museum", "Look", "https://example.org", "");
    VXCoreUtils::BroadcastCommand(engine(), 1000, "OnClickCadpa");
    const auto& plugin = *device::core_utils(engine());
    ASSERT_EQ(plugin.alerts().size(), 1u);
    EXPECT_EQ(plugin.alerts()[0].title, "网络错误");
    EXPECT_EQ(plugin.alerts()[0].desc, "暂时无法显示广告，请稍后重试");
    ASSERT_EQ(plugin.shares().size(), 2u);
    // Without a title the text is just the message, a blank and the link. With one, the title goes
    // in front in its own brackets and on its own line, as the second share shows.
    EXPECT_EQ(plugin.shares()[0].text, "Look https://example.org");
    EXPECT_EQ(plugin.shares()[0].image_path, "/tmp/shot.png");
    EXPECT_EQ(plugin.shares()[1].text, "【Museum】\nLook https://example.org");
    ASSERT_EQ(plugin.broadcasts().size(), 1u);
    EXPECT_EQ(plugin.broadcasts()[0].code, 1000);
    EXPECT_EQ(plugin.broadcasts()[0].command, "OnClickCadpa");
}

TEST_F(CoreUtils, AlertInTheEditorIsOnlyLogged) {
    m_config.set("device.platform", "editor");
    start();
    // In the editor the title and text are joined into one log entry, "[T]D", and no alert is
    // recorded.
    VXCoreUtils::ShowAlertDialog(engine(), "T", "D");
    EXPECT_TRUE(device::core_utils(engine())->alerts().empty());
    EXPECT_TRUE(logged("[T]D"));
}

TEST_F(CoreUtils, QuitEndsTheEngineThroughItsQuitHooks) {
    veltrix::XPlayerPrefs::SetInt(engine(), "APPSTART_TIMES", 3);
    VXCoreUtils::ExecApplicationQuit(engine());
    EXPECT_FALSE(engine().finished());  // at the end of the frame
    h->step();
    EXPECT_TRUE(engine().finished());
    // The test makes no save call of its own. The stored preferences are looked for only after the
    // engine has finished.
    EXPECT_TRUE(fs::exists(data_dir() / "xplayerprefs.sav"));
}

TEST(CoreUtilsHelpers, HashAndXor) {
    EXPECT_EQ(VXCoreUtils::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The key is shorter than the data and repeats: 1^FF is FE, 2^0F is 0D, then 3^FF is FC, and
    // so on. Encode changes the buffer in place, and since XOR undoes itself, Decode with the same
    // key restores it.
    std::vector<std::uint8_t> data{1, 2, 3, 4, 5}, key{0xFF, 0x0F};
    VXCoreUtils::Encrypter::Encode(data, key);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0xFE, 0x0D, 0xFC, 0x0B, 0xFA}));
    VXCoreUtils::Encrypter::Decode(data, key);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(VXCoreUtils::Encrypter::Base64Decode(VXCoreUtils::Encrypter::Base64Encode("abc")), "abc");
    // Bad input throws here, unlike the Base64 JSON forms in FrameworkUtils, which give an empty
    // result, so callers of this one have to be ready to catch.
    EXPECT_THROW(VXCoreUtils::Encrypter::Base64Decode("@@@"), std::invalid_argument);
}

}  // namespace pubtest
