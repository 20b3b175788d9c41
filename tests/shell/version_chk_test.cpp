// The title's version check: the start button waits for "Version.csv".
#include <gtest/gtest.h>

#include "title_fixture.hpp"

namespace shell_test {
namespace {

// What the player ends up with. Forced and Optional show the same text and differ in their
// buttons; Ended and Failed have the same single button and differ in their text.
enum class Outcome { Pass, Ended, Forced, Optional, Failed };

struct VersionCase {
    const char* name;
    eng::FakeAnswer answer;
    // False puts a second check, one without a start button, under test in place of the title's
    // own.
    bool with_start;
    Outcome outcome;
    // The exact number of times the file is asked for, retries included.
    std::size_t requests;
};

// Listed by its name, not as the bytes of the case.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is added beside the fixture because TestWithParam would bring in
// ::testing::Test a second time.
class VersionTable : public TitleTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTable, ShowsTheStartOrTheRightWindow) {
    const VersionCase& c = GetParam();
    make_title();
    // Drops the answer "2" that make_title scripted, so the case's own answer stands alone.
    h->fake_http()->clear();
    h->fake_http()->answer(remote("Version.csv"), c.answer);
    enter_title();
    if (!c.with_start) {
        // A check of its own, without the start button, on the same window builder.
        for (auto& w : windows()) press(w, 0);
        // Starts afresh, so the requests counted below are those of the second check and not of
        // the title's.
        h->fake_http()->clear();
        h->fake_http()->answer(remote("Version.csv"), c.answer);
        world().create("Second")->add<shell::VersionChk_Manager>();
    }
    // Waits for the expected count and then runs a second longer, so one request too many also
    // fails the equality below. The long limit leaves time for the retries.
    ASSERT_TRUE(h->run_until([&] { return requests_of("Version.csv").size() >= c.requests; }, 40));
    h->run_seconds(1);
    EXPECT_EQ(requests_of("Version.csv").size(), c.requests);

