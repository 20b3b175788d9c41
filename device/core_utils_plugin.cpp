/*
 * Gives each utility method a handler that answers before the call returns, from the settings, the
 * packed resources or the engine. Alerts, shares and broadcasts are first appended to a list and
 * then logged from its last entry; alerts and shares go on to the screen after that. The lists
 * therefore show what was asked even when no box or sheet opens.
 */
#include "device/core_utils_plugin.hpp"

#include "device/alert_box.hpp"
#include "device/share_sheet.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

namespace device {

// The bounds check lets the handlers below name an index without testing the count: a short call
// reads as empty texts.
std::string arg_text(const eng::PluginArgs& args, std::size_t i) {
    return i < args.size() ? eng::plugin_string(args[i]) : std::string();
}

CoreUtilsPlugin::CoreUtilsPlugin(eng::Engine& engine) : eng::PluginClass(kClassName), m_engine(engine) {
    // Methods that take the activity have it as argument 0.
    static_method(plugin::core_utils::kShowAlertDialog, [this](const eng::PluginArgs& a) {
        m_alerts.push_back({arg_text(a, 1), arg_text(a, 2)});
        eng::log_info("[Device] alert: " + m_alerts.back().title + " / " + m_alerts.back().desc);
        if (m_engine.config().get_bool("device.alert_box", !m_engine.headless()))
            AlertBox::open(m_engine, m_alerts.back().title, m_alerts.back().desc);
        return eng::PluginValue{};
    });
    static_method(plugin::core_utils::kOpenShareDialog, [this](const eng::PluginArgs& a) {
        // When no share sheet is found the share still counts as made: it stays in m_shares and
        // the caller gets the same empty answer.
        m_shares.push_back({arg_text(a, 1), arg_text(a, 2)});
        eng::log_info("[Device] share: " + m_shares.back().text);
        // The desktop's share sheet is the same for every share.
        if (ShareSheet* sheet = ShareSheet::of(m_engine)) sheet->share(m_shares.back().text, m_shares.back().image_path);
        return eng::PluginValue{};
    });
    static_method(plugin::core_utils::kReadTextFileFromAssets, [this](const eng::PluginArgs& a) {
        // A file that isn't found answers "", which the caller can't tell from an empty file.
        return eng::PluginValue{m_engine.resources().text(arg_text(a, 1)).value_or("")};
    });
    static_method(plugin::core_utils::kEncodeBase64,
                  [](const eng::PluginArgs& a) { return eng::PluginValue{eng::base64_encode(arg_text(a, 0))}; });
    static_method(plugin::core_utils::kDecodeBase64, [](const eng::PluginArgs& a) {
        // Text that can't be decoded answers "" rather than null.
        const auto bytes = eng::base64_decode(arg_text(a, 0));
        return eng::PluginValue{bytes ? eng::to_string(*bytes) : std::string()};
    });
    static_method(plugin::core_utils::kGetDeviceCRC, [this](const eng::PluginArgs&) {
        return eng::PluginValue{m_engine.config().get("device.crc", "desktop")};
    });
    static_method(plugin::core_utils::kGetAppName, [this](const eng::PluginArgs&) {
        return eng::PluginValue{m_engine.config().get("device.app_name", "Museum")};
    });
    static_method(plugin::core_utils::kGetAppVersion,
                  [this](const eng::PluginArgs&) { return eng::PluginValue{m_engine.device().app_version()}; });
    static_method(plugin::core_utils::kIsDebugVersion, [this](const eng::PluginArgs&) {
        return eng::PluginValue{m_engine.config().get_bool("device.debug_version", false)};
    });
    static_method(plugin::core_utils::kBroadcastCommand, [this](const eng::PluginArgs& a) {
        m_broadcasts.push_back({a.size() > 1 ? eng::plugin_int(a[1]) : 0, arg_text(a, 2)});
        eng::log_info("[Device] broadcast " + std::to_string(m_broadcasts.back().code) + " " +
                      m_broadcasts.back().command);
        return eng::PluginValue{};
    });
    static_method(plugin::core_utils::kExecApplicationQuit, [this](const eng::PluginArgs&) {
        ++m_quits;
        m_engine.request_quit();
        return eng::PluginValue{};
    });
    static_method(plugin::core_utils::kIsAppOnDevice, [this](const eng::PluginArgs& a) {
        const std::string wanted = arg_text(a, 1);
        // Entries are trimmed and compared whole: with "com.a, com.b" the name com.b is found and
        // com is not. An empty name never matches, not even an empty entry between two commas.
        for (const std::string& app : eng::split(m_engine.config().get("device.installed_apps", ""), ','))
            if (!wanted.empty() && eng::trim(app) == wanted) return eng::PluginValue{true};
        return eng::PluginValue{false};
    });
}

}  // namespace device
