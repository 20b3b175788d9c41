/*
 * Answers a region query from the engine's config first and the environment second, reading both
 * afresh on each call.
 */
#include "device/region_plugin.hpp"

#include <cstdlib>

namespace device {

std::string RegionPlugin::territory_of(const std::string& locale) {
    const auto underscore = locale.find('_');
    if (underscore == std::string::npos) return {};
    const auto end = locale.find_first_of(".@", underscore);
    // In "zh_CN.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters are
    // kept.
    return locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

RegionPlugin::RegionPlugin(eng::Engine& engine) : eng::PluginClass(kClassName) {
    static_method(plugin::region::kAAKDeviceCurrentLocale, [this, &engine](const eng::PluginArgs&) {
        ++m_calls;
        if (engine.config().has("device.region")) return eng::PluginValue{engine.config().get("device.region")};
        for (const char* name : {"LC_ALL", "LANG"})
            if (const char* value = std::getenv(name); value && *value) return eng::PluginValue{territory_of(value)};
        return eng::PluginValue{std::string()};
    });
}

}  // namespace device
