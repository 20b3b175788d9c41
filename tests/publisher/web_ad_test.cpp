#include "publisher/yarrik_ad_adc.hpp"

#include "engine/net/http_outcome.hpp"
#include "web_fixture.hpp"

namespace pubtest {
namespace {

using veltrix::webview::WebAdInfo;
using veltrix::webview::YarrikAdAdc;
using veltrix::webview::YarrikAdMsgParser;

// Both callbacks add to calls, so a value of 1 means that exactly one of them ran, and ran once.
struct Outcome {
    int calls = 0;
    std::string text;
    bool ok = false;
};

class WebAdTest : public WebTest {
protected:
    // One JSON GET of a scripted answer, run to its end.
    Outcome get_json(const std::string& url) {
        Outcome out;
        YarrikAdAdc::HTTPReqJson(
            engine(), url, [&out](const std::string& t) { ++out.calls, out.ok = true, out.text = t; },
            [&out](const std::string& t) { ++out.calls, out.ok = false, out.text = t; });
        // Three simulated seconds are longer than the 2 s time-out, so even a stalled request ends
        // before the return. That matters because the callbacks hold a reference to the local
        // result.
        h->run_seconds(3);
        return out;
    }
    struct Info {
        int calls = 0;
        bool ok = false;
        WebAdInfo info;
        std::string error;
    };
    Info fetch_info(const std::string& body) {
        // The answer is registered for the address without a query, although the request adds one.
        answer("https://web.publisher.example/ads/", 200, body);
        Info out;
        YarrikAdAdc::FetchYarrikAdcInfo(
            engine(), "com.example.museum", "yarrik8",
            [&out](const WebAdInfo& i) { ++out.calls, out.ok = true, out.info = i; },
            [&out](const std::string& e) { ++out.calls, out.error = e; });
        h->run_seconds(1);
        return out;
    }
};

TEST_F(WebAdTest, TheJsonGateTrimsTheTailAndWantsAnObject) {
    struct Case {
        const char* name;
        std::string body;
        bool ok;
        std::string text;  // what onSuccess or onFail hears
    };
    // Only the tail is forgiving: semicolons, commas, blanks and line ends are cut off until the
    // closing brace is last. The front is taken as it is, so a single blank or a byte order mark
    // before the opening brace is enough for a refusal. On success the callback hears the trimmed
    // text, not the original body.
    const Case cases[] = {
        {"semicolon, CR, LF", "{\"a\":1};\r\n", true, "{\"a\":1}"},
        {"commas and blanks", "{\"a\":1},, ;", true, "{\"a\":1}"},
        {"the empty object", "{}", true, "{}"},
        {"a leading blank", " {\"a\":1}", false, "not a valid json"},
        {"a byte order mark", "\xEF\xBB\xBF{\"a\":1}", false, "not a valid json"},
        {"an array", "[{\"a\":1}]", false, "not a valid json"},
        {"an empty body", "", false, "not a valid json"},
        {"cut short", "{\"a\":", false, "not a valid json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web().clear();
        answer("https://web.publisher.example/j", 200, c.body);
        const Outcome out = get_json("https://web.publisher.example/j");
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.ok, c.ok);
        EXPECT_EQ(out.text, c.text);
    }
}

TEST_F(WebAdTest, EveryFinalStateEndsInOneCallbackWithItsText) {
    struct Case {
        const char* name;
        eng::FakeAnswer answer;
        std::string text;
    };
    auto failing = [](const char* error) {
        eng::FakeAnswer a;
        a.fail = true;
        a.error = error;
        return a;
    };
    eng::FakeAnswer not_found;
    not_found.status = 404;
    // The body "{}" would pass the JSON gate, so this case shows that the status is judged before
    // the body.
    eng::FakeAnswer server_error;
    server_error.status = 500;
    server_error.body = "{}";
    eng::FakeAnswer stall;
    stall.stall = true;
    const Case cases[] = {
        {"404", not_found, "Server answered with status 404"},
        {"500 with a JSON body", server_error, "Server answered with status 500"},
        {"stalled past the 2 s time-out", stall, "Processing the request Timed Out!"},
        {"connect time-out", failing(eng::kErrorConnectTimeout), "Connection Timed Out!"},
        {"aborted", failing(eng::kErrorAborted), "Request Aborted!"},
        {"refused", failing("Couldn't connect to server"), "Request Finished with Error! Couldn't connect to server"},
        {"no text at all", failing(""), "Request Finished with Error! No Exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web().clear();
        web().answer("https://web.publisher.example/j", c.answer);
        const Outcome out = get_json("https://web.publisher.example/j");
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.text, c.text);
    }
    // Calling back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(web().requests().empty());
    EXPECT_EQ(web().requests().back()->options.total_timeout_s, 2);
    EXPECT_EQ(web().requests().back()->options.connect_timeout_s, 2);
}

TEST_F(WebAdTest, TheAdInfoReadsWhatTheServerSendsLeniently) {
    // The trailing semicolon is there on purpose, as is the unknown "extra" object, which is
    // ignored. The number 7 as a link becomes the text "7", and the image missing from that item
    // stays empty.
    const Info full = fetch_info(R"({"Items":[{"Link":"https://a.example","Image":"https://a.example/a.png"},null,
        {"Link":7}],"Layout":"layout_big","cfg_show_rate":5,"inst_interval":"300","fcm":false,"extra":{"x":1}};)");
    ASSERT_TRUE(full.ok) << full.error;
    ASSERT_EQ(full.info.Items.size(), 2u) << "a null item is skipped";
    EXPECT_EQ(full.info.Items[0].Link, "https://a.example");
    EXPECT_EQ(full.info.Items[0].Image, "https://a.example/a.png");
    EXPECT_EQ(full.info.Items[1].Link, "7");
    EXPECT_EQ(full.info.Items[1].Image, "");
    EXPECT_EQ(full.info.Layout, "layout_big");
    EXPECT_EQ(full.info.cfg_show_rate, "5") << "a number stands for its text";
    EXPECT_EQ(full.info.inst_interval, "300");
    // The default is true, as the next part shows, so false here can only come from the answer.
    EXPECT_FALSE(full.info.fcm);

