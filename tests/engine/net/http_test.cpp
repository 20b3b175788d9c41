// Http's own bookkeeping, driven through the scripted transport: when hooks
// run, what a hook may do, aborts and teardown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/http.hpp"

namespace {

// The order of the members matters: fake refers to the transport owned by http, so http must be
// constructed first. The cast holds because http is built with a FakeTransport right here.
struct HttpTest : ::testing::Test {
    eng::Http http{std::make_unique<eng::FakeTransport>()};
    eng::FakeTransport& fake = static_cast<eng::FakeTransport&>(http.transport());
};

TEST_F(HttpTest, StartUsesLastPollTimeAndHookRunsOnceInsidePoll) {
    fake.answer("http://museum.test/", {.status = 200, .body = "hall", .delay_s = 0.5});
    // Sets the start time for the request below. With a delay of 0.5 it is due at 10.5, so it is
    // still open at 10.49.
    http.poll(10.0);
    int hooks = 0;
    auto request = http.get("http://museum.test/hall");
    request->on_done = [&](eng::HttpRequest& r) {
        ++hooks;
        EXPECT_EQ(r.body, "hall");
    };
    EXPECT_DOUBLE_EQ(request->started_at, 10.0);
    EXPECT_EQ(http.in_flight(), 1u);

    http.poll(10.49);
    EXPECT_FALSE(request->done());
    EXPECT_EQ(hooks, 0);

    http.poll(10.5);
    EXPECT_TRUE(request->ok());
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(http.in_flight(), 0u);

    // One more poll after the end, to show that a finished request does not get its hook called
    // again.
    http.poll(11.0);
    EXPECT_EQ(hooks, 1);
}

TEST_F(HttpTest, RequestStartedInsideHookIsSeenByTheNextPoll) {
    fake.answer("http://museum.test/", {});
    std::vector<std::string> events;
    eng::HttpHandle second;
    auto first = http.post_form("http://museum.test/login", {{"id", "7"}});
    first->on_done = [&](eng::HttpRequest&) {
        events.push_back("first");
        // The new request starts while poll(1.0) is still running its hooks, and takes 1.0 as its
        // start time.
        second = http.get("http://museum.test/news");
        second->on_done = [&](eng::HttpRequest&) { events.push_back("second"); };
    };

    http.poll(1.0);
    EXPECT_EQ(events, std::vector<std::string>{"first"});
    ASSERT_TRUE(second);
    // The answer has no delay, yet the request is still open: a poll does not finish what its own
    // hooks started. The second poll passes the same time, so it is the extra call that counts,
    // not the clock.
    EXPECT_FALSE(second->done());
    EXPECT_DOUBLE_EQ(second->started_at, 1.0);
    EXPECT_EQ(http.in_flight(), 1u);

    http.poll(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(fake.log(), (std::vector<std::string>{"POST http://museum.test/login",
                                                    "GET http://museum.test/news"}));
    EXPECT_EQ(first->form, (std::vector<std::pair<std::string, std::string>>{{"id", "7"}}));
}

TEST_F(HttpTest, HookMayDropTheLastHandleToItsRequest) {
    fake.answer("http://museum.test/", {.body = "still here"});
    eng::HttpHandle held = http.get("http://museum.test/");
    std::string seen;
    held->on_done = [&](eng::HttpRequest& r) {
        // Drops the caller's only handle in the middle of the hook, so poll() must hold a
        // reference of its own until the hook returns.
        held.reset();
        seen = r.body;  // r must outlive the handle the caller let go of
    };
    http.poll(0.0);
    EXPECT_EQ(seen, "still here");
    EXPECT_FALSE(held);
}

TEST_F(HttpTest, AbortEndsAtOnceAndHookRunsAtNextPoll) {
    fake.answer("http://museum.test/slow", {.body = "late", .delay_s = 5.0});
    fake.answer("http://museum.test/", {.body = "fast"});
    int hooks = 0;
    auto slow = http.get("http://museum.test/slow");
    slow->on_done = [&](eng::HttpRequest&) { ++hooks; };
    auto fast = http.get("http://museum.test/fast");
    http.poll(1.0);
    ASSERT_TRUE(fast->ok());

    // abort() sets the result and error at once but leaves the hook to the next poll, hence 0
    // hooks below until poll(2.0).
    http.abort(slow);
    http.abort(fast);  // already finished: stays as it was
    EXPECT_EQ(slow->result, eng::HttpResult::ConnectionError);
    EXPECT_EQ(slow->error, "Request aborted");
    EXPECT_TRUE(slow->m_aborted);
    EXPECT_TRUE(fast->ok());
    EXPECT_EQ(hooks, 0);

    http.poll(2.0);
    EXPECT_EQ(hooks, 1);
    // The scripted answer must not land on the aborted request later.
    http.poll(10.0);
    EXPECT_EQ(slow->result, eng::HttpResult::ConnectionError);
    EXPECT_EQ(slow->body, "");
    EXPECT_EQ(hooks, 1);
}

TEST_F(HttpTest, PlainHttpKeptToLoopbackWhateverTheSchemesCase) {
    fake.answer("", {.status = 200});
    eng::HttpOptions loopback_only;
    loopback_only.plain_http_loopback_only = true;
    const struct {
        const char* url;
        bool refused;
    } cases[] = {
        {"http://remote.example/", true}, {"HTTP://remote.example/", true}, {"hTtP://remote.example/", true},
        {"http://127.0.0.1/", false},     {"HTTP://localhost/", false},     {"HTTPS://remote.example/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = http.get(c.url, loopback_only);
        http.poll(1.0);
        ASSERT_TRUE(request->done());
        EXPECT_EQ(request->error == "Plain HTTP refused", c.refused);
        EXPECT_EQ(request->ok(), !c.refused);
    }
}

TEST(HttpTeardown, DestructorAbortsWithoutRunningHooks) {
    int hooks = 0;
    // Declared outside the block so that both requests can still be examined once Http is gone.
    eng::HttpHandle pending, aborted;
    {
        eng::Http http{std::make_unique<eng::FakeTransport>()};
        static_cast<eng::FakeTransport&>(http.transport()).answer("http://museum.test/", {.stall = true});
        pending = http.get("http://museum.test/a");
        // A hook holding its own handle must not keep the request alive forever.
        pending->on_done = [&hooks, self = pending](eng::HttpRequest&) { ++hooks; };
        aborted = http.get("http://museum.test/b");
        aborted->on_done = [&](eng::HttpRequest&) { ++hooks; };
        // This request's hook is now owed to the next poll. No poll follows, and the destructor
        // must not run it instead.
        http.abort(aborted);
    }
    EXPECT_EQ(hooks, 0);
    EXPECT_EQ(pending->result, eng::HttpResult::ConnectionError);
    EXPECT_TRUE(pending->m_aborted);
    // The one reference left is this local. Teardown has let go of Http's own and has cleared
    // on_done, whose captured copy would otherwise form a cycle.
    EXPECT_EQ(pending.use_count(), 1);
    EXPECT_TRUE(aborted->m_aborted);
}

}  // namespace
