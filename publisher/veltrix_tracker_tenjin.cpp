#include "publisher/veltrix_tracker_tenjin.hpp"

#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"
#include "publisher/persistent_singleton.hpp"
#include "publisher/veltrix_payment_mgr.hpp"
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

void VeltrixTrackerTenjin::OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float,
                                                   const std::string&, const std::string&) {
    const std::optional<RawPurchaseDetailInfo> raw =
        PersistentSingleton<VeltrixPaymentMgr>::Instance(m_engine).FindRawPurchaseDetailInfoByCpOrderNo(orderId);
    if (!raw || raw->ProductId != productId) return;
    const double price = eng::parse_double(raw->ChannelRawPrice).value_or(0);
    // Apple's stores identify the purchase by its transaction; Google's by its signature.
    if (raw->ChannelId == "ios" || raw->ChannelId == "appstore")
        m_engine.bridge().call_static(kSdkClass, "transaction",
                                      {raw->ChannelRawSku, raw->ChannelRawCurrency, 1, price,
                                       raw->ChannelRawTransaction, raw->ChannelRawPurchaseData, eng::PluginValue{}});
    else if (raw->ChannelId == "googleplay")
        m_engine.bridge().call_static(kSdkClass, "transaction",
                                      {raw->ChannelRawSku, raw->ChannelRawCurrency, 1, price, eng::PluginValue{},
                                       raw->ChannelRawPurchaseData, raw->ChannelRawSignature});
}

}  // namespace veltrix
