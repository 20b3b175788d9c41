// The real transport: one libcurl multi handle, driven from Http::poll. Nothing
// here waits; curl_multi_perform does whatever is ready and returns.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

#include "engine/net/http.hpp"
#include "engine/net/http_outcome.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

namespace eng {
namespace {

constexpr const char* kUserAgent = "museum/1";
constexpr long kMaxRedirects = 5;

// libcurl's global set-up has to come before its other calls; the once flag lets several
// transports ask for it while it runs a single time.
void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds to the nearest millisecond, so 0.0126 s becomes 13. Zero and negative values give 0,
// which libcurl takes as no limit for the whole transfer and as its own default for connecting.
long to_ms(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0; }

// Names and values are encoded before the joining marks go in, so the fields a=1 and b=2 become
// "a=1&b=2". An empty list gives an empty body.
std::string encode_form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += percent_encode(name);
        out += '=';
        out += percent_encode(value);
    }
    return out;
}

// What one running request needs to outlive the call that started it.
struct Transfer {
    HttpHandle request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string post_body;  // libcurl reads POSTFIELDS in place
    std::string body;
    bool body_too_large = false;
    char error_detail[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still points at the header list, the post body and the
    // error buffer.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// libcurl calls this for each received chunk, with the Transfer set as WRITEDATA. With a limit of
// 1000 and 900 bytes held, a chunk of 100 is kept and one of 101 ends the transfer.
std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The size limit also stops bodies that come without a length; returning
    // less than n makes libcurl end the transfer with a write error.
    if (transfer->body.size() + n > transfer->request->options.max_body_bytes) {
        // The refusal reaches finish() as a plain write error; this flag is what tells it that
        // size was the cause.
        transfer->body_too_large = true;
        return 0;
    }
    transfer->body.append(data, n);
    return n;
}

// Errors that mean a response started but its body is unusable.
bool is_data_error(CURLcode code) {
    return code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED ||
           code == CURLE_PARTIAL_FILE || code == CURLE_BAD_CONTENT_ENCODING;
}

class CurlTransport : public HttpTransport {
public:
    CurlTransport() {
        init_curl_once();
        m_multi = curl_multi_init();
    }

    // Easy handles are detached, then freed, and only then is the multi handle cleaned up.
    // Requests are not marked as ended here; Http's destructor does that before its transport
    // goes.
    ~CurlTransport() override {
        for (auto& transfer : m_transfers) curl_multi_remove_handle(m_multi, transfer->easy);
        m_transfers.clear();
        if (m_multi) curl_multi_cleanup(m_multi);
    }

    // The time argument is unused because libcurl keeps its own clock for the time-outs. A failure
    // here ends the request at once, and no transfer is kept for it.
    void start(const HttpHandle& request, double) override {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = request;
        transfer->easy = curl_easy_init();
        if (!m_multi || !transfer->easy) {
            finish_failure(*request, HttpResult::ConnectionError, "Cannot start request");
            return;
        }
        // libcurl receives pointers into this Transfer, which stay valid because it lives on the
        // heap and only its unique_ptr moves into the vector.
        configure(*transfer);
        if (curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK) {
            finish_failure(*request, HttpResult::ConnectionError, "Cannot start request");
            return;
        }
        m_transfers.push_back(std::move(transfer));
    }

    void poll(double) override {
        if (m_transfers.empty()) return;
        int running = 0;
        curl_multi_perform(m_multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                                   [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == m_transfers.end()) continue;
            // Read the code before removing the handle: msg belongs to libcurl.
            const CURLcode code = msg->data.result;
            // Runs while the easy handle and the Transfer still exist, since it reads the status
            // from one and moves the body out of the other.
            finish(**it, code);
            curl_multi_remove_handle(m_multi, (*it)->easy);
            m_transfers.erase(it);
        }
    }

    bool can_wait() const override { return true; }
    void wait(double seconds) override {
        if (m_transfers.empty()) return;
        int ready = 0;
        // Returns early on socket activity but leaves the transfers themselves to poll(), which
        // has to follow, as in Http::settle.
        curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(seconds * 1000), &ready);
    }

