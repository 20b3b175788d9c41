/*
 * Writes a request's outcome into its fields, sending a body over the cap down the failure path.
 */
#include "engine/net/http_outcome.hpp"

#include <utility>

namespace eng {

void finish_response(HttpRequest& request, long status, std::string body) {
    request.status = status;
    if (body.size() > request.options.max_body_bytes) {
        // The status set above survives, so an oversized 200 answer reads DataError with status
        // 200; exactly max_body_bytes still passes.
        finish_failure(request, HttpResult::DataError, kErrorBodyTooLarge);
        return;
    }
    request.body = std::move(body);
    if (status >= 200 && status < 300) {
        request.result = HttpResult::Success;
        request.error.clear();
    } else {
        request.result = HttpResult::ProtocolError;
        request.error = "HTTP status " + std::to_string(status);
    }
}

void finish_failure(HttpRequest& request, HttpResult result, std::string error) {
    // A half-received body is never handed on.
    request.body.clear();
    request.result = result;
    request.error = std::move(error);
}

}  // namespace eng