    web().clear();
    // A null list counts as an empty one and is not a failure. The other fields are absent, which
    // makes this the place where their defaults are fixed.
    const Info empty = fetch_info(R"({"Items":null})");
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.info.Items.empty());
    EXPECT_EQ(empty.info.Layout, "layout_normal");
    EXPECT_EQ(empty.info.cfg_show_rate, "0");
    EXPECT_EQ(empty.info.inst_interval, "0");
    EXPECT_TRUE(empty.info.fcm);

    web().clear();
    // This body opens and closes with braces, so looking at its two ends is not enough to refuse
    // it.
    const Info broken = fetch_info(R"({"Items":[}})");
    EXPECT_EQ(broken.calls, 1) << "a text that is no record is a failure, not silence";
    EXPECT_FALSE(broken.ok);
}

TEST_F(WebAdTest, QueriesNameThePlatformAndEncodeTheirValues) {
    EXPECT_EQ(YarrikAdAdc::AdInfoUrl(engine(), "com.example.museum", "yarrik8"),
              "https://web.publisher.example/ads/?p=android&b=com.example.museum&f=json&c=yarrik8");
    // The panel address takes its platform from the argument, not from the running engine, and
    // adds v=2. The editor has no name of its own and is sent as android.
    EXPECT_EQ(YarrikAdAdc::PanelUrl(engine(), "com.example.museum", "yarrik8", eng::Platform::IPhone),
              "https://web.publisher.example/ads/?p=ios&b=com.example.museum&f=json&v=2&c=yarrik8");
    EXPECT_EQ(YarrikAdAdc::PanelUrl(engine(), "com.example.museum", "yarrik8", eng::Platform::Editor),
              "https://web.publisher.example/ads/?p=android&b=com.example.museum&f=json&v=2&c=yarrik8");
    // Without encoding, the & would begin a new parameter and the # would cut off the rest of the
    // query, so the server would see another channel than "c&v=9#x".
    EXPECT_EQ(YarrikAdAdc::AdInfoUrl(engine(), "com.a b", "c&v=9#x"),
              "https://web.publisher.example/ads/?p=android&b=com.a%20b&f=json&c=c%26v%3D9%23x");

    // The base ends in a slash, and the expected address still has only one before "ads".
    m_config.set("publisher.web_base", "http://127.0.0.1:8123/");
    m_config.set("device.platform", "ios");
    start();
    EXPECT_EQ(YarrikAdAdc::AdInfoUrl(engine(), "b", "c"), "http://127.0.0.1:8123/ads/?p=ios&b=b&f=json&c=c");
}

