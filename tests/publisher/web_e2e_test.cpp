// The publisher's web fetches against the local stand-in server, over
// loopback with the real web client.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/ui/rect_transform.hpp"
#include "publisher/simple_webview.hpp"
#include "publisher/yarrik_ad_adc.hpp"
#include "server/server_process.hpp"
#include "web_fixture.hpp"

namespace pubtest {
namespace {

using veltrix::webview::SimpleWebview;
using veltrix::webview::WebAdInfo;
using veltrix::webview::YarrikAdAdc;
using Clock = std::chrono::steady_clock;

// Runs the ad info fetch and the web panel against a server process that each test starts, so the
// real web client, its timeouts and real delays take part. use_server points the publisher at that
// server's port and then calls start(), so it has to come before the test touches the engine.
// set_fault tells the server how to misbehave for one path, and run_until then steps frames until
// a callback has run or the panel has reached the wanted state.
class WebEndToEnd : public AdTest {
protected:
    void use_server(const server_test::ServerProcess& server) {
        m_real_http = true;
        m_config.set("publisher.web_base", "http://127.0.0.1:" + std::to_string(server.port()));
        start();
    }
    // The asserts leave only this helper, so after a failed control request the calling test is
    // marked as failed but still runs on.
    static void set_fault(const server_test::ServerProcess& server, const std::string& path, const std::string& kinds) {
        httplib::Client c("127.0.0.1", server.port());
        auto r = c.Post("/_control/fault", httplib::Params{{"path", path}, {"faults", kinds}});
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
    }
    // Steps frames in wall time until `done` or the limit; the seconds it took.
    double run_until(const std::function<bool()>& done, double limit) {
        const auto start = Clock::now();
        // The condition is tested before the first step, so a state already reached costs no
        // frame. Reaching the limit is not reported either; callers check their own state
        // afterwards.
        while (!done() && std::chrono::duration<double>(Clock::now() - start).count() < limit) {
            h->step();
            // The answer comes from another process in real time, so the loop gives it a moment
            // instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

TEST_F(WebEndToEnd, EveryFaultOfTheServerEndsTheAdInfoFetchInTime) {
    // A stall of 4 seconds is longer than the 3.5 allowed below, so only the client's own timeout
    // can end that case in time.
    server_test::ServerProcess server({"--stall-seconds", "4"});
    ASSERT_GT(server.port(), 0) << server.first_line();
    use_server(server);
    struct Case {
        const char* fault;
        bool ok;
        const char* text;  // the failure's start
    };
    const Case cases[] = {
        {"", true, ""},
        {"404", false, "Server answered with status 404"},
        {"500", false, "Server answered with status 500"},
        {"stall", false, "Processing the request Timed Out!"},
        {"drop", false, "Request Finished with Error! "},
        {"empty", false, "not a valid json"},
        {"garbage", false, "not a valid json"},
        {"204", false, "not a valid json"},
        {"bom", false, "not a valid json"},
        {"crlf", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        set_fault(server, "ads/info.json", c.fault);
        int calls = 0;
        bool ok = false;
        std::string error;
        WebAdInfo info;
        // Both callbacks raise the same counter, so a fetch that reported success and failure
        // together would show up as two calls.
        YarrikAdAdc::FetchYarrikAdcInfo(
            engine(), "com.example.museum", "yarrik8", [&](const WebAdInfo& i) { ++calls, ok = true, info = i; },
            [&](const std::string& e) { ++calls, error = e; });
        // The limit of 6 seconds lies above the 3.5 checked below, so a slow fetch is measured as
        // slow and not cut off at the bound.
        const double took = run_until([&] { return calls > 0; }, 6);
        EXPECT_EQ(calls, 1);
        EXPECT_LT(took, 3.5) << "two seconds at most, and a little for the frames";
        EXPECT_EQ(ok, c.ok) << error;
        // rfind from position 0 is a prefix test, which leaves the end of the message free to
        // vary.
        EXPECT_EQ(error.rfind(c.text, 0), 0u) << error;
        if (c.ok) EXPECT_EQ(info.inst_interval, "180");
    }
}

TEST_F(WebEndToEnd, ThePanelShowsTheServersItemsAndTheirPictures) {
    server_test::ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.first_line();
    use_server(server);
    // The fault is set before the panel opens, so the picture is already lost when the panel asks
    // for it.
    set_fault(server, "ads/items/star_post.png", "404");
    int closes = 0;
    SimpleWebview* panel = SimpleWebview::ShowWebviewInformation(engine(), "com.example.museum", "yarrik8",
                                                                 eng::Platform::Android, [&] { ++closes; });
    ASSERT_NE(panel, nullptr);
    auto shown = [&] {
        int n = 0;
        for (const auto& b : panel->viewButtons) n += b && b->object().active_self();
        return n;
    };
    // Pictures and the unlock arrive independently, so both are waited for. Two items is the final
    // number, since the third never gets its picture.
    run_until([&] { return shown() == 2 && panel->isClickable; }, 8);
    ASSERT_EQ(panel->viewButtons.size(), 3u);
    EXPECT_EQ(shown(), 2) << "the picture the server lost keeps its item hidden";
    EXPECT_EQ(panel->viewButtons[0]->object().get<eng::RectTransform>()->size_delta(), (eng::Vec2{800, 400}));
    EXPECT_TRUE(panel->isClickable);

    // The server's own log shows that the requests really went over the wire, with the version
    // parameter in the query.
    httplib::Client c("127.0.0.1", server.port());
    auto log = c.Get("/_control/log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->body.find("GET /ads/?"), std::string::npos);
    EXPECT_NE(log->body.find("v=2"), std::string::npos);
    EXPECT_NE(log->body.find("GET /ads/items/puzzle_garden.png"), std::string::npos);

    h->run_seconds(0.6);  // past the tap guard of the run's first half second
    panel->viewButtons[0]->OnPointerClick();
    EXPECT_EQ(engine().device().opened_urls().size(), 1u);
    panel->OnCloseButton_Clicked();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace pubtest
