/*
 * Serves prepared answers in place of a network, on the clock its caller passes in. start() logs
 * the request, copies the matching answer and fixes when it is due; poll() completes what is due
 * and abort() drops what is still pending. Rules must therefore be added before the request
 * starts.
 */
#include "engine/net/http.hpp"

#include <algorithm>

#include "engine/net/http_outcome.hpp"

namespace eng {

void FakeTransport::answer(std::string url_prefix, FakeAnswer answer) {
    m_rules.emplace_back(std::move(url_prefix), std::move(answer));
}

void FakeTransport::clear() {
    m_rules.clear();
    m_log.clear();
    m_requests.clear();
}

void FakeTransport::start(const HttpHandle& request, double now) {
    m_log.push_back(request->method + " " + request->url);
    m_requests.push_back(request);

    FakeAnswer answer;
    // The first rule added whose prefix matches wins, so a narrow prefix has to be added before a
    // broader one.
    auto rule = std::find_if(m_rules.begin(), m_rules.end(), [&](const auto& r) {
        return request->url.compare(0, r.first.size(), r.first) == 0;
    });
    if (rule != m_rules.end()) {
        answer = rule->second;
    } else {
        answer.status = 404;
    }

    // The request's own time-out wins over a slower (or missing) answer.
    const double timeout = request->options.total_timeout_s;
    double at = now + answer.delay_s;
    // Started at 100 with a time-out of 5, a delay of 8 fails at 105; a delay of exactly 5 still
    // answers.
    if (answer.stall || answer.delay_s > timeout) {
        answer.fail = true;
        answer.error = kErrorTimeout;
        at = now + timeout;
    }
    m_pending.push_back({request, std::move(answer), at});
}

void FakeTransport::poll(double now) {
    // Due entries complete in the order they were started, not by due time.
    auto due = std::stable_partition(m_pending.begin(), m_pending.end(),
                                     [now](const Pending& p) { return p.at > now; });
    for (auto it = due; it != m_pending.end(); ++it) {
        HttpRequest& request = *it->request;
        if (it->answer.fail) {
            finish_failure(request, HttpResult::ConnectionError, std::move(it->answer.error));
        } else {
            finish_response(request, it->answer.status, std::move(it->answer.body));
        }
    }
    m_pending.erase(due, m_pending.end());
}

void FakeTransport::abort(const HttpHandle& request) {
    std::erase_if(m_pending, [&](const Pending& p) { return p.request == request; });
}

}  // namespace eng
