#pragma once
// Addresses on the developer's settings server. Every file lies at the
// server's base address (the setting "server.settings_base") + the app's
// folder + "/" + its path, and every request carries the cache-buster.
#include <string>
#include <string_view>

namespace eng {
class Clock;
}

namespace shell {

// "<base><App_Nam>/<path>", e.g. "https://host/52/Date.csv".
std::string settings_url(std::string_view path);

// Appends "?t=" (or "&t=" when the address has a query) and the local time as
// yyyyMMddHHmmss, so no cache between the game and the server answers.
std::string with_cache_buster(std::string url, const eng::Clock& clock);

}  // namespace shell
