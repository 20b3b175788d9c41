/*
 * Builds request addresses as plain strings; callers pass the result of settings_url through
 * with_cache_buster.
 */
#include "shell/settings_address.hpp"

#include "engine/core/clock.hpp"
#include "frame/kihon.hpp"

namespace shell {

std::string settings_url(std::string_view path) {
    using My_Data_Constants::Kihon;
    // No slash is added before App_Nam, so the base must end with one.
    return Kihon::Instance().Settings_Base + Kihon::App_Nam + "/" + std::string(path);
}

std::string with_cache_buster(std::string url, const eng::Clock& clock) {
    url += url.find('?') == std::string::npos ? "?t=" : "&t=";
    url += clock.local_stamp();
    return url;
}

}  // namespace shell