    auto* start = under_canvas(shell::title::kStart);
    ASSERT_NE(start, nullptr);
    // Without a start button of its own the second check says nothing about this one, so those
    // rows skip it.
    if (c.with_start) EXPECT_EQ(start->active_self(), c.outcome == Outcome::Pass);
    const auto open = windows();
    if (c.outcome == Outcome::Pass) {
        EXPECT_TRUE(open.empty());
        return;
    }
    ASSERT_EQ(open.size(), 1u);
    const char* key = c.outcome == Outcome::Ended    ? "End_Service"
                      : c.outcome == Outcome::Failed ? "VersionChkNg"
                                                     : "UpData";
    EXPECT_EQ(open[0].text, frame::GetLocalizedValue(key));
    // Exit alone is the base case. Forced replaces it with the update button, while Optional adds
    // that button behind it, so update is button 0 in one window and button 1 in the other.
    std::vector<std::string> buttons = {frame::GetLocalizedValue("Btn_Exit")};
    if (c.outcome == Outcome::Forced) buttons = {frame::GetLocalizedValue("Btn_UpData")};
    if (c.outcome == Outcome::Optional) buttons.push_back(frame::GetLocalizedValue("Btn_UpData"));
    EXPECT_EQ(open[0].buttons, buttons);
}

const VersionCase kVersionCases[] = {
    {"ended", {200, "-1"}, true, Outcome::Ended, 1},
    {"below_minus_one_passes", {200, "-2"}, true, Outcome::Pass, 1},
    {"zero", {200, "0\n"}, true, Outcome::Pass, 1},
    {"equal", {200, "2"}, true, Outcome::Pass, 1},
    {"crlf", {200, "2\r\n"}, true, Outcome::Pass, 1},
    {"byte_order_mark", {200, "\xEF\xBB\xBF" "2\r\n"}, true, Outcome::Pass, 1},
    {"two_byte_order_marks", {200, "\xEF\xBB\xBF\xEF\xBB\xBF" "2"}, true, Outcome::Failed, 3},
    {"newer_forced", {200, "3"}, true, Outcome::Forced, 1},
    {"newer_optional", {200, "3"}, false, Outcome::Optional, 1},
    {"ended_without_start", {200, "-1"}, false, Outcome::Ended, 1},
    {"not_a_number", {200, "abc"}, true, Outcome::Failed, 3},
    {"empty", {200, ""}, true, Outcome::Failed, 3},
    {"server_error", {500, "2"}, true, Outcome::Failed, 3},
    {"no_connection", {0, "", 0, false, true}, true, Outcome::Failed, 3},
};
// The row names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, and each may occur once.
INSTANTIATE_TEST_SUITE_P(Version, VersionTable, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that fails twice and then succeeds: three requests, the start shown.
class FailTwice : public eng::HttpTransport {
public:
    // Requests are only queued here and get their answers at the next poll.
    void start(const eng::HttpHandle& r, double) override { m_pending.push_back(r); }
    void poll(double) override {
        for (auto& r : m_pending) {
            const bool version = r->url.find("Version.csv") != std::string::npos;
            if (version) ++count;
            // The count has already gone up, so requests 1 and 2 fail and request 3 succeeds.
            // Other addresses get a 404 and do not count.
            if (version && count <= 2) {
                r->result = eng::HttpResult::ConnectionError;
                r->error = "Cannot connect to destination host";
            } else if (version) {
                r->result = eng::HttpResult::Success, r->status = 200, r->body = "2";
            } else {
                r->result = eng::HttpResult::ProtocolError, r->status = 404;
            }
        }
        // Emptied so that each request is answered, and counted, once.
        m_pending.clear();
    }
    void abort(const eng::HttpHandle&) override {}
    int count = 0;
    std::vector<eng::HttpHandle> m_pending;
};

TEST_F(TitleTest, TwoFailuresThenAnAnswerShowTheStart) {
    eng::Config config;
    config.set("game.yarrik8", "true");
    config.set("server.settings_base", kBase);
    auto transport = std::make_unique<FailTwice>();
    // Taken before the move: the engine owns the transport from then on, and the pointer holds as
    // long as the engine lives.
    FailTwice* fail = transport.get();
    // make_title takes no transport, so this test calls make itself and repeats the settings it
    // needs.
    make(std::move(config), std::move(transport));
    enter_title();
    h->run_seconds(1);
    EXPECT_EQ(manager<shell::VersionChk_Manager>()->_retry_cnt, 3);
    EXPECT_EQ(fail->count, 3);
    EXPECT_TRUE(under_canvas(shell::title::kStart)->active_self());
    EXPECT_TRUE(windows().empty());
}

TEST_F(TitleTest, UpdateWindowsAnswerByButton) {
    struct Case {
        const char* name;
        bool with_start;
        int button;
        bool store_opened;
    };
    const Case cases[] = {
        {"forced update", true, 0, true},
        {"optional exit", false, 0, false},
        {"optional update", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_title(false, "3");
        h->fake_http()->answer(remote(""), {404, ""});
        enter_title();
        if (!c.with_start) {
            for (auto& w : windows()) press(w, 0);
            world().create("Second")->add<shell::VersionChk_Manager>();
        }
        ASSERT_TRUE(h->run_until([&] { return windows().size() == 1; }, 5));
        // Taken after the first window is out of the way. In the optional rows pressing that
        // forced window has already opened the store once, so only the growth from here on counts.
        const std::size_t before = opened().size();
        press(windows()[0], c.button);
        h->step();
        EXPECT_TRUE(windows().empty());
        EXPECT_EQ(opened().size() - before, c.store_opened ? 1u : 0u);
        if (c.store_opened) EXPECT_EQ(opened().back(), "market://details?id=com.example.museum");
        // Neither answer lets the player past an outdated game, so the start stays hidden.
        EXPECT_FALSE(under_canvas(shell::title::kStart)->active_self());
        fresh();
    }
}

}  // namespace
}  // namespace shell_test
