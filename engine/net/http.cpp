#include "engine/net/http.hpp"

#include <algorithm>

#include "engine/net/http_outcome.hpp"

namespace eng {
namespace {

void mark_aborted(HttpRequest& request) {
    request.m_aborted = true;
    finish_failure(request, HttpResult::ConnectionError, kErrorAborted);
}

}  // namespace

Http::Http(std::unique_ptr<HttpTransport> transport) : m_transport(std::move(transport)) {}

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
    m_transport->start(request, m_now);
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

}  // namespace eng
