#pragma once
// The packed ad configuration "VXAdConfigData" (a JSON object whose keys are
// the field names; a missing key keeps its default) and the ad ids of
// "AndroidConfig/VXADLocalData" (a JSON object of texts).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"

namespace veltrix {

enum class E_AndroidAdPlatform { NONE = 0, VXADSDK = 1 };
enum class E_IOSAdPlatform { NONE = 0, TradPlus = 2 };

class ScriptableVXADConfig {
public:
    static constexpr const char* kResource = "VXAdConfigData";
    static constexpr const char* kLocalData = "AndroidConfig/VXADLocalData";

    static constexpr const char* BANNER_SUFFIX = ".banner";
    static constexpr const char* APPID_SUFFIX = ".appid";
    static constexpr const char* APPKEY_SUFFIX = ".appkey";
    static constexpr const char* INST_SUFFIX = ".inst";
    static constexpr const char* VIDEO_SUFFIX = ".video";
    static constexpr const char* VERSION_SUFFIX = ".version";
    static constexpr const char* CHANNEL_SUFFIX = ".channel";
    static constexpr const char* TAG_TRADPLUS = "tradplus";
    static constexpr const char* TAG_TAPDB = "tapdb";
    static constexpr const char* TAG_TD = "td";
    static constexpr const char* TAG_VXAD = "vxad";

    struct GameADIDItem {
        std::string Key, Value;
    };

    E_AndroidAdPlatform AndroidBannerPlatform = E_AndroidAdPlatform::VXADSDK;
    E_IOSAdPlatform IOSBannerPlatform = E_IOSAdPlatform::TradPlus;
    E_AndroidAdPlatform AndroidInstPlatform = E_AndroidAdPlatform::VXADSDK;
    E_IOSAdPlatform IOSInstPlatform = E_IOSAdPlatform::TradPlus;
    E_AndroidAdPlatform AndroidVideoPlatform = E_AndroidAdPlatform::VXADSDK;
    E_IOSAdPlatform IOSVideoAdPlatform = E_IOSAdPlatform::TradPlus;
    // In the file's order.
    std::vector<std::pair<std::string, std::string>> AdConfigureIDs;

    // The asset, or nothing when it is not packed (or is no JSON object).
    static std::optional<ScriptableVXADConfig> Load(eng::Engine& engine);
    // Reads the ad ids; a broken file is logged and changes nothing.
    void LoadConfigureJson(eng::Engine& engine);
    // The first id whose key equals `key` ignoring case, or nothing.
    std::optional<std::string> GetAdConfigureID(std::string_view key) const;

private:
    bool m_readerReady = false;
};

}  // namespace veltrix
