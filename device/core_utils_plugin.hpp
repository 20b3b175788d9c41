#pragma once
// Stand-in of the publisher's utility plugin (static methods, synchronous
// answers). It serves the packed files of assets/, answers the device
// questions from the settings file, records alerts, shares and broadcasts,
// and turns "execApplicationQuit" into the engine's quit. Shares go on to
// the desktop's share sheet (device.ShareSheet). Alerts also show
// as a box on screen while "device.alert_box" is on (in the window; off
// headless).
//
// Settings: "device.crc" (device identifier, "desktop"), "device.app_name"
// ("Museum"), "app.version", "device.debug_version" (false),
// "device.installed_apps" (package names, comma-separated).
#include <string>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/engine.hpp"

namespace device {

class CoreUtilsPlugin : public eng::PluginClass {
public:
    static constexpr const char* kClassName = plugin::core_utils::kClass;

    struct Alert {
        std::string title, desc;
    };
    struct Share {
        std::string text, image_path;
    };
    struct Broadcast {
        int code = 0;
        std::string command;
    };

    explicit CoreUtilsPlugin(eng::Engine& engine);

    const std::vector<Alert>& alerts() const { return m_alerts; }
    const std::vector<Share>& shares() const { return m_shares; }
    const std::vector<Broadcast>& broadcasts() const { return m_broadcasts; }
    int quits() const { return m_quits; }

private:
    eng::Engine& m_engine;
    std::vector<Alert> m_alerts;
    std::vector<Share> m_shares;
    std::vector<Broadcast> m_broadcasts;
    int m_quits = 0;
};

// The i-th argument as text ("" when absent or not a text).
std::string arg_text(const eng::PluginArgs& args, std::size_t i);

}  // namespace device