TEST_F(WebAdTest, PicturesComeOnlyFromTheWebInASaneSize) {
    struct Case {
        const char* name;
        std::string url;
        std::string body;
        bool ok;
        int width, height;
    };
    const Case cases[] = {
        {"PNG", "https://img.example/a.png", png_of(400, 300), true, 400, 300},
        {"JPEG", "http://img.example/a.jpg", jpeg_of(640, 320), true, 640, 320},
        {"width 0", "https://img.example/zero.png", png_of(0, 300), false, 0, 0},
        {"too large", "https://img.example/huge.png", png_of(20000, 20000), false, 0, 0},
        {"not a picture", "https://img.example/page.png", "<html></html>", false, 0, 0},
        {"a damaged body", "https://img.example/bad.png", test_pictures::damaged_png(400, 300), false, 0, 0},
        {"a file address", "file:///etc/passwd", "", false, 0, 0},
        {"another scheme", "ftp://img.example/a.png", png_of(4, 4), false, 0, 0},
    };
    eng::Object* parent = world().create("Parent");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web().clear();
        answer(c.url, 200, c.body);
        int calls = 0;
        bool ok = false;
        veltrix::webview::WebTexture got;
        YarrikAdAdc::HTTPFetchTexture(
            engine(), parent, c.url,
            [&](const eng::Ref<eng::Object>& p, veltrix::webview::WebTexture t) {
                ++calls, ok = true, got = std::move(t);
                EXPECT_EQ(p.get(), parent);
            },
            [&](const std::string&) { ++calls; });
        h->run_seconds(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.height, c.height);
        EXPECT_EQ(web().log().empty(), c.url.rfind("http", 0) != 0) << "only web addresses are fetched";
    }
}

TEST_F(WebAdTest, AnchorsAroundPicturesBecomeItems) {
    // An anchor becomes an item only if it has a link and holds a picture: the third has an empty
    // href and the fourth only text, which leaves two of the four. Line breaks between the tags,
    // extra attributes and a self-closing img do not matter. A picture path without a host gets
    // the base address in front, so "/i/1.png" becomes a full URL.
    const WebAdInfo info = YarrikAdMsgParser::ParseHtml(
        "<div><a href=\"https://a.example/1\">\r\n<img src=\"/i/1.png\"></a>"
        "<a class=\"x\" href=\"https://a.example/2\"><img class=\"y\" src=\"/i/2.png\"/></a>"
        "<a href=\"\"><img src=\"/i/3.png\"></a><a href=\"https://a.example/4\">text</a></div>",
        "https://web.publisher.example");
    ASSERT_EQ(info.Items.size(), 2u);
    EXPECT_EQ(info.Items[0].Link, "https://a.example/1");
    EXPECT_EQ(info.Items[0].Image, "https://web.publisher.example/i/1.png");
    EXPECT_EQ(info.Items[1].Image, "https://web.publisher.example/i/2.png");
    EXPECT_TRUE(YarrikAdMsgParser::ParseJson(" {\"Items\":[{}]}").Items.empty()) << "only a text opening with {";
}

// The page reader keeps the anchor rules (shortest parts, the src value
// running to the quote that closes its tag) and reads a long page in one go.
TEST_F(WebAdTest, PageAnchorsFollowTheirRulesAtAnyLength) {
    struct Case {
        const char* page;
        std::vector<std::pair<std::string, std::string>> items;
    };
    const Case cases[] = {
        {"<a href=\"L\"><img src=\"a\" class=\"b\"></a>", {{"L", "Wa\" class=\"b"}}},
        {"<a href=\"L\"><img src=\"a\"  / ></a>", {}},
        {"<a href=\"L\"><img src=\"a\" /></a> <a href=\"M\"><img src=\"b\"></a>", {{"L", "Wa"}, {"M", "Wb"}}},
        {"<a href=\"L\" x><b>no picture</b></a><a href=\"M\"><img src=\"c\"></a>", {{"M", "Wc"}}},
        {"<a href=\"L\"><img src=\"a\">", {}},
        {"<a  href=\"L\"><img src=\"q\"></a>", {{"L", "Wq"}}},
        {"<a href=\"L\"></a><img src=\"a\"></a>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const WebAdInfo info = YarrikAdMsgParser::ParseHtml(c.page, "W");
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& item : info.Items) got.emplace_back(item.Link, item.Image);
        EXPECT_EQ(got, c.items);
    }
    const std::string long_anchor = "<a href=\"L\" " + std::string(20000, 'x') + "><img src=\"" +
                                    std::string(20000, '"') + "\"></a>";
    const WebAdInfo info = YarrikAdMsgParser::ParseHtml(long_anchor, "W");
    ASSERT_EQ(info.Items.size(), 1u);
    EXPECT_EQ(info.Items[0].Image.size(), 1u + 20000u);
}

}  // namespace
}  // namespace pubtest
