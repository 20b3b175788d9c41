// The libcurl transport against a real server on the loopback interface.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/http.hpp"
#include "loopback_fixture.hpp"

namespace {

using eng::HttpResult;
using net_test::drive;

// A multiple of the 256-byte chunk used by /big-chunked: eight chunks make exactly this size, so
// both big routes share the same limits.
constexpr std::size_t kBigBody = 2048;

// Serves one route for each outcome the client must handle. Handlers run on the server's threads
// while the test runs on its own, so what they record is guarded by m_mutex and the release flag
// is atomic.
class CurlTransportTest : public ::testing::Test {
protected:
    CurlTransportTest() {
        m_server.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            for (const char* name : {"User-Agent", "Cache-Control", "Pragma", "X-Visitor"}) {
                // A header that was not sent is stored as an empty string, so its absence shows up
                // as a failed comparison.
                m_seen_headers[name] = req.get_header_value(name);
            }
            res.set_content("hello museum", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such piece", "text/plain");
        });
        m_server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        m_server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            // The client has to follow this itself; otherwise the test would see the redirect's
            // status and not the 200 from /hello.
            res.set_redirect("/hello");
        });
        m_server.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            // Points back at itself, so the client must give up on its own.
            res.set_redirect("/loop");
        });
        m_server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // Leaves HTTP for a local file. A client that followed it would come back with that
            // file's text as the body.
            res.set_redirect("file:///etc/hostname");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // The whole body is known here, so the response carries its length, unlike the chunked
            // route below.
            res.set_content(std::string(kBigBody, 'b'), "text/plain");
        });
        // No length up front: only the running count can stop it.
        m_server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(256, 'c');
                for (std::size_t sent = 0; sent < kBigBody; sent += chunk.size()) {
                    // A failed write means that the client has gone, as it may when its cap is
                    // passed; returning false ends the response.
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                }
                sink.done();
                return true;
            });
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Held until the test ends (bounded, so a failing test still ends).
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!m_release && std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            res.set_content("too late", "text/plain");
        });
        m_server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            m_seen_content_type = req.get_header_value("Content-Type");
            // The params are already decoded and are kept ordered by name, so the order in which
            // the fields were sent is lost.
            for (const auto& [name, value] : req.params) m_seen_form.emplace_back(name, value);
            res.set_content("saved", "text/plain");
        });
        // Comes last so that every route is registered before the server is put to use.
        m_loopback = std::make_unique<net_test::LoopbackServer>(m_server, "http");
    }

    // The flag must be set first, or a handler held in /slow could delay the shutdown by up to 5
    // s. The explicit reset matters too: m_mutex and the recorded values are declared after
    // m_loopback, so they would otherwise be destroyed before it, while a handler might still use
    // them.
    ~CurlTransportTest() override {
        m_release = true;
        m_loopback.reset();
    }

    std::string url(std::string_view path) const { return m_loopback->url(path); }

    httplib::Server m_server;
    std::unique_ptr<net_test::LoopbackServer> m_loopback;
    std::atomic<bool> m_release{false};
    std::mutex m_mutex;
    std::map<std::string, std::string> m_seen_headers;
    std::string m_seen_content_type;
    std::vector<std::pair<std::string, std::string>> m_seen_form;
};

// One row of the table: what to ask for, the cap on the body, and the exact outcome, error text
// included.
struct GetCase {
    const char* path;
    std::size_t max_body_bytes;
    HttpResult result;
    long status;
    std::string body;
    std::string error;
};

TEST_F(CurlTransportTest, GetOutcomes) {
    // The cap is inclusive: 2048 bytes pass with a cap of 2048 and fail with 2047. Passing it
    // empties the body but keeps status 200, whereas a 404 or 500 keeps the body the server sent.
    const GetCase cases[] = {
        {"/hello", 1024, HttpResult::Success, 200, "hello museum", ""},
        {"/moved", 1024, HttpResult::Success, 200, "hello museum", ""},
        {"/missing", 1024, HttpResult::ProtocolError, 404, "no such piece", "HTTP status 404"},
        {"/broken", 1024, HttpResult::ProtocolError, 500, "broken", "HTTP status 500"},
        {"/big", kBigBody, HttpResult::Success, 200, std::string(kBigBody, 'b'), ""},
        {"/big", kBigBody - 1, HttpResult::DataError, 200, "", "Body too large"},
        {"/big-chunked", kBigBody, HttpResult::Success, 200, std::string(kBigBody, 'c'), ""},
        {"/big-chunked", kBigBody - 1, HttpResult::DataError, 200, "", "Body too large"},
    };
    // Shared by all the rows, so a request that follows a failed one must work as well.
    eng::Http http{eng::make_curl_transport()};
    for (const GetCase& c : cases) {
        // The cap is part of the trace because two rows can have the same path.
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.max_body_bytes));
        eng::HttpOptions options;
        options.max_body_bytes = c.max_body_bytes;
        auto request = http.get(url(c.path), options);
        drive(http, request);
        EXPECT_EQ(request->result, c.result) << request->error;
        EXPECT_EQ(request->status, c.status);
        EXPECT_EQ(request->body, c.body);
        EXPECT_EQ(request->error, c.error);
    }
}

