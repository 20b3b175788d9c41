#include <memory>
#include <mutex>
#include <set>

#include "antiaddiction/kit_server_fixture.hpp"
#include "engine/net/loopback_fixture.hpp"

namespace {

using namespace vxaddiction;
using aaktest::KitServerTest;
using aaktest::made_up_id;

// Every listener call as one line, in order.
struct Recorder {
    std::vector<std::string> calls;
    std::shared_ptr<RegisterResponseData> registered;
    std::shared_ptr<LoginResponseData> login;
    std::shared_ptr<PayLimitResponseData> pay;
    StringMap messages;

    // The listeners made here keep a pointer to this Recorder, so it must outlive the request. The
    // call is noted and the data stored in the same callback, which lets a test wait for calls and
    // then read the data at once.
    std::shared_ptr<SrvRegisterListener> on_register() {
        return std::make_shared<SrvRegisterListener>(
            [this](std::shared_ptr<RegisterResponseData> d) { calls.push_back("response"), registered = d; },
            [this](const std::string& m) { calls.push_back("fail:" + m); });
    }
    std::shared_ptr<SrvLoginListener> on_login() {
        return std::make_shared<SrvLoginListener>(
            [this](std::shared_ptr<LoginResponseData> d) { calls.push_back("response"), login = d; },
            [this](const std::string& m) { calls.push_back("fail:" + m); });
    }
    std::shared_ptr<SrvCheckPayListener> on_pay() {
        return std::make_shared<SrvCheckPayListener>(
            [this](std::shared_ptr<PayLimitResponseData> d) { calls.push_back("response"), pay = d; },
            [this](const std::string& m) { calls.push_back("fail:" + m); });
    }
    std::shared_ptr<SrvMessageListener> on_message() {
        return std::make_shared<SrvMessageListener>([this](const StringMap& m) {
            // Only the number of texts goes into calls; the pairs themselves are copied so that
            // they can be compared later.
            calls.push_back("update:" + std::to_string(m.size()));
            messages = m;
        });
    }
};

class HttpServiceTest : public KitServerTest {
protected:
    // Registers a made-up 12-year-old at 20:30 China time; returns the token.
    std::string register_child() {
        // The time is inside the play window, so the child is not refused for the hour.
        knobs({{"time", std::to_string(china_time(2026, 3, 20, 20, 30, 0))}});
        Recorder r;
        HttpService::postHttpRegister(engine(), secret(made_up_id("110101", "20131105", "123")), secret("李小龙"),
                                      "com.example.museum", r.on_register(), nullptr);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A registration without an answer therefore yields an empty token instead of a null
        // access.
        EXPECT_TRUE(run_until_real([&] { return !r.calls.empty(); }));
        if (!r.registered) return {};
        return secret(r.registered->token);
    }
};

TEST_F(HttpServiceTest, SendsTheExactRequestTextOfEachState) {
    const std::string id = secret(made_up_id("110101", "20131105", "123"));
    const std::string name = secret("李\"小\\龙\n\xFF");  // the stray byte is no UTF-8
    const std::string token = secret("0123456789abcdef0123456789abcdef");
    Recorder r;
    HttpService::postHttpRegister(engine(), id, name, "com.example.museum", r.on_register(), nullptr);
    ASSERT_TRUE(run_until_real([&] { return r.calls.size() == 1; }));
    HttpService::postHttpLogin(engine(), token, "com.example.museum", r.on_login(), nullptr);
    ASSERT_TRUE(run_until_real([&] { return r.calls.size() == 2; }));
    HttpService::postCheckPayment(engine(), token, 30, "com.example.museum", r.on_pay());
    ASSERT_TRUE(run_until_real([&] { return r.calls.size() == 3; }));

    const auto sent = requests_received();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "{\"state\": \"register\",\"cardNo\": \"" + id +
                           "\",\"realName\": \"李\\\"小\\\\龙\\n\xEF\xBF\xBD\",\"bundleId\": \"com.example.museum\"}");
    EXPECT_EQ(sent[1], "{\"state\": \"login\",\"token\": \"" + token + "\",\"bundleId\": \"com.example.museum\"}");
    EXPECT_EQ(sent[2], "{\"state\": \"checkpay\",\"token\": \"" + token +
                           "\",\"amount\": \"30\",\"bundleId\": \"com.example.museum\"}");
    for (std::size_t i = 0; i < raw_fields.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(raw_fields[i], eng::percent_encode(eng::base64_encode(sent[i])));
        EXPECT_EQ(raw_fields[i].find_first_of("+/="), std::string::npos) << "Base64 is percent-encoded in the form";
    }
}

