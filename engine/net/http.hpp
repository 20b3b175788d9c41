#pragma once
// Web requests. A request is started on the main thread and finishes on a
// later frame: the engine calls Http::poll once a frame, and completion is
// seen only there (no thread of ours; the libcurl multi interface is polled).
// Caching is off, certificates are verified, the body size is capped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/reachability.hpp"

namespace eng {

struct HttpOptions {
    double connect_timeout_s = 10.0;
    double total_timeout_s = 30.0;
    std::size_t max_body_bytes = 8u * 1024u * 1024u;
    std::vector<std::pair<std::string, std::string>> headers;
    // Extra CA bundle to trust besides the system's (for loopback TLS tests).
    std::string ca_file;
    // Off: a redirect answer is the answer (a non-2xx status), never followed.
    bool follow_redirects = true;
    // On: "http://" is refused (a connection error at once) unless the host
    // is a loopback one (127.0.0.0/8, [::1], localhost); "https://" as ever.
    bool plain_http_loopback_only = false;
    // On: a connection of its own, closed afterwards. libcurl silently sends
    // a request again when a reused connection turns out dead; a POST that
    // must reach the server at most once asks for this.
    bool fresh_connection = false;
};

// Whether a URL's host is a loopback host (127.0.0.0/8, [::1], localhost).
bool is_loopback_url(std::string_view url);

enum class HttpResult {
    InProgress,
    Success,          // a response arrived with status 2xx
    ConnectionError,  // no connection, time-out, TLS refusal, aborted
    ProtocolError,    // a response arrived with status >= 400 (or other non-2xx)
    DataError,        // body over the cap, broken transfer
};

class HttpRequest {
public:
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> form;  // POST fields
    HttpOptions options;

    bool done() const { return result != HttpResult::InProgress; }
    bool ok() const { return result == HttpResult::Success; }

    HttpResult result = HttpResult::InProgress;
    long status = 0;        // 0 when no response arrived
    std::string body;       // raw bytes
    std::string error;      // short English text on failure
    double started_at = 0;  // real seconds when started

    // Runs once, inside Http::poll, when the request finishes.
    std::function<void(HttpRequest&)> on_done;
    bool m_aborted = false;
};

using HttpHandle = std::shared_ptr<HttpRequest>;

// How a request is carried out: libcurl for real, scripted answers for tests.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void start(const HttpHandle& request, double now) = 0;
    // Finishes what is finished; `now` is real seconds since start.
    virtual void poll(double now) = 0;
    virtual void abort(const HttpHandle& request) = 0;
    // Whether wait() really waits for the network (the scripted transport
    // answers on simulated time only, so it cannot).
    virtual bool can_wait() const { return false; }
    // Blocks up to `seconds` of real time for network activity.
    virtual void wait(double seconds) { (void)seconds; }
};

std::unique_ptr<HttpTransport> make_curl_transport();

// A scripted answer of the fake transport.
struct FakeAnswer {
    long status = 200;
    std::string body;
    double delay_s = 0.0;   // answer this long after the start
    bool stall = false;     // never answer: ends as a time-out after total_timeout_s
    bool fail = false;      // connection error at once (after delay_s)
    std::string error = "Cannot connect to destination host";
};

class FakeTransport : public HttpTransport {
public:
    // The first rule whose url prefix matches answers; no rule: 404.
    void answer(std::string url_prefix, FakeAnswer answer);
    // Forgets the rules and the record (log, requests); requests already
    // started still get the answer they were given.
    void clear();
    // Every request started, in order ("GET url" or "POST url").
    const std::vector<std::string>& log() const { return m_log; }
    const std::vector<HttpHandle>& requests() const { return m_requests; }

    void start(const HttpHandle& request, double now) override;
    void poll(double now) override;
    void abort(const HttpHandle& request) override;

private:
    std::vector<std::pair<std::string, FakeAnswer>> m_rules;
    std::vector<std::string> m_log;
    std::vector<HttpHandle> m_requests;
    struct Pending {
        HttpHandle request;
        FakeAnswer answer;
        double at;
    };
    std::vector<Pending> m_pending;
};

class Http {
public:
    explicit Http(std::unique_ptr<HttpTransport> transport);
    ~Http();

    HttpHandle get(std::string url, HttpOptions options = {});
    // application/x-www-form-urlencoded body from the fields.
    HttpHandle post_form(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                         HttpOptions options = {});
    void abort(const HttpHandle& request);
    // Called by the engine once a frame with the real time; runs on_done hooks.
    void poll(double now);
    std::size_t in_flight() const;
    // Waits in real time until every request in flight has finished (each
    // ends by its own time-out at the latest); their hooks run at the next
    // poll. Does nothing on a transport that cannot wait.
    void settle();

    // What the device reports: a value set here holds until the next set or
    // probe; with a probe, the machine's state, looked at in poll() at most
    // every kProbeSeconds of real time (and once at once).
    static constexpr double kProbeSeconds = 5.0;
    Reachability reachability() const { return m_reach; }
    void set_reachability(Reachability r);
    void follow(std::unique_ptr<ReachabilityProbe> probe);
    HttpTransport& transport() { return *m_transport; }

private:
    HttpHandle start(std::string method, std::string url, HttpOptions options,
                     std::vector<std::pair<std::string, std::string>> form);

    std::unique_ptr<HttpTransport> m_transport;
    std::vector<HttpHandle> m_active;
    double m_now = 0;
    Reachability m_reach = Reachability::ViaLocalArea;
    std::unique_ptr<ReachabilityProbe> m_probe;
    double m_next_probe = 0;
};

}  // namespace eng
