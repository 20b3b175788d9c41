// The scripted transport other tests lean on: when and how each answer lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/http.hpp"

namespace {

using eng::HttpResult;

// One scripted answer and the state the request must end in. ends_after counts seconds from the
// request's start; 0 means the next poll already finishes it.
struct AnswerCase {
    const char* name;
    const char* url;
    eng::FakeAnswer answer;
    double total_timeout_s;
    double ends_after;
    HttpResult result;
    long status;
    std::string body;
    std::string error;
};

TEST(FakeTransport, AnswersLandAtTheirTimeWithTheirOutcome) {
    const AnswerCase cases[] = {
        {"ok after delay", "http://m.test/a", {.body = "piece", .delay_s = 0.5}, 30, 0.5,
         HttpResult::Success, 200, "piece", ""},
        {"server error keeps body", "http://m.test/a", {.status = 500, .body = "broken"}, 30, 0,
         HttpResult::ProtocolError, 500, "broken", "HTTP status 500"},
        {"stall times out", "http://m.test/a", {.body = "never", .stall = true}, 2, 2,
         HttpResult::ConnectionError, 0, "", "Request timeout"},
        {"slower than the time-out", "http://m.test/a", {.body = "late", .delay_s = 5}, 2, 2,
         HttpResult::ConnectionError, 0, "", "Request timeout"},
        {"fail after delay", "http://m.test/a", {.delay_s = 0.25, .fail = true}, 30, 0.25,
         HttpResult::ConnectionError, 0, "", "Cannot connect to destination host"},
        {"body over the cap", "http://m.test/big", {.body = std::string(11, 'x')}, 30, 0,
         HttpResult::DataError, 200, "", "Body too large"},
        {"body at the cap", "http://m.test/big", {.body = std::string(10, 'x')}, 30, 0,
         HttpResult::Success, 200, std::string(10, 'x'), ""},
        {"no rule", "http://other.test/", {}, 30, 0, HttpResult::ProtocolError, 404, "",
         "HTTP status 404"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Http http{std::make_unique<eng::FakeTransport>()};
        static_cast<eng::FakeTransport&>(http.transport()).answer("http://m.test/", c.answer);
        const double t0 = 100.0;  // far from zero, so a start time of 0 shows
        // The request takes its start time from the latest poll, so this one has to come before
        // get(). The stall case then starts at 100, is still open at 101.99 and times out at 102.
        http.poll(t0);
        eng::HttpOptions options;
        options.total_timeout_s = c.total_timeout_s;
        // The cap is inclusive: 10 bytes pass, while 11 end as DataError with an empty body,
        // though the status stays 200.
        options.max_body_bytes = 10;
        auto request = http.get(c.url, options);
        // A case due at 0 has no earlier moment to look at, so the check for ending too soon is
        // left out.
        if (c.ends_after > 0) {
            http.poll(t0 + c.ends_after - 0.01);
            EXPECT_FALSE(request->done());
        }
        http.poll(t0 + c.ends_after);
        EXPECT_EQ(request->result, c.result);
        EXPECT_EQ(request->status, c.status);
        EXPECT_EQ(request->body, c.body);
        EXPECT_EQ(request->error, c.error);
    }
}

TEST(FakeTransport, FirstMatchingPrefixAnswersAndEveryStartIsLogged) {
    eng::Http http{std::make_unique<eng::FakeTransport>()};
    auto& fake = static_cast<eng::FakeTransport&>(http.transport());
    fake.answer("http://m.test/api/", {.status = 201});
    fake.answer("http://m.test/", {.status = 200});
    fake.answer("http://m.test/api/late", {.status = 202});  // shadowed by the first rule

    // This URL matches all three prefixes, and 201 shows that order decides, not the longest
    // match. The POST to /other misses the first rule and takes the second.
    auto api = http.get("http://m.test/api/late");
    auto other = http.post_form("http://m.test/other", {{"k", "v"}});
    auto none = http.get("http://elsewhere.test/");
    http.poll(0);
    EXPECT_EQ(api->status, 201);
    EXPECT_EQ(other->status, 200);
    EXPECT_EQ(none->status, 404);
    EXPECT_EQ(fake.log(), (std::vector<std::string>{"GET http://m.test/api/late",
                                                    "POST http://m.test/other",
                                                    "GET http://elsewhere.test/"}));
    // Handles compare by identity, so the transport must list the very request objects the caller
    // holds, in start order, including the one no rule answered.
    EXPECT_EQ(fake.requests(), (std::vector<eng::HttpHandle>{api, other, none}));

    // clear() drops the rules as well as the log: the same URL now gets 404, and its entry is the
    // only one logged.
    fake.clear();
    auto after = http.get("http://m.test/api/late");
    http.poll(0);
    EXPECT_EQ(after->status, 404);
    EXPECT_EQ(fake.log(), std::vector<std::string>{"GET http://m.test/api/late"});
}

}  // namespace