TEST_F(HttpServiceTest, DecodesAnswersWithTheirTypeRules) {
    const std::string token = register_child();
    ASSERT_EQ(token.size(), 32u);
    struct Case {
        const char* name;
        std::map<std::string, std::string> knobs;
        bool isok;
        int accountType, age, restrictType;
        std::int64_t srvTime;
    };
    const std::int64_t at = china_time(2026, 3, 20, 20, 30, 0);
    // A missing isok counts as false while the other fields are still read, and numbers sent as
    // strings give 0 and are not converted. Values outside the known types, 7 and -3, pass through
    // unchanged, so callers have to judge them. Born on 2013-11-05, the child is 12 on this date.
    const Case cases[] = {
        {"plain", {}, true, 2, 12, 2, at},
        {"the answer's own token", {{"login_token", "ffffffffffffffffffffffffffffffff"}}, true, 2, 12, 2, at},
        {"no isok", {{"no_isok", "1"}}, false, 2, 12, 2, at},
        {"numbers as strings", {{"wrong_types", "1"}}, false, 0, 0, 0, 0},
        {"types out of range", {{"account_type", "7"}, {"restrict_type", "-3"}}, true, 7, 12, -3, at},
        {"outside the window", {{"time", std::to_string(china_time(2026, 3, 20, 21, 0, 1))}}, true, 2, 12, 1,
         china_time(2026, 3, 20, 21, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fields = c.knobs;
        // Goes with each case so that the knobs of an earlier one do not linger; the time then has
        // to be given again.
        fields["clear"] = "1";
        if (!fields.count("time")) fields["time"] = std::to_string(at);
        knobs(fields);
        Recorder r;
        HttpService::postHttpLogin(engine(), token, "com.example.museum", r.on_login(), r.on_message());
        ASSERT_TRUE(run_until_real([&] { return !r.calls.empty(); }));
        ASSERT_EQ(r.calls, std::vector<std::string>{"response"});
        // The result carries the token that was sent, even when the answer names another one.
        EXPECT_EQ(r.login->token, token);
        EXPECT_EQ(r.login->isok, c.isok);
        EXPECT_EQ(r.login->accountType, c.accountType);
        EXPECT_EQ(r.login->age, c.age);
        EXPECT_EQ(r.login->restrictType, c.restrictType);
        EXPECT_EQ(r.login->srvTime, c.srvTime);
    }
    knobs({{"clear", "1"}, {"time", std::to_string(at)}});
    Recorder pay;
    HttpService::postCheckPayment(engine(), token, 60, "com.example.museum", pay.on_pay());
    ASSERT_TRUE(run_until_real([&] { return !pay.calls.empty(); }));
    ASSERT_TRUE(pay.pay);
    EXPECT_EQ(pay.pay->restrictType, 1) << "over 50 for a 12-year-old";
}

TEST_F(HttpServiceTest, TakesOnlyNonEmptyMessageTextsAndHandsThemOverFirst) {
    const std::string token = register_child();
    struct Case {
        const char* name;
        const char* message;
        std::vector<std::string> calls;
        StringMap map;
    };
    // Empty texts and the two titles are left out, and if nothing remains there is no update call
    // at all. In the last case three texts arrive and two are handed over. The update comes before
    // the response, so the response handler can already use the new texts.
    const Case cases[] = {
        {"all empty", R"({"mentionMessage":"","payLimitDay8":"","denyLoginMessage":""})", {"response"}, {}},
        {"titles only", R"({"mentionTitle":"改","mentionTitle2":"改"})", {"response"}, {}},
        {"two texts", R"({"mentionMessage":"新的前言","payLimitDay8":"不能充值","mentionTitle":"改"})",
         {"update:2", "response"}, {{"mentionMessage", "新的前言"}, {"payLimitDay8", "不能充值"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        knobs({{"message", c.message}});
        Recorder r;
        HttpService::postHttpLogin(engine(), token, "com.example.museum", r.on_login(), r.on_message());
        // Waits for the expected number of calls; the comparison after it catches a wrong order or
        // an extra call.
        ASSERT_TRUE(run_until_real([&] { return r.calls.size() >= c.calls.size(); }));
        EXPECT_EQ(r.calls, c.calls);
        EXPECT_EQ(r.messages, c.map);
    }
}

TEST_F(HttpServiceTest, AnUnreadableAnswerIsADataError) {
    const std::string token = register_child();
    const std::pair<const char*, const char*> cases[] = {
        {"plain-json", "not Base64"},
        {"bad-base64", "not Base64"},
        {"json-array", "not a JSON object"},
        {"bad-utf8", "not UTF-8"},
        {"huge-number", "parse error"},  // {"a":1e999}: beyond double range
    };
    // The answers carry a token: the log may name the kind of fault, never a value of the body.
    const std::string planted = secret("5ec2e75ec2e75ec2e75ec2e75ec2e700");
    for (auto [raw, kind] : cases) {
        SCOPED_TRACE(raw);
        knobs({{"raw", raw}, {"message", R"({"mentionMessage":"x"})"}, {"login_token", planted}});
        Recorder r;
        HttpService::postHttpLogin(engine(), token, "com.example.museum", r.on_login(), r.on_message());
        ASSERT_TRUE(run_until_real([&] { return !r.calls.empty(); }));
        run_until_real([] { return false; }, 0.05);
        EXPECT_EQ(r.calls, std::vector<std::string>{"fail:服务器数据错误"});
        EXPECT_TRUE(logged(std::string("server answer unreadable: ") + kind));
        EXPECT_FALSE(logged(planted));
    }
}

TEST_F(HttpServiceTest, TransportFailuresGiveTheNetworkErrorAndLogTheStatus) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> knobs;
        const char* logged;
    };
    // The listener hears the same network error each time; only the log tells the cases apart.
    // Status 0 means that no status line arrived. A connection dropped after it still fails,
    // although the logged status is 200. Login failures are logged under the register prefix.
    const Case cases[] = {
        {"500", {{"status", "500"}}, "[Register Error] post方式请求失败, 错误http代码 500"},
        {"404", {{"status", "404"}}, "[Register Error] post方式请求失败, 错误http代码 404"},
        {"a redirect is not followed", {{"status", "302"}}, "[Register Error] post方式请求失败, 错误http代码 302"},
        {"dropped before the status line", {{"drop", "before-status"}}, "[Register Error] 服务器无响应 ,错误http代码 0"},
        {"dropped after the status line", {{"drop", "after-status"}}, "[Register Error] post方式请求失败, 错误http代码 200"},
        {"no answer within 3 s", {{"delay", "3.6"}}, "[Register Error] 服务器无响应 ,错误http代码 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fields = c.knobs;
        fields["clear"] = "1";
        knobs(fields);
        eng::Log::get().start_capture();
        Recorder r;
        const auto started = std::chrono::steady_clock::now();
        HttpService::postHttpLogin(engine(), secret("00112233445566778899aabbccddeeff"), "com.example.museum",
                                   r.on_login(), nullptr);
        ASSERT_TRUE(run_until_real([&] { return !r.calls.empty(); }, 10));
        EXPECT_EQ(r.calls, std::vector<std::string>{"fail:网络错误， 暂时无法访问"});
        EXPECT_TRUE(logged(c.logged));
        // The server holds its answer back for 3.6 s in the last case, so staying under 3.5 s
        // shows that the client gave up by itself at its 3 s limit.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3500));
    }
    EXPECT_EQ(requests_received().size(), 6u) << "one request each: no redirect followed, no retry";

    // The payment query logs with its own prefix; a refused connection has no status.
    knobs({{"clear", "1"}});
    // Nothing listens on this port, so the connection is refused at once. The address is set
    // before start() so that the restarted engine uses it.
    m_config.set("aak.server_base", "http://127.0.0.1:1");
    start(eng::make_curl_transport());
    Recorder r;
    HttpService::postCheckPayment(engine(), secret("00112233445566778899aabbccddeeff"), 6, "b", r.on_pay());
    ASSERT_TRUE(run_until_real([&] { return !r.calls.empty(); }));
    EXPECT_EQ(r.calls, std::vector<std::string>{"fail:网络错误， 暂时无法访问"});
    EXPECT_TRUE(logged("[Payment Error] 服务器无响应 ,错误http代码 0"));
}

TEST_F(HttpServiceTest, PlainHttpGoesOnlyToLoopbackHosts) {
    m_config.set("aak.server_base", "http://fcm.publisher.example");
    start();  // the fake transport records what would leave the machine
    Recorder r;
    HttpService::postHttpLogin(engine(), secret("00112233445566778899aabbccddeeff"), "b", r.on_login(), nullptr);
    h->run_frames(3);
    EXPECT_EQ(r.calls, std::vector<std::string>{"fail:网络错误， 暂时无法访问"});
    // The request is turned down before it reaches the transport, and the caller gets the ordinary
    // network error.
    EXPECT_TRUE(h->fake_http()->log().empty());
    for (auto [url, loopback] : {std::pair{"http://127.0.0.1:8/x", true}, {"http://127.9.9.9/", true},
                                 {"http://[::1]:80/", true}, {"http://LOCALHOST/", true},
                                 {"http://127.0.0.1.example/", false}, {"http://127.0.0.1@evil.example/", false},
                                 {"http://10.0.0.1/", false}, {"http://128.0.0.1/", false}}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(eng::is_loopback_url(url), loopback);
    }
}

TEST_F(HttpServiceTest, TwoRequestsInFlightAreAnsweredIndependently) {
    const std::string token = register_child();
    // The delay keeps the first request open while the second one starts. Each has its own
    // Recorder, so a mixed-up answer would show as the wrong data.
    knobs({{"delay", "0.3"}});
    Recorder login, pay;
    HttpService::postHttpLogin(engine(), token, "com.example.museum", login.on_login(), nullptr);
    HttpService::postCheckPayment(engine(), token, 10, "com.example.museum", pay.on_pay());
    EXPECT_TRUE(login.calls.empty()) << "answers come on a later frame";
    ASSERT_TRUE(run_until_real([&] { return !login.calls.empty() && !pay.calls.empty(); }));
    EXPECT_EQ(login.calls, std::vector<std::string>{"response"});
    EXPECT_EQ(pay.calls, std::vector<std::string>{"response"});
    EXPECT_EQ(login.login->age, 12);
    // An amount of 10 stays below the 50 allowed for this age, unlike the 60 used in the decoding
    // test.
    EXPECT_EQ(pay.pay->restrictType, 0);
}

TEST_F(HttpServiceTest, RegistrationAnswersCarryTheServersVerdict) {
    // Ten in the morning is outside the play window, so both minors get restrictType 1 while the
    // adult gets 0.
    knobs({{"time", std::to_string(china_time(2026, 3, 20, 10, 0, 0))}});
    struct Case {
        const char* name;
        std::string id;
        bool isok;
        int accountType, age, restrictType;
    };
    std::string wrong = made_up_id("110101", "19900101", "456");
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    // The age changes on the birthday itself: born on 2010-03-20 the player is 16 today and of
    // type 3, born one day later still 15 and of type 2.
    const Case cases[] = {
        {"adult", made_up_id("110101", "19900101", "456"), true, 4, 36, 0},
        {"turns 16 today", made_up_id("310101", "20100320", "022"), true, 3, 16, 1},
        {"16 tomorrow", made_up_id("310101", "20100321", "022"), true, 2, 15, 1},
        {"wrong check character", wrong, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        HttpService::postHttpRegister(engine(), secret(c.id), secret("王芳"), "com.example.museum", r.on_register(),
                                      nullptr);
        ASSERT_TRUE(run_until_real([&] { return !r.calls.empty(); }));
        // A refused number still arrives as a response and not as a failure; it has isok false, a
        // message and an empty token.
        ASSERT_TRUE(r.registered);
        EXPECT_EQ(r.registered->isok, c.isok);
        EXPECT_EQ(r.registered->accountType, c.accountType);
        EXPECT_EQ(r.registered->age, c.age);
        EXPECT_EQ(r.registered->restrictType, c.restrictType);
        if (c.isok) secret(r.registered->token);
        EXPECT_EQ(r.registered->token.size(), c.isok ? 32u : 0u);
        EXPECT_EQ(r.registered->msg.empty(), c.isok);
    }
}

// The kit against a server of the test's own, for what the stand-in never
// does: redirect elsewhere, keep a connection open for a next request.
class KitTransportTest : public aaktest::AakTest {
protected:
    void SetUp() override {
        AakTest::SetUp();
        m_http.Post("/api/fcm/", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            ++m_requests;
            m_client_ports.insert(req.remote_port);
            if (m_redirect.empty()) {
                res.set_content(eng::base64_encode(R"({"restrictType":0})"), "text/plain");
            } else {
                res.status = 302;
                res.set_header("Location", m_redirect);
            }
        });
        m_server = std::make_unique<net_test::LoopbackServer>(m_http, "http");
        m_config.set("aak.server_base", m_server->url(""));
        start(eng::make_curl_transport());
    }
    void TearDown() override {
        AakTest::TearDown();  // the engine, and with it every client connection, first
        m_server.reset();
    }
    std::vector<std::string> check_payment() {
        Recorder r;
        HttpService::postCheckPayment(engine(), secret("00112233445566778899aabbccddeeff"), 6, "b", r.on_pay());
        EXPECT_TRUE(run_until_real([&] { return !r.calls.empty(); }));
        return r.calls;
    }

    httplib::Server m_http;
    std::unique_ptr<net_test::LoopbackServer> m_server;
    std::mutex m_mutex;
    std::string m_redirect;
    int m_requests = 0;
    std::set<int> m_client_ports;
};

TEST_F(KitTransportTest, ARedirectIsAFailedAnswerAndIsNotFollowed) {
    // To https: a redirect to plain http is refused for a reason of its own,
    // which would hide one that is followed.
    net_test::ListeningPort elsewhere;
    {
        std::lock_guard lock(m_mutex);
        m_redirect = "https://127.0.0.1:" + std::to_string(elsewhere.port()) + "/api/fcm/";
    }
    EXPECT_EQ(check_payment(), std::vector<std::string>{"fail:网络错误， 暂时无法访问"});
    EXPECT_TRUE(logged("[Payment Error] post方式请求失败, 错误http代码 302"));
    EXPECT_FALSE(elsewhere.was_reached());
}

TEST_F(KitTransportTest, EachRequestOpensAConnectionOfItsOwn) {
    // A kept-alive connection that died would make the transport send the POST again.
    EXPECT_EQ(check_payment(), std::vector<std::string>{"response"});
    EXPECT_EQ(check_payment(), std::vector<std::string>{"response"});
    std::lock_guard lock(m_mutex);
    EXPECT_EQ(m_requests, 2);
    EXPECT_EQ(m_client_ports.size(), 2u) << "the second request used the first one's connection";
}

TEST(KitTexts, WriteMapCopiesOneNonEmptyText) {
    StringMap map;
    const eng::Json message = {{"mentionMessage", "新"}, {"payLimitDay8", ""}, {"denyLoginMessage", 7}};
    for (const char* key : {"mentionMessage", "payLimitDay8", "denyLoginMessage", "missing"})
        HttpService::writeMap(message, map, key);
    EXPECT_EQ(map, (StringMap{{"mentionMessage", "新"}, {"denyLoginMessage", "7"}}));
}

TEST(KitTexts, OverridesReplaceOnlyNamedFieldsForTheProcess) {
    CommonConfig config;
    const std::string title = config.mentionTitle2;
    config.updateFromMaps(nullptr);
    config.updateFromMaps(StringMap{{"mentionTitle", "新标题"},
                                    {"payLimitDay8", "改"},
                                    {"bundleId", "x"},
                                    {"nope", "y"},
                                    {"useSimulateLoginData", "true"},
                                    {"simulateLoginAge", "30"}});
    EXPECT_EQ(config.mentionTitle, "新标题");
    // A server's texts never switch on the made-up login answers.
    EXPECT_FALSE(config.useSimulateLoginData);
    EXPECT_EQ(config.simulateLoginAge, 11);
    EXPECT_EQ(config.payLimitDay8, "改");
    EXPECT_EQ(config.mentionTitle2, title);
    EXPECT_EQ(config.bundleId, "com.abc.def");
    EXPECT_NE(config.unidentifyMessage.find("通知》），需要"), std::string::npos) << "the text keeps its stray bracket";
}

TEST(KitTexts, LocalTimesBecomeTheSameInstantInEveryZone) {
    // 20:00 on 2026-03-20 local: 12:00 UTC in China, 20:00 in London, 01:00 the next day in New York.
    const struct {
        int zone;
        std::int64_t utc_ms;
    } cases[] = {{480, 1774008000000}, {0, 1774036800000}, {-300, 1774054800000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        eng::FakeClock clock(0, c.zone);
        const DateTime local{{2026, 3, 20, 20, 0, 0, 0}, DateTime::Kind::Local};
        EXPECT_EQ(JavaDate::GetJavaTimeStampMilliSeconds(clock, local), c.utc_ms);
    }
}

}  // namespace