    // Finds the transfer by handle identity and does nothing when it has already ended. Marking
    // the request as aborted is left to Http::abort.
    void abort(const HttpHandle& request) override {
        auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                               [&](const auto& t) { return t->request == request; });
        if (it == m_transfers.end()) return;
        curl_multi_remove_handle(m_multi, (*it)->easy);
        m_transfers.erase(it);
    }

private:
    static void configure(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const HttpRequest& request = *transfer.request;
        const HttpOptions& options = request.options;

        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error_detail);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, to_ms(options.connect_timeout_s));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, to_ms(options.total_timeout_s));

        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.follow_redirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        const bool https_only = options.plain_http_loopback_only && !is_loopback_url(request.url);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, https_only ? "https" : "http,https");
        // A followed redirect never drops from https to plain http, nor, for a
        // request kept to loopback for plain http, leaves it in the clear.
        std::string scheme = request.url.substr(0, std::min(request.url.find("://"), request.url.size()));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool starts_https = scheme == "https";
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         (starts_https || options.plain_http_loopback_only) ? "https" : "http,https");
        // Plain HTTP to this machine never goes through a proxy: the proxy
        // would read what is sent (a login, a registration) in the clear.
        // Requests elsewhere keep the proxy some players' networks need.
        if (!starts_https && is_loopback_url(request.url)) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");

        if (options.fresh_connection) {
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }

        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // libcurl takes this file in place of its built-in bundle file (a
        // configured CA directory still applies); only loopback tests set it.
        if (!options.ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.ca_file.c_str());

        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(options.max_body_bytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

        // A stale answer from a proxy could show the player an old state.
        transfer.headers = curl_slist_append(transfer.headers, "Cache-Control: no-cache");
        transfer.headers = curl_slist_append(transfer.headers, "Pragma: no-cache");
        if (request.method == "POST") {
            transfer.post_body = encode_form(request.form);
            transfer.headers = curl_slist_append(
                transfer.headers, "Content-Type: application/x-www-form-urlencoded");
            // Large forms would otherwise wait for a "100 Continue" first.
            transfer.headers = curl_slist_append(transfer.headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.post_body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.post_body.size()));
        }
        for (const auto& [name, value] : options.headers) {
            const std::string line = name + ": " + value;
            transfer.headers = curl_slist_append(transfer.headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    }

    static void finish(Transfer& transfer, CURLcode code) {
        HttpRequest& request = *transfer.request;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);

        // An HTTP error status such as 404 also lands here, because libcurl counts a complete
        // response as success unless told otherwise.
        if (code == CURLE_OK) {
            finish_response(request, status, std::move(transfer.body));
            return;
        }
        request.status = status;
        const char* detail = transfer.error_detail[0] ? transfer.error_detail : curl_easy_strerror(code);
        log_warning(request.method + " " + request.url + " failed: " + detail);
        // Tested before is_data_error, which would also accept the write error from write_body and
        // lose the size message.
        if (transfer.body_too_large || code == CURLE_FILESIZE_EXCEEDED) {
            finish_failure(request, HttpResult::DataError, kErrorBodyTooLarge);
        } else if (is_data_error(code)) {
            finish_failure(request, HttpResult::DataError, curl_easy_strerror(code));
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            // libcurl tells the two time-outs apart only in its detail text.
            const std::string_view said = transfer.error_detail;
            // rfind with position 0 is a prefix test. Other texts are reported as the total
            // time-out.
            const bool connecting = said.rfind("Connection timed out", 0) == 0 || said.rfind("Resolving timed out", 0) == 0;
            finish_failure(request, HttpResult::ConnectionError, connecting ? kErrorConnectTimeout : kErrorTimeout);
        } else {
            finish_failure(request, HttpResult::ConnectionError, curl_easy_strerror(code));
        }
    }

    CURLM* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace

std::unique_ptr<HttpTransport> make_curl_transport() { return std::make_unique<CurlTransport>(); }

}  // namespace eng
