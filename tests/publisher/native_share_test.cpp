#include "publisher/veltrix_native_share.hpp"

#include "publisher/veltrix_app_rate.hpp"
#include "publisher_fixture.hpp"

#ifdef MUSEUM_WITH_SDL
#include "engine/render/screenshot.hpp"
#endif

namespace pubtest {
namespace {

using veltrix::PersistentSingleton;
using veltrix::VeltrixAppRate;
using veltrix::VeltrixNativeShare;

// Writes "shot-<n>" for the n-th capture and "picture:<path>" for a picture;
// with `fail` set it writes nothing and says so.
struct NumberedCapture : eng::ScreenCapture {
    int captures = 0, pictures = 0;
    bool fail = false;
    bool capture(const std::filesystem::path& file) override {
        if (fail) return false;
        std::ofstream(file, std::ios::binary) << "shot-" << ++captures;
        return true;
    }
    bool write_picture(const eng::Picture& picture, const std::filesystem::path& file) override {
        if (fail) return false;
        ++pictures;
        std::ofstream(file, std::ios::binary) << "picture:" << picture.path;
        return true;
    }
};

class NativeShareTest : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        use_capture();
    }
    void use_capture() {
        auto c = std::make_unique<NumberedCapture>();
        // Taken before the move, since the engine owns the capture from the next line on; the
        // pointer is good for as long as that engine keeps it.
        capture = c.get();
        engine().set_screen_capture(std::move(c));
        // What the share plugin finds in the file when it is called.
        device::core_utils(engine())->static_method("openShareDialog", [this](const eng::PluginArgs& a) {
            // Read here and not at the end of the test: both shares use the same path, so a later
            // read would find "shot-2" for each.
            shared.push_back(device::arg_text(a, 1) + " | " + read(device::arg_text(a, 2)));
            paths.push_back(device::arg_text(a, 2));
            return eng::PluginValue{};
        });
    }
    VeltrixNativeShare& share() { return PersistentSingleton<VeltrixNativeShare>::Instance(engine()); }
    NumberedCapture* capture = nullptr;
    std::vector<std::string> shared, paths;
};

TEST_F(NativeShareTest, EachShareWritesItsOwnPictureBeforeItIsHandedOver) {
    share().ShareScreenShot("Museum", "Come and see", "https://museum.example/");
    h->run_frames(2);
    EXPECT_TRUE(shared.empty()) << "a frame and 0.2 s after the picture";
    // Lets the first share's 0.2 s wait run out before the second one overwrites the file.
    h->run_seconds(0.3);
    share().ShareScreenShot("", "Second visit", "https://museum.example/2");
    h->run_seconds(0.5);
    // A title is set in brackets on its own line, an empty one adds nothing, and text and address
    // are joined by a space.
    EXPECT_EQ(shared, (std::vector<std::string>{"【Museum】\nCome and see https://museum.example/ | shot-1",
                                                "Second visit https://museum.example/2 | shot-2"}));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], (data_dir() / "datas" / "screencapture.jpg").string());
    EXPECT_EQ(paths[1], paths[0]);
    EXPECT_TRUE(logged("create temp screenshot directory"));
}

TEST_F(NativeShareTest, AGivenPictureIsSharedAndAnAbsentOneFallsBackToTheScreen) {
    share().ShareTexture("", "t", "u", nullptr);
    h->run_seconds(0.5);
    auto picture = std::make_shared<eng::Picture>();
    picture->path = "UI/Logo";
    share().ShareTexture("", "t", "u", picture);
    h->run_seconds(0.5);
    EXPECT_EQ(shared, (std::vector<std::string>{"t u | shot-1", "t u | picture:UI/Logo"}));
}

TEST_F(NativeShareTest, AFailedPictureEndsTheShare) {
    share().ShareScreenShot("", "first", "u");
    h->run_seconds(0.5);
    ASSERT_EQ(shared.size(), 1u);
    capture->fail = true;
    share().ShareScreenShot("", "second", "u");
    auto picture = std::make_shared<eng::Picture>();
    picture->path = "UI/Logo";
    share().ShareTexture("", "third", "u", picture);
    h->run_seconds(0.5);
    EXPECT_EQ(shared, (std::vector<std::string>{"first u | shot-1"}));
    EXPECT_FALSE(std::filesystem::exists(data_dir() / "datas" / "screencapture.jpg"));
    EXPECT_TRUE(logged("Share picture not written"));
}

TEST_F(NativeShareTest, TheEditorWritesThePictureAndSharesNothing) {
    m_config.set("device.platform", "editor");
    start();
    // start() built a new engine, so the capture and handler from SetUp() went with the old one.
    use_capture();
    share().ShareScreenShot("a", "b", "c");
    share().Share("a", "b", "c", "/tmp/x.jpg");
    h->run_seconds(0.5);
    EXPECT_TRUE(shared.empty());
    EXPECT_EQ(read(data_dir() / "datas" / "screencapture.jpg"), "shot-1");
}

TEST_F(NativeShareTest, TheRatingPromptOnlySpeaksOnAnAndroidDevice) {
    for (auto [platform, logs] : {std::pair{"android", true}, std::pair{"ios", false}, std::pair{"editor", false}}) {
        SCOPED_TRACE(platform);
        m_config.set("device.platform", platform);
        start();
        // Begun anew each round, or the ios round could find the line that the android round
        // logged.
        eng::Log::get().start_capture();
        VeltrixAppRate::Init(engine());
        VeltrixAppRate::ShowRateApp(engine());
        EXPECT_EQ(logged("Show RateApp"), logs);
        EXPECT_EQ(VeltrixAppRate::IsPCEditor(), std::string(platform) == "editor");
    }
}

#ifdef MUSEUM_WITH_SDL
TEST_F(NativeShareTest, TheHeadlessFrameIsWrittenAsJpeg) {
    engine().set_screen_capture(std::make_unique<eng::FrameCapture>(engine()));
    share().ShareScreenShot("", "d", "u");
    h->run_seconds(0.5);
    const std::string jpeg = read(data_dir() / "datas" / "screencapture.jpg");
    ASSERT_GT(jpeg.size(), 4u);
    // FF D8 opens every JPEG. The cast matters where char is signed, as 0xFF would compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
}
#endif

}  // namespace
}  // namespace pubtest
