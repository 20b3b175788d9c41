#include "publisher/simple_webview.hpp"

#include "engine/ui/frame_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frame/localization_manager.hpp"
#include "web_fixture.hpp"

#ifdef MUSEUM_WITH_SDL
#include "engine/render/screenshot.hpp"
#include "screen_probe.hpp"
#endif

namespace pubtest {
namespace {

using veltrix::webview::GViewButton;
using veltrix::webview::SimpleWebview;

constexpr const char* kPanelUrl = "https://web.publisher.example/ads/?p=android&b=b&f=json&v=2&c=c";
constexpr const char* kTwoItems = R"({"Items":[
    {"Link":"https://games.example/one","Image":"https://img.example/one.png"},
    {"Link":"market://details?id=two","Image":"https://img.example/two.png"}]})";

class WebviewTest : public WebTest {
protected:
    // The answer is scripted before the panel is requested, so the first fetch already finds it.
    // The close action holds a pointer to the fixture.
    SimpleWebview* open(std::string body = kTwoItems) {
        answer(kPanelUrl, 200, std::move(body));
        return SimpleWebview::ShowWebviewInformation(engine(), kPanelUrl, [this] { ++closes; });
    }
    // Gives null for a missing panel or an index past the end, where plain indexing would be
    // undefined.
    GViewButton* item(SimpleWebview* panel, std::size_t i) {
        return panel && i < panel->viewButtons.size() ? panel->viewButtons[i].get() : nullptr;
    }
    // Counts the panel components still in the world. The holder object around them is not
    // counted, as it outlives the panel.
    int panels() { return static_cast<int>(world().find_components<SimpleWebview>().size()); }
    int closes = 0;
};

TEST_F(WebviewTest, ItemsShowOnceTheirPictureArrivesAndTapsOpenTheirLinks) {
    answer("https://img.example/one.png", 200, png_of(400, 300));
    answer("https://img.example/two.png", 404, "");
    h->run_seconds(1);  // the panel never opens at the very start of a run
    SimpleWebview* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->object().parent()->name(), "VXWebviewInformation");
    h->run_frames(3);  // the JSON, then the pictures
    ASSERT_EQ(panel->viewButtons.size(), 2u);
    GViewButton* one = item(panel, 0);
    GViewButton* two = item(panel, 1);
    EXPECT_EQ(one->object().name(), "[WebBtn]https://games.example/one");
    EXPECT_TRUE(one->object().active_self());
    EXPECT_FALSE(two->object().active_self()) << "a picture that fails keeps its item hidden";
    // The width is fixed at 800, so a 400x300 picture is doubled to 800x600.
    EXPECT_EQ(one->object().get<eng::RectTransform>()->size_delta(), (eng::Vec2{800, 600}));

    // Taps wait for the dialog to settle (0.2 s of real time).
    one->OnPointerClick();
    EXPECT_TRUE(engine().device().opened_urls().empty());
    // A refused tap is still logged, with the state that refused it.
    EXPECT_TRUE(logged("Open http Url OnPointerClick, args:pUrl->https://games.example/one, IsClickable->False"));

    h->run_seconds(0.6);
    one->OnPointerClick();
    h->run_seconds(0.2);
    one->OnPointerClick();  // within 0.5 s of the last accepted tap
    h->run_seconds(0.4);
    one->OnPointerClick();
    // The first tap counts and the one 0.2 s later does not. The last comes 0.6 s after the
    // accepted tap but only 0.4 s after the refused one, so a refused tap must not restart the 0.5
    // s wait.
    const std::vector<std::string> want{"https://games.example/one", "https://games.example/one"};
    EXPECT_EQ(engine().device().opened_urls(), want);
    EXPECT_EQ(closes, 0);
}

TEST_F(WebviewTest, ThePausedGameDoesNotHoldTheDialogBack) {
    answer("https://img.example/", 200, png_of(10, 10));
    SimpleWebview* panel = open();
    // Game time stops before the first frame of the panel, so anything in the dialog that ran on
    // scaled time would never finish.
    engine().set_time_scale(0);
    h->run_seconds(0.5);
    EXPECT_TRUE(panel->isClickable) << "the unlock runs on real time";
    auto* fade = panel->WebviewCanvas->get<eng::CanvasGroup>();
    EXPECT_FLOAT_EQ(fade->alpha(), 1) << "the fade-in runs on real time";
}

