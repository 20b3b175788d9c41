/*
 * Reads the ad platform choices and the ad ids from two separate packed JSON texts. Load creates a
 * configuration holding the platforms, with its id list still empty; LoadConfigureJson must then
 * run on that object before GetAdConfigureID can find anything.
 */
#include "publisher/scriptable_vxad_config.hpp"

#include <exception>
#include <stdexcept>

#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"

namespace veltrix {

namespace {
// Leaves the target untouched when the key is missing or its value cannot be read as an int. With
// "IOSInstPlatform": 0 the field becomes NONE; without the key it stays TradPlus.
template <class E>
void read_platform(const eng::Json& json, const char* key, E& out) {
    int value = 0;
    if (json.contains(key) && eng::json_get(json, key, value)) out = static_cast<E>(value);
}

// Folds only A to Z, so other bytes must be equal as they stand. For example 'V' (86) becomes 86 -
// 65 + 97 = 118, which is 'v'.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

std::optional<ScriptableVXADConfig> ScriptableVXADConfig::Load(eng::Engine& engine) {
    const std::optional<std::string> text = engine.resources().text(kResource);
    if (!text) return std::nullopt;
    const std::optional<eng::Json> json = eng::parse_json(*text);
    if (!json || !json->is_object()) {
        eng::log_error(std::string("Ad config ") + kResource + " is not a JSON object");
        return std::nullopt;
    }
    ScriptableVXADConfig config;
    read_platform(*json, "AndroidBannerPlatform", config.AndroidBannerPlatform);
    read_platform(*json, "IOSBannerPlatform", config.IOSBannerPlatform);
    read_platform(*json, "AndroidInstPlatform", config.AndroidInstPlatform);
    read_platform(*json, "IOSInstPlatform", config.IOSInstPlatform);
    read_platform(*json, "AndroidVideoPlatform", config.AndroidVideoPlatform);
    read_platform(*json, "IOSVideoAdPlatform", config.IOSVideoAdPlatform);
    return config;
}

void ScriptableVXADConfig::LoadConfigureJson(eng::Engine& engine) {
    m_readerReady = true;  // the desktop reads packed files straight from assets/
    const std::optional<std::string> text = engine.resources().text(kLocalData);
    if (!text) return;
    try {
        const std::optional<eng::Json> json = FrameworkUtils::JsonDeserialize(*text);
        if (!json) return;
        if (!json->is_object()) throw std::runtime_error("ad ids are not a JSON object");
        // Ids are gathered here and moved into the member only after every value proved to be a
        // text. A throw halfway therefore leaves the earlier ids whole.
        std::vector<std::pair<std::string, std::string>> ids;
        for (const auto& [key, value] : json->items()) {
            if (!value.is_string()) throw std::runtime_error("ad id of " + key + " is not a text");
            ids.emplace_back(key, value.get<std::string>());
        }
        AdConfigureIDs = std::move(ids);
    } catch (const std::exception& e) {
        eng::log_error(e.what());
    }
}

// Returns a copy, which stays valid if the ids are loaded again.
std::optional<std::string> ScriptableVXADConfig::GetAdConfigureID(std::string_view key) const {
    for (const auto& [k, v] : AdConfigureIDs)
        if (same_ignoring_case(k, key)) return v;
    return std::nullopt;
}

}  // namespace veltrix
