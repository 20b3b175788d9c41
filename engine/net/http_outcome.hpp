#pragma once
// How a finished request is written down, shared by every transport so that
// the game sees the same result, status and error text whichever one ran.
#include <string>

#include "engine/net/http.hpp"

namespace eng {

inline constexpr const char* kErrorBodyTooLarge = "Body too large";
inline constexpr const char* kErrorTimeout = "Request timeout";
// No connection within the connect time-out.
inline constexpr const char* kErrorConnectTimeout = "Connect timeout";
inline constexpr const char* kErrorAborted = "Request aborted";

// A response arrived: 2xx is Success, anything else ProtocolError (the body is
// kept, servers explain themselves in it). A body over the request's cap is a
// DataError and is dropped.
void finish_response(HttpRequest& request, long status, std::string body);

// No usable response: connection trouble, a time-out, a broken transfer.
void finish_failure(HttpRequest& request, HttpResult result, std::string error);

}  // namespace eng