// selfClose only waits, on real time, and leaves the panel as it was.
TEST_F(WebviewTest, SelfCloseWaitsSixSecondsOfRealTimeAndClosesNothing) {
    answer("https://img.example/", 200, png_of(10, 10));
    SimpleWebview* panel = open();
    h->run_seconds(0.5);
    engine().set_time_scale(0);
    const eng::RoutineRef wait = panel->start_routine(panel->selfClose());
    h->run_seconds(5.9);
    EXPECT_FALSE(wait.done());
    h->run_seconds(0.2);
    EXPECT_TRUE(wait.done());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(panels(), 1);
}

TEST_F(WebviewTest, OnlyKnownSchemesLeaveTheGame) {
    struct Case {
        const char* link;
        bool opens;
    };
    const Case cases[] = {
        {"http://a.example", true},        {"HTTPS://A.example/x", true}, {"market://details?id=x", true},
        {"itms-apps://app/1", true},       {"itms://app/1", true},        {"WeiXin://dl/x", true},
        {"ftp://a.example", false},        {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
        {"intent://x#Intent;end", false},  {" https://a.example", false}, {"", false},
        {"HTTPS://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(GViewButton::IsOpenableLink(c.link), c.opens);
    }
}

TEST_F(WebviewTest, PicturesAreShown800Wide) {
    struct Case {
        int w, h;
        float shown_h;
    };
    // The shown height is 800 / w * h in whole units: 3x2 gives 533.33 and is shown as 533,
    // 1600x900 is scaled down to 450, and 800x1 stays as it is.
    for (const Case& c : {Case{400, 300, 600}, Case{3, 2, 533}, Case{800, 1, 1}, Case{1600, 900, 450}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Object* o = world().create("Item");
        o->add<eng::RectTransform>();
        auto* b = o->add<GViewButton>();
        // No template builds this item, so the test attaches the picture component that SetWebData
        // fills.
        b->webTexture = o->add<eng::RawImage>();
        const std::string png = png_of(c.w, c.h);
        b->SetWebData({eng::Bytes(png.begin(), png.end()), c.w, c.h}, "https://x.example");
        EXPECT_EQ(o->get<eng::RectTransform>()->size_delta(), (eng::Vec2{800, c.shown_h}));
        EXPECT_EQ(b->pUrl, "https://x.example");
        EXPECT_TRUE(b->webTexture->has_texture());
    }
}

TEST_F(WebviewTest, ThePanelClosesItselfOnEveryFailureAndRunsTheCloseActionOnce) {
    struct Case {
        const char* name;
        long status;
        const char* body;
        bool offline;
    };
    // The 500 carries a valid item list, so the status alone has to end the panel. The offline
    // case has a good answer waiting too, so only the missing network can be the cause.
    const Case cases[] = {
        {"no items", 200, R"({"Items":[]})", false},
        {"not JSON", 200, "<html>busy</html>", false},
        {"a 404", 404, "", false},
        {"a 500 with a body", 500, kTwoItems, false},
        {"offline", 200, kTwoItems, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // The counter belongs to the fixture and lives through the whole loop, so each case sets
        // it back by hand.
        closes = 0;
        if (c.offline) engine().http().set_reachability(eng::Reachability::NotReachable);
        answer(kPanelUrl, c.status, c.body);
        SimpleWebview::ShowWebviewInformation(engine(), kPanelUrl, [this] { ++closes; });
        h->run_seconds(3);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(panels(), 0);
        EXPECT_NE(world().find("VXWebviewInformation"), nullptr) << "the holder stays";
        // Offline, the panel gives up before any request reaches the transport; in the other cases
        // the request is made and its answer fails.
        EXPECT_EQ(web().log().empty(), c.offline);
    }
}

TEST_F(WebviewTest, TheSwitchOffMeansNoRequestAndAnImmediateClose) {
    use_assets({{"GameConf.json", R"({"ShowYarrikAd":false})"}});
    EXPECT_EQ(SimpleWebview::ShowWebviewInformation(engine(), kPanelUrl, [this] { ++closes; }), nullptr);
    // No frame has run yet, so the close action was called inside ShowWebviewInformation itself. A
    // caller has to be ready for it before the call returns.
    EXPECT_EQ(closes, 1);
    h->run_frames(2);
    EXPECT_TRUE(web().log().empty());
    EXPECT_EQ(world().find("VXWebviewInformation"), nullptr);
}

TEST_F(WebviewTest, TheCloseButtonWorksOnceAndOnlyWhenTheDialogIsUp) {
    answer("https://img.example/", 200, png_of(8, 8));
    SimpleWebview* panel = open();
    panel->OnCloseButton_Clicked();
    EXPECT_EQ(closes, 0) << "not while fetching";
    h->run_seconds(0.5);
    // Unlike the direct call above, this goes through the screen, so the button must really be
    // there to be hit.
    ASSERT_TRUE(h->tap("CloseButton"));
    EXPECT_EQ(closes, 1);
    // The close action has already run with the tap; the frames are for the panel object to leave
    // the world.
    h->run_frames(2);
    EXPECT_EQ(panels(), 0);
    EXPECT_FALSE(h->tap("CloseButton"));
    EXPECT_EQ(closes, 1);
}

TEST_F(WebviewTest, APictureArrivingAfterTheCloseFindsNothing) {
    answer("https://img.example/", 200, png_of(8, 8), 1.0);
    SimpleWebview* panel = open();
    // 0.4 s is enough for the JSON and the unlock, while the pictures, delayed by a full second,
    // are still on their way.
    h->run_seconds(0.4);
    panel->OnCloseButton_Clicked();
    EXPECT_EQ(closes, 1);
    h->run_seconds(2);  // the pictures land now
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(WebviewTest, TheShapeOfTheScreenPicksTheTemplate) {
    for (auto [w, hgt, name] : {std::tuple{720, 1280, "WebviewPanel_portrait"}, std::tuple{1280, 720, "WebviewPanel_landscape"}}) {
        SCOPED_TRACE(name);
        start();
        engine().input().set_screen_size({static_cast<float>(w), static_cast<float>(hgt)});
        SimpleWebview* panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->object().name(), name);
        EXPECT_EQ(panel->IsLandscape(), w > hgt);
    }
}

#ifdef MUSEUM_WITH_SDL
// What a player sees: the panel with the stand-in server's three items, in both shapes of screen.
TEST_F(WebviewTest, ScreenshotsOfThePanel) {
    for (auto [w, hgt, file] : {std::tuple{720, 1280, "webview_portrait.png"}, std::tuple{1280, 720, "webview_landscape.png"}}) {
        SCOPED_TRACE(file);
        start();
        engine().input().set_screen_size({static_cast<float>(w), static_cast<float>(hgt)});
        world().create("LocalizationManager")->add<frame::LocalizationManager>()->LoadLocalizedText("localizedText_jp");
        std::string items = R"({"Items":[)";
        const char* names[] = {"puzzle_garden", "harbour_chef", "star_post"};
        for (const char* n : names) {
            const std::string url = std::string("https://img.example/") + n + ".png";
            answer(url, 200, read(fs::path(MUSEUM_SOURCE_DIR) / "server/files/ads/items" / (std::string(n) + ".png")));
            items += std::string(n == names[0] ? "" : ",") + R"({"Link":"https://games.example/)" + n + R"(","Image":")" + url + "\"}";
        }
        SimpleWebview* panel = open(items + "]}");
        h->run_seconds(1);
        const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / file;
        fs::create_directories(out.parent_path());
        EXPECT_TRUE(eng::screenshot(eng::build_frame(engine()), out));
        // Each advert's picture in view and the close button are drawn in their
        // places; the landscape list shows two, the third waits past its edge.
        const rendertest::Image img(out);
        for (std::size_t i = 0; i < (w > hgt ? 2u : std::size(names)); ++i) {
            EXPECT_TRUE(probe::draws_in_its_box(engine(), item(panel, i)->object(), out.parent_path(), 1000)) << names[i];
            EXPECT_TRUE(probe::shows_a_picture(img, item(panel, i)->object())) << names[i];
        }
        EXPECT_TRUE(probe::draws_in_its_box(engine(), panel->CloseButton->object(), out.parent_path()));
    }
}
#endif

}  // namespace
}  // namespace pubtest