TEST_F(CurlTransportTest, SendsNoCacheUserAgentAndOwnHeaders) {
    eng::Http http{eng::make_curl_transport()};
    eng::HttpOptions options;
    options.headers = {{"X-Visitor", "42"}};
    auto request = http.get(url("/hello"), options);
    drive(http, request);
    // Stops here on failure, since the handler may then have recorded nothing and the header
    // checks would only add noise.
    ASSERT_TRUE(request->ok()) << request->error;
    std::lock_guard lock(m_mutex);
    EXPECT_EQ(m_seen_headers["User-Agent"], "museum/1");
    EXPECT_EQ(m_seen_headers["Cache-Control"], "no-cache");
    EXPECT_EQ(m_seen_headers["Pragma"], "no-cache");
    EXPECT_EQ(m_seen_headers["X-Visitor"], "42");
}

TEST_F(CurlTransportTest, PostFormArrivesDecoded) {
    // The values hold characters that mean something in a form: a bare "&" would split "Mona & co"
    // into two fields, and a bare "+" in "a+b" would arrive as a space. The empty value and the
    // two-byte UTF-8 character must survive too.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"name", "Mona & co"}, {"note", "100% = sure?/\xC3\xA9"}, {"empty", ""}, {"a+b", "x y"}};
    eng::Http http{eng::make_curl_transport()};
    auto request = http.post_form(url("/form"), fields);
    drive(http, request);
    ASSERT_TRUE(request->ok()) << request->error;
    EXPECT_EQ(request->body, "saved");
    std::lock_guard lock(m_mutex);
    EXPECT_EQ(m_seen_content_type, "application/x-www-form-urlencoded");
    // Both sides are sorted because the server hands the fields over by name, not in the order
    // they were sent.
    auto sorted = fields;
    std::sort(sorted.begin(), sorted.end());
    auto seen = m_seen_form;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, sorted);
}

TEST_F(CurlTransportTest, SlowServerEndsAsTimeoutInBoundedTime) {
    eng::Http http{eng::make_curl_transport()};
    eng::HttpOptions options;
    // Far below the 5 s for which /slow can hold its answer, so the client's own limit has to end
    // the request.
    options.total_timeout_s = 0.3;
    auto request = http.get(url("/slow"), options);
    const double took = drive(http, request);
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    EXPECT_FALSE(request->error.empty());
    // No response line had arrived, so there is no status to report.
    EXPECT_EQ(request->status, 0);
    // The lower bound leaves a little slack under 0.3 s. The upper one stays below the server's 5
    // s, so passing it means that the client gave up first.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 3.0);
}

TEST_F(CurlTransportTest, RefusedOrForbiddenTargetsAreConnectionErrors) {
    net_test::ClosedPort closed;
    // Four different ways to fail: nothing listens on the port, the scheme is not HTTP, a redirect
    // leads to such a scheme, and a redirect never ends. They must all end alike, with an error
    // text and no body.
    const std::string targets[] = {
        "http://127.0.0.1:" + std::to_string(closed.port()) + "/",
        "file:///etc/hostname",
        url("/to-file"),
        url("/loop"),
    };
    eng::Http http{eng::make_curl_transport()};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        auto request = http.get(target);
        const double took = drive(http, request);
        EXPECT_EQ(request->result, HttpResult::ConnectionError);
        EXPECT_FALSE(request->error.empty());
        EXPECT_EQ(request->body, "");
        EXPECT_LT(took, 3.0);
    }
}

