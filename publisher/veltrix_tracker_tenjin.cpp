/*
 * Loads an API key from a packed text, hands it to the vendor's SDK class over the plugin bridge
 * and sends named events there. Init fetches the key before it connects, because each connect
 * passes api_key as it stands.
 */
#include "publisher/veltrix_tracker_tenjin.hpp"

#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"
#include "publisher/persistent_singleton.hpp"
#include "publisher/veltrix_tracker_td.hpp"
#include "publisher/vx_app_state.hpp"

namespace veltrix {

QTenjinConfig::QConfigFile QTenjinConfig::Load(const std::string& json) {
    QConfigFile file;
    if (const std::optional<eng::Json> parsed = load_config_json(json))
        eng::json_get(*parsed, "AnalyticsApiKey", file.AnalyticsApiKey);
    return file;
}

void VeltrixTrackerTenjin::Init() {
    try {
        // If Load throws, the assignment never happens and api_key keeps its earlier value.
        api_key = QTenjinConfig::Load(m_engine.resources().text("iOSConfig/TenjinConf").value_or("")).AnalyticsApiKey;
    } catch (const JsonReadError& e) {
        eng::log_error(std::string("iOSConfig/TenjinConf is broken: ") + e.what());
    }
    PersistentSingleton<VXAppState>::Instance(m_engine).BindEvent_OnGameIsFocused([] {}, "Tenjin->OnGameRefocused");
    ConnectTenjinAPI();
}

void VeltrixTrackerTenjin::ConnectTenjinAPI() { m_engine.bridge().call_static(kSdkClass, "connect", {api_key}); }

void VeltrixTrackerTenjin::OnRecordEvent(const std::string& EventName) {
    // Connects before each event, so sending does not depend on Init having connected.
    ConnectTenjinAPI();
    m_engine.bridge().call_static(kSdkClass, "sendEvent", {EventName});
}

}  // namespace veltrix
