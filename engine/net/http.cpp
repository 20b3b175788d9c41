#include "engine/net/http.hpp"

#include <algorithm>
#include <chrono>

#include "engine/net/http_outcome.hpp"
#include "engine/util/codec.hpp"

namespace eng {
namespace {

void mark_aborted(HttpRequest& request) {
    request.m_aborted = true;
    finish_failure(request, HttpResult::ConnectionError, kErrorAborted);
}

}  // namespace

bool is_loopback_url(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // user info never counts as the host
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) return false;
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(1, close - 1);
        return host == "::1";
    }
    host = rest.substr(0, rest.find(':'));
    std::string lower;
    for (char c : host) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "localhost") return true;
    // 127.a.b.c, four decimal parts of at most 255
    int parts = 0, value = -1;
    for (std::size_t i = 0; i <= lower.size(); ++i) {
        if (i == lower.size() || lower[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0 && value != 127) return false;
            ++parts, value = -1;
        } else if (lower[i] >= '0' && lower[i] <= '9') {
            value = (value < 0 ? 0 : value * 10) + (lower[i] - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4;
}

Http::Http(std::unique_ptr<HttpTransport> transport) : m_transport(std::move(transport)) {}

void Http::set_reachability(Reachability r) {
    m_probe.reset();
    m_reach = r;
}

void Http::follow(std::unique_ptr<ReachabilityProbe> probe) {
    m_probe = std::move(probe);
    if (!m_probe) return;
    m_reach = m_probe->probe();
    m_next_probe = m_now + kProbeSeconds;
}

Http::~Http() {
    // Nobody is left to hear about these: no hooks run. Dropping the hooks also
    // frees handles a hook may have captured.
    for (const HttpHandle& request : m_active) {
        if (!request->done()) {
            m_transport->abort(request);
            mark_aborted(*request);
        }
        request->on_done = nullptr;
    }
}

HttpHandle Http::get(std::string url, HttpOptions options) {
    return start("GET", std::move(url), std::move(options), {});
}

HttpHandle Http::post_form(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                           HttpOptions options) {
    return start("POST", std::move(url), std::move(options), std::move(fields));
}

HttpHandle Http::start(std::string method, std::string url, HttpOptions options,
                       std::vector<std::pair<std::string, std::string>> form) {
    auto request = std::make_shared<HttpRequest>();
    request->method = std::move(method);
    request->url = std::move(url);
    request->form = std::move(form);
    request->options = std::move(options);
    request->started_at = m_now;
    // Schemes have no case: "HTTP://" is as plain as "http://".
    const bool plain = eng::starts_with(eng::to_lower_ascii(std::string_view(request->url).substr(0, 7)), "http://");
    if (request->options.plain_http_loopback_only && plain && !is_loopback_url(request->url)) {
        // Ends like every other failure: its hook runs at the next poll.
        finish_failure(*request, HttpResult::ConnectionError, "Plain HTTP refused");
    } else {
        m_transport->start(request, m_now);
    }
    m_active.push_back(request);
    return request;
}

void Http::abort(const HttpHandle& request) {
    if (!request || request->done()) return;
    if (std::find(m_active.begin(), m_active.end(), request) == m_active.end()) return;
    m_transport->abort(request);
    mark_aborted(*request);
    // The hook still runs, at the next poll, like every other ending.
}

void Http::poll(double now) {
    m_now = now;
    if (m_probe && now >= m_next_probe) {
        m_reach = m_probe->probe();
        m_next_probe = now + kProbeSeconds;
    }
    m_transport->poll(now);

    // Collect first: a hook may start or abort requests, and what it starts
    // is looked at by the next poll, never by this one.
    std::vector<HttpHandle> finished;
    auto first_done = std::stable_partition(m_active.begin(), m_active.end(),
                                            [](const HttpHandle& r) { return !r->done(); });
    finished.assign(std::make_move_iterator(first_done), std::make_move_iterator(m_active.end()));
    m_active.erase(first_done, m_active.end());

    // `finished` keeps each request alive while its hook runs, even when the
    // hook drops the caller's last handle to it.
    for (const HttpHandle& request : finished) {
        auto hook = std::move(request->on_done);
        request->on_done = nullptr;
        if (hook) hook(*request);
    }
}

std::size_t Http::in_flight() const { return m_active.size(); }

void Http::settle() {
    if (!m_transport->can_wait()) return;
    const auto unfinished = [&] {
        return std::any_of(m_active.begin(), m_active.end(), [](const HttpHandle& r) { return !r->done(); });
    };
    // Every request has its own time-out; this bound only guards against a
    // transport that never reports one.
    double longest = 0;
    for (const HttpHandle& r : m_active) longest = std::max(longest, r->options.total_timeout_s);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(longest + 1.0);
    while (unfinished() && std::chrono::steady_clock::now() < give_up) {
        m_transport->wait(0.05);
        m_transport->poll(m_now);
    }
}

}  // namespace eng