TEST_F(CurlTransportTest, AbortStopsARunningTransfer) {
    // Declared before http, so it outlives the client and the callback's reference to it stays
    // valid.
    int hooks = 0;
    eng::Http http{eng::make_curl_transport()};
    auto request = http.get(url("/slow"));
    request->on_done = [&](eng::HttpRequest&) { ++hooks; };
    auto left_running = http.get(url("/slow"));  // dies with http
    // Polls a few times with rising timestamps before the abort, so that it meets requests already
    // handed to the transport.
    for (int i = 0; i < 20; ++i) http.poll(i * 0.001);
    http.abort(request);
    // One more poll after the abort: a completion reported both by abort() and by the next poll
    // would make the count 2.
    http.poll(0.1);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    EXPECT_EQ(request->error, "Request aborted");
    // Aborting one request must leave the other alone, though both ask for the same address.
    EXPECT_FALSE(left_running->done());
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(CurlTransportTest, PlainHttpToThisMachineNeverGoesThroughAProxy) {
    httplib::Server proxy;
    std::atomic<int> proxied{0};
    proxy.set_pre_routing_handler([&](const httplib::Request&, httplib::Response& res) {
        ++proxied;
        res.set_content("from the proxy", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    net_test::LoopbackServer proxy_loop(proxy, "http");
    const std::string proxy_url = "http://127.0.0.1:" + std::to_string(proxy_loop.port());
    ScopedEnv a("http_proxy", proxy_url.c_str()), b("HTTP_PROXY", proxy_url.c_str()),
        c("no_proxy", nullptr), d("NO_PROXY", nullptr);
    for (bool loopback_only : {false, true}) {
        SCOPED_TRACE(loopback_only);
        eng::Http http{eng::make_curl_transport()};
        eng::HttpOptions options;
        options.plain_http_loopback_only = loopback_only;
        auto request = http.post_form(url("/form"), {{"params", "secret"}}, options);
        drive(http, request);
        EXPECT_EQ(request->body, "saved");
    }
    EXPECT_EQ(proxied, 0);
}

// Repeats the loopback setup over TLS with a certificate that no authority has signed, so the
// outcome depends on whether the client is told to trust it.
class CurlTlsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the certificate exists when the constructor
    // below reads its paths, and both tests share it.
    static void SetUpTestSuite() { s_cert = new net_test::SelfSignedCert(); }
    static void TearDownTestSuite() {
        delete s_cert;
        s_cert = nullptr;
    }

    CurlTlsTest() : m_server(s_cert->cert_path().c_str(), s_cert->key_path().c_str()) {
        m_server.Get("/secure", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("behind glass", "text/plain");
        });
        m_loopback = std::make_unique<net_test::LoopbackServer>(m_server, "https");
    }

    static net_test::SelfSignedCert* s_cert;
    httplib::SSLServer m_server;
    std::unique_ptr<net_test::LoopbackServer> m_loopback;
};

// A static member that is not inline needs this one definition outside the class. It stays null
// until the suite is set up.
net_test::SelfSignedCert* CurlTlsTest::s_cert = nullptr;

TEST_F(CurlTlsTest, UnknownCertificateIsRefused) {
    // Checks that the server really loaded its certificate. Without this a server that never
    // worked would also give a connection error, and the test would pass for the wrong reason.
    ASSERT_TRUE(m_server.is_valid());
    eng::Http http{eng::make_curl_transport()};
    auto request = http.get(m_loopback->url("/secure"));
    drive(http, request);
    // No ca_file is set, so nothing vouches for the certificate; the connection fails before any
    // body can arrive.
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    EXPECT_EQ(request->body, "");
}

TEST(CurlTlsNames, ATrustedCertificateForAnotherHostIsRefused) {
    const net_test::SelfSignedCert elsewhere("DNS:elsewhere.invalid");
    httplib::SSLServer server(elsewhere.cert_path().c_str(), elsewhere.key_path().c_str());
    server.Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("behind glass", "text/plain"); });
    ASSERT_TRUE(server.is_valid());
    net_test::LoopbackServer loopback(server, "https");
    eng::Http http{eng::make_curl_transport()};
    eng::HttpOptions options;
    options.ca_file = elsewhere.cert_path();  // the authority is trusted; only the name is wrong
    auto request = http.get(loopback.url("/secure"), options);
    drive(http, request);
    EXPECT_EQ(request->result, HttpResult::ConnectionError);
    EXPECT_EQ(request->body, "");
}

TEST_F(CurlTlsTest, TrustedCertificateIsAccepted) {
    ASSERT_TRUE(m_server.is_valid());
    eng::Http http{eng::make_curl_transport()};
    eng::HttpOptions options;
    // A self-signed certificate is its own issuer, so the same file serves as the authority to
    // check it against.
    options.ca_file = s_cert->cert_path();
    auto request = http.get(m_loopback->url("/secure"), options);
    drive(http, request);
    EXPECT_TRUE(request->ok()) << request->error;
    EXPECT_EQ(request->body, "behind glass");
}

TEST_F(CurlTlsTest, ARedirectNeverDropsFromHttpsToPlainHttp) {
    ASSERT_TRUE(m_server.is_valid());
    httplib::Server plain;
    std::atomic<int> reached{0};
    plain.Get("/clear", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("in the clear", "text/plain");
    });
    net_test::LoopbackServer plain_loop(plain, "http");
    const std::string target = plain_loop.url("/clear");
    m_server.Get("/down", [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
    eng::Http http{eng::make_curl_transport()};
    eng::HttpOptions options;
    options.ca_file = s_cert->cert_path();
    auto request = http.get(m_loopback->url("/down"), options);
    drive(http, request);
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->body, "in the clear");
    EXPECT_EQ(reached, 0);
}

}  // namespace
