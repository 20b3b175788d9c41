#pragma once
// The publisher's device utilities, reached through the engine's plugin
// bridge as the static class com.corvex.vxjniutils.vxcoreutils.VXCoreUtils,
// and the publisher switches packed in "GameConf.json". Calls that need the
// activity pass the one held in the engine player class's static
// "currentActivity". Each call either falls back (as noted) or lets a
// plugin's failure through to the caller. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/engine.hpp"

namespace veltrix {

class VXCoreUtils {
public:
    static constexpr const char* JAVA_CLASS = plugin::core_utils::kClass;
    // The engine's player class, whose static "currentActivity" is the activity.
    static constexpr const char* kPlayerClass = plugin::player::kClass;

    // Each field is its key in "GameConf.json"; a missing key keeps its default.
    struct GameConf {
        bool ShowYarrikAd = true;
        bool ShowExternalLinks = false;
        bool ShowContact = true;
        bool ShowFcm = false;
    };

    // In the editor only logs "[title]desc". Failures are ignored.
    static void ShowAlertDialog(eng::Engine& engine, const std::string& title, const std::string& desc);
    // "desc url", or "【title】\ndesc url".
    static void SocialShare(eng::Engine& engine, const std::string& title, const std::string& desc,
                            const std::string& url, const std::string& imagePath);
    static std::string ShareText(const std::string& title, const std::string& desc, const std::string& url);
    // "" on any failure.
    static std::string ReadTextFileFromAssets(eng::Engine& engine, const std::string& fileName);
    static std::string EncodeBase64(eng::Engine& engine, const std::string& value);
    static std::string DecodeBase64(eng::Engine& engine, const std::string& value);
    // "unknown" on any failure.
    static std::string GetDeviceCRC(eng::Engine& engine);
    static std::string GetAppName(eng::Engine& engine);
    static std::string GetAppVersion(eng::Engine& engine);
    // false on any failure.
    static bool IsDebugVersion(eng::Engine& engine);
    static void BroadcastCommand(eng::Engine& engine, int code, const std::string& command);
    static void ExecApplicationQuit(eng::Engine& engine);
    static bool IsAppOnDevice(eng::Engine& engine, const std::string& packageName);
    static bool JoinQQGroup(eng::Engine& engine);

    // Read afresh at every call; a missing or broken file gives the defaults.
    static GameConf GetGameConf(eng::Engine& engine);

    static std::string GetMD5Hash(std::string_view msg);
    static bool isChineseUser(eng::Engine& engine);

    class Encrypter {
    public:
        // XOR with the key, repeated; Decode is the same operation.
        static void Encode(std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& key);
        static void Decode(std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& key) { Encode(src, key); }
        static std::string Base64Encode(std::string_view source);
        // Throws std::invalid_argument on a text that is not Base64.
        static std::string Base64Decode(std::string_view result);
    };
};

}  // namespace veltrix
