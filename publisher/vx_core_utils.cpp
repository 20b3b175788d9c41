/*
 * Wraps the device plugin's static methods as plain C++ functions and adds local helpers for
 * hashing, Base64, XOR and the packed switches. The helper activity fetches the current activity
 * that many plugin methods take as their first argument, call invokes a method on JAVA_CLASS, and
 * text_or builds on call for methods that answer with text. Nothing is cached, so each use goes to
 * the bridge again; GetGameConf in turn reads its file through ReadTextFileFromAssets.
 */
#include "publisher/vx_core_utils.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"

namespace veltrix {

namespace {

// Looked up at each use, as Android may recreate the activity and leave a stored one stale.
eng::PluginValue activity(eng::Engine& engine) {
    return engine.bridge().get_static(VXCoreUtils::kPlayerClass, plugin::player::kCurrentActivity);
}

eng::PluginValue call(eng::Engine& engine, std::string_view method, const eng::PluginArgs& args) {
    return engine.bridge().call_static(VXCoreUtils::JAVA_CLASS, method, args);
}

// A call whose failure is swallowed: the plugin's answer as text, or the fallback.
std::string text_or(eng::Engine& engine, std::string_view method, const eng::PluginArgs& args,
                    std::string_view fallback) {
    try {
        return eng::plugin_string(call(engine, method, args), fallback);
    } catch (const std::exception&) {
        return std::string(fallback);
    }
}

}  // namespace

void VXCoreUtils::ShowAlertDialog(eng::Engine& engine, const std::string& title, const std::string& desc) {
    if (engine.device().is_editor()) {
        eng::log_warning("[" + title + "]" + desc);
        return;
    }
    try {
        // The activity is fetched inside the try too, so a failed lookup is swallowed like a
        // failed dialog.
        call(engine, plugin::core_utils::kShowAlertDialog, {activity(engine), title, desc});
    } catch (const std::exception&) {
    }
}

// Title "A", desc "b" and url "u" give "【A】", a line break, then "b u"; an empty title gives just
// "b u". The space before the url stays even when the url is empty.
std::string VXCoreUtils::ShareText(const std::string& title, const std::string& desc, const std::string& url) {
    if (title.empty()) return desc + " " + url;
    return "【" + title + "】\n" + desc + " " + url;
}

void VXCoreUtils::SocialShare(eng::Engine& engine, const std::string& title, const std::string& desc,
                              const std::string& url, const std::string& imagePath) {
    call(engine, plugin::core_utils::kOpenShareDialog, {activity(engine), ShareText(title, desc, url), imagePath});
}

// An empty result may be an empty file as well as a failed read; the caller cannot tell them
// apart.
std::string VXCoreUtils::ReadTextFileFromAssets(eng::Engine& engine, const std::string& fileName) {
    return text_or(engine, plugin::core_utils::kReadTextFileFromAssets, {activity(engine), fileName}, "");
}

std::string VXCoreUtils::EncodeBase64(eng::Engine& engine, const std::string& value) {
    return text_or(engine, plugin::core_utils::kEncodeBase64, {value}, "");
}

std::string VXCoreUtils::DecodeBase64(eng::Engine& engine, const std::string& value) {
    return text_or(engine, plugin::core_utils::kDecodeBase64, {value}, "");
}

std::string VXCoreUtils::GetDeviceCRC(eng::Engine& engine) {
    return text_or(engine, plugin::core_utils::kGetDeviceCRC, {activity(engine)}, "unknown");
}

std::string VXCoreUtils::GetAppName(eng::Engine& engine) {
    return text_or(engine, plugin::core_utils::kGetAppName, {activity(engine)}, "unknown");
}

std::string VXCoreUtils::GetAppVersion(eng::Engine& engine) {
    return text_or(engine, plugin::core_utils::kGetAppVersion, {activity(engine)}, "unknown");
}

bool VXCoreUtils::IsDebugVersion(eng::Engine& engine) {
    try {
        return eng::plugin_bool(call(engine, plugin::core_utils::kIsDebugVersion, {activity(engine)}), false);
    } catch (const std::exception&) {
        return false;
    }
}

// No try here, so an exception from the bridge reaches the caller.
void VXCoreUtils::BroadcastCommand(eng::Engine& engine, int code, const std::string& command) {
    call(engine, plugin::core_utils::kBroadcastCommand, {activity(engine), code, command});
}

void VXCoreUtils::ExecApplicationQuit(eng::Engine& engine) { call(engine, plugin::core_utils::kExecApplicationQuit, {}); }

bool VXCoreUtils::IsAppOnDevice(eng::Engine& engine, const std::string& packageName) {
    return eng::plugin_bool(call(engine, plugin::core_utils::kIsAppOnDevice, {activity(engine), packageName}), false);
}

bool VXCoreUtils::JoinQQGroup(eng::Engine& engine) {
    try {
        // Kept in a local because target points into it. The method is called on the activity
        // object itself, not on JAVA_CLASS.
        const eng::PluginValue current = activity(engine);
        const auto* target = std::get_if<std::shared_ptr<eng::PluginObject>>(&current);
        // The variant may hold another type or a null object pointer; either way there is nothing
        // to call.
        if (!target || !*target) return false;
        return eng::plugin_bool((*target)->call(plugin::player::kJoinQQGroup), false);
    } catch (const std::exception&) {
        return false;
    }
}

VXCoreUtils::GameConf VXCoreUtils::GetGameConf(eng::Engine& engine) {
    GameConf conf;
    try {
        const std::optional<eng::Json> json =
            FrameworkUtils::JsonDeserialize(ReadTextFileFromAssets(engine, "GameConf.json"));
        if (!json || !json->is_object()) return conf;
        // Pairs each key with the address of its field, so values land in conf as the loop goes.
        // With ShowYarrikAd false and ShowContact "no", the second is refused and a fresh GameConf
        // is returned, so ShowYarrikAd is true again.
        for (auto [key, out] : {std::pair{"ShowYarrikAd", &conf.ShowYarrikAd},
                                std::pair{"ShowExternalLinks", &conf.ShowExternalLinks},
                                std::pair{"ShowContact", &conf.ShowContact}, std::pair{"ShowFcm", &conf.ShowFcm}}) {
            // A switch that is there but no boolean makes the file as broken as a syntax error.
            if (json->contains(key) && !eng::json_get(*json, key, *out)) return GameConf{};
        }
        return conf;
    } catch (const JsonReadError&) {
        return GameConf{};
    }
}

std::string VXCoreUtils::GetMD5Hash(std::string_view msg) { return eng::md5_hex(msg); }

bool VXCoreUtils::isChineseUser(eng::Engine& engine) {
    return engine.device().language() == eng::SystemLanguage::ChineseSimplified;
}

void VXCoreUtils::Encrypter::Encode(std::vector<std::uint8_t>& src, const std::vector<std::uint8_t>& key) {
    // An empty key leaves src unchanged; without this return, i % 0 would be undefined.
    if (key.empty()) return;
    // In hex, the bytes 01 02 03 under the key FF 0F become FE 0D FC, and a second pass restores
    // them.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] ^= key[i % key.size()];
}

std::string VXCoreUtils::Encrypter::Base64Encode(std::string_view source) { return eng::base64_encode(source); }

std::string VXCoreUtils::Encrypter::Base64Decode(std::string_view result) {
    const std::optional<eng::Bytes> bytes = eng::base64_decode(result);
    // Unlike DecodeBase64, which asks the plugin and gives "" when that call throws, this decodes
    // locally and reports bad input by exception.
    if (!bytes) throw std::invalid_argument("not a Base64 text");
    return eng::to_string(*bytes);
}

}  // namespace veltrix
