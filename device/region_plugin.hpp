#pragma once
// Stand-in of the anti-addiction kit's region plugin: a static
// AAKDeviceCurrentLocale(activity) answering the device's region code
// ("CN" for mainland China). The code is the setting "device.region" when
// set, else the territory of the user's locale (LC_ALL, then LANG:
// "zh_CN.UTF-8" gives "CN"); "" when there is none ("C", "POSIX").
#include <string>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/engine.hpp"

namespace device {

class RegionPlugin : public eng::PluginClass {
public:
    static constexpr const char* kClassName = plugin::region::kClass;
    explicit RegionPlugin(eng::Engine& engine);

    // The territory of a locale name ("zh_CN.UTF-8@x" -> "CN"), "" for none.
    static std::string territory_of(const std::string& locale);
    int calls() const { return m_calls; }

private:
    int m_calls = 0;
};

}  // namespace device
