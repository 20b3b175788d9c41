/*
 * Logs the first argument of a link call and forwards it to the device's opener; a call with no
 * argument passes on an empty address.
 */
#include "device/link_opener.hpp"

#include "device/core_utils_plugin.hpp"
#include "engine/util/log.hpp"

namespace device {

LinkOpener::LinkOpener(eng::Engine& engine) : eng::PluginClass(kClassName) {
    static_method(plugin::link_opener::kOpenHpLink, [&engine](const eng::PluginArgs& a) {
        const std::string url = arg_text(a, 0);
        eng::log_info("[Device] open link: " + url);
        engine.device().open_url(url);
        return eng::PluginValue{};
    });
}

}  // namespace device
