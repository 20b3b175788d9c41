// The share sheet and link stand-ins, as the share button, the utility
// plugin and the publisher's link opener reach them through the bridge.
#include "device/share_sheet.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "device/device.hpp"
#include "plugin/names.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/ui/ui.hpp"
#include "engine/util/log.hpp"
#include "frame/kihon.hpp"
#include "frame/localization_manager.hpp"
#include "frame/tweet_set.hpp"
#include "game_test.hpp"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, so the caller's comparison fails instead of throwing.
std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A headless engine with the stand-ins registered, the English texts loaded
// and a share button on an empty scene.
class ShareSheetTest : public test_support::GameTest {
protected:
    ShareSheetTest() : GameTest("device") {}
    void SetUp() override {
        h = std::make_unique<eng::Headless>(game_options(english()));
        engine().world().register_scene("Share", 0, [](eng::Engine&) {});
        ASSERT_TRUE(engine().start("Share"));
        device::register_device(engine());
        engine().world().create("LocalizationManager")->add<frame::LocalizationManager>()->LoadLocalizedText(
            "localizedText_en");
        eng::Object* b = engine().world().create("Btn_Tweet");
        b->add<eng::RectTransform>()->set_size_delta({300, 60});
        button = b->add<frame::TweetSet>();
        sheet = device::ShareSheet::of(engine());
        ASSERT_NE(sheet, nullptr);
    }
    void TearDown() override { h.reset(); }
    eng::Engine& engine() { return h->engine(); }
    fs::path file(const std::string& name) const { return m_dir / name; }
    static std::string expected_text() {
        return "I'm restoring masterpieces and running my own art museum!\n#MuseumRestorer\n" +
               My_Data_Constants::Kihon::Instance().TweetURL;
    }

    std::unique_ptr<eng::Headless> h;
    // Borrowed from the engine's world, like sheet below: neither is to be deleted or used once h
    // is reset.
    frame::TweetSet* button = nullptr;
    device::ShareSheet* sheet = nullptr;
};

// Writes "PNG-<n>" for the n-th capture, or fails when told to.
struct NumberedCapture : eng::ScreenCapture {
    int captures = 0;
    bool works = true;
    bool capture(const fs::path& path) override {
        // Returns before touching the file, so a picture already at that path stays there, and the
        // failed attempt does not raise the count.
        if (!works) return false;
        std::ofstream(path, std::ios::binary) << "PNG-" << ++captures;
        return true;
    }
    bool write_picture(const eng::Picture&, const fs::path&) override { return false; }
};

TEST_F(ShareSheetTest, HeadlessShareIsRecordedWithTheCaptureRequestedOnly) {
    button->BtnTweet();
    EXPECT_TRUE(sheet->shares().empty());  // the capture waits for the frame's end
    // One step reaches the frame's end, where the capture is requested and the share recorded.
    h->step();
    ASSERT_EQ(sheet->shares().size(), 1u);
    const auto& s = sheet->shares()[0];
    EXPECT_EQ(s.text, expected_text());
    EXPECT_EQ(s.image_path, file(frame::TweetSet::kCaptureFile).string());
    // The headless capture writes no picture. The share still names the path it asked for, but
    // there is nothing to keep under saved_image.
    EXPECT_TRUE(s.saved_image.empty());
    EXPECT_TRUE(eng::Log::get().captured_contains("Screen capture requested"));
    EXPECT_FALSE(fs::exists(sheet->folder() / "share_1.txt"));
}

TEST_F(ShareSheetTest, DesktopKeepsEachCaptureWithItsTextAndSaysSo) {
    // Replaces the headless capture with one that writes real files. The engine owns it from here
    // on.
    engine().set_screen_capture(std::make_unique<NumberedCapture>());
    for (int n = 1; n <= 2; ++n) {
        button->BtnTweet();
        h->step();
        ASSERT_EQ(sheet->shares().size(), static_cast<std::size_t>(n));
        const auto& s = sheet->shares().back();
        // The numbering follows the shares: the first is kept as share_1.png holding "PNG-1", the
        // second as share_2.png holding "PNG-2".
        EXPECT_EQ(s.saved_image, sheet->folder() / ("share_" + std::to_string(n) + ".png"));
        EXPECT_EQ(read_whole(s.saved_image), "PNG-" + std::to_string(n));  // never an older capture
        EXPECT_EQ(read_whole(s.saved_text), expected_text());
    }
    eng::Object* notice = engine().world().find(device::ShareSheet::kNoticeName);
    ASSERT_NE(notice, nullptr);
    // After two shares the notice names the later file.
    EXPECT_NE(notice->get_in_children<eng::Text>()->text().find("share_2.png"), std::string::npos);
    // The extra tenth of a second carries the clock past the moment the notice is due to go.
    h->run_seconds(device::ShareSheet::kNoticeSeconds + 0.1);
    EXPECT_EQ(engine().world().find(device::ShareSheet::kNoticeName), nullptr);
}

TEST_F(ShareSheetTest, FailedCaptureSharesNoStalePicture) {
    fs::create_directories(file(frame::TweetSet::kCaptureFile).parent_path());
    // Plants an older picture exactly where the capture would go. The failing capture leaves it in
    // place, so a check for the file's existence alone would pick it up.
    std::ofstream(file(frame::TweetSet::kCaptureFile)) << "old";
    auto broken = std::make_unique<NumberedCapture>();
    // Set before the move, because the local pointer is empty once the engine has taken the
    // capture.
    broken->works = false;
    engine().set_screen_capture(std::move(broken));
    button->BtnTweet();
    h->step();
    ASSERT_EQ(sheet->shares().size(), 1u);
    EXPECT_TRUE(sheet->shares()[0].saved_image.empty());
}

// The utility plugin's share dialog and the publisher's link opener answer
// to the shared names and end where the desktop handles them.
TEST_F(ShareSheetTest, ShareDialogAndLinkOpenerAnswerToTheSharedNames) {
    eng::Bridge& bridge = engine().bridge();
    // Unlike the button, this path takes no screen capture, so the share is recorded within the
    // call and no step is needed.
    bridge.call_static(plugin::core_utils::kClass, plugin::core_utils::kOpenShareDialog,
                       {eng::PluginValue{}, std::string("Look at my museum"), std::string("")});
    ASSERT_EQ(sheet->shares().size(), 1u);
    EXPECT_EQ(sheet->shares()[0].text, "Look at my museum");

    bridge.call_static(plugin::link_opener::kClass, plugin::link_opener::kOpenHpLink,
                       {std::string("https://example.com/games")});
    EXPECT_EQ(engine().device().opened_urls(), (std::vector<std::string>{"https://example.com/games"}));
    // The device and its link opener must report the same list.
    EXPECT_EQ(engine().device().link_opener().opened(), engine().device().opened_urls());
}

}  // namespace
