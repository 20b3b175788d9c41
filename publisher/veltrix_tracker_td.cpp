/*
 * Forwards accounts, ads, custom events and purchases to an analytics SDK through static calls on
 * the engine's plugin bridge. Init reads the ids from TDConf.json, starts the session and then
 * registers the user, whose id later goes out with each order. A purchase request creates an order
 * object and caches it by order id; the success report looks it up there and uses it up. The
 * purchase methods do nothing unless charge recording is on and the platform is Android or iPhone.
 */
#include "publisher/veltrix_tracker_td.hpp"

#include <cmath>
#include <limits>

#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"
#include "publisher/vx_core_utils.hpp"

namespace veltrix {

// Two kinds of bad input differ here: text lacking either brace gives no value and a log line,
// while text with both braces that is not a JSON object throws JsonReadError.
std::optional<eng::Json> load_config_json(const std::string& json) {
    if (json.find('{') == std::string::npos || json.find('}') == std::string::npos) {
        eng::log_info("Load QConfigFile... failed");
        return std::nullopt;
    }
    eng::log_info("Load QConfigFile... ok");
    std::optional<eng::Json> parsed = FrameworkUtils::JsonDeserialize(json);
    if (!parsed || !parsed->is_object()) throw JsonReadError("not a JSON object");
    return parsed;
}

QTDConfig::QConfigFile QTDConfig::Load(const std::string& json) {
    QConfigFile file;
    if (const std::optional<eng::Json> parsed = load_config_json(json)) {
        eng::json_get(*parsed, "AnalyticsAppID", file.AnalyticsAppID);
        eng::json_get(*parsed, "AnalyticsChannelID", file.AnalyticsChannelID);
    }
    return file;
}

void VeltrixTrackerTD::Sdk(std::string_view method, const eng::PluginArgs& args) {
    m_engine.bridge().call_static(kSdkClass, method, args);
}

void VeltrixTrackerTD::Init() {
    // Off Android this returns before the flag is set, so no session starts and mConfig stays
    // unset.
    if (m_bInitialized || !m_engine.device().is_android()) return;
    m_bInitialized = true;
    QTDConfig config;
    // A broken file must not stop analytics: config keeps its default ids and the session still
    // starts.
    try {
        config.Config = QTDConfig::Load(VXCoreUtils::ReadTextFileFromAssets(m_engine, "TDConf.json"));
    } catch (const JsonReadError& e) {
        eng::log_error(std::string("TDConf.json is broken, analytics start without its ids: ") + e.what());
    }
    mConfig = config;
    Sdk("setExceptionReportEnabled", {true});
    Sdk("startSession", {config.Config.AnalyticsAppID, config.Config.AnalyticsChannelID});
    RecordUser();
    RecordServer(config.Config.AnalyticsChannelID);
}

std::string VeltrixTrackerTD::GetChannelID() {
    // Before Init has stored a configuration the default channel is returned; afterwards the
    // file's value is, even if it is empty.
    return mConfig ? mConfig->Config.AnalyticsChannelID : std::string(kDefaultChannel);
}

void VeltrixTrackerTD::RecordUser() {
    // Kept in a member because the order calls send the same id again.
    userId = "android" + VXCoreUtils::GetDeviceCRC(m_engine);
    Sdk("registerAccount", {userId, std::string("anonymous"), std::string("anonymous")});
}

void VeltrixTrackerTD::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    const char* label = nullptr;
    eng::Json params = eng::Json::object();
    switch (adType) {
        case ADAnalyticsType::VIDEO:
            label = "video";
            // Video reports success and failure under two different keys, each with 1. The other
            // two types use a single key whose value is 1 or 0.
            params[isSuccess ? "ad_video_show_success" : "ad_video_show_fail"] = 1;
            break;
        case ADAnalyticsType::INST:
            label = "inst";
            params["ad_inst_show_success"] = isSuccess ? 1 : 0;
            break;
        case ADAnalyticsType::BANNER:
            label = "banner";
            params["ad_banner_show_success"] = isSuccess ? 1 : 0;
            break;
    }
    // A type outside the three cases leaves the label null, and no event is sent.
    if (!label) return;
    Sdk("onEvent", {std::string("adevent"), std::string(label), eng::dump_json(params)});
}

void VeltrixTrackerTD::OnRecordEvent(const std::string& EventName) { Sdk("onEventName", {EventName}); }

int VeltrixTrackerTD::PriceCents(float price) {
    // nearbyint rounds half to even in the default rounding mode.
    const double cents = std::nearbyint(static_cast<double>(price * 100.0f));
    // A price from outside that no int holds must not overflow the conversion.
    if (std::isnan(cents)) return 0;
    // The limits are compared as doubles before the cast, because converting an out-of-range
    // double to int is undefined. A price of 1e9 gives 1e11 cents and is capped at the largest
    // int; infinity is capped too.
    if (cents >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (cents <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(cents);
}

const char* VeltrixTrackerTD::PriceBand(int cents) {
    struct Band {
        int below;
        const char* name;
    };
    static constexpr Band kBands[] = {{1000, "0~10"},      {3000, "10~30"},     {5000, "30~50"},
                                      {10000, "50~100"},   {30000, "100~300"},  {50000, "300~500"},
                                      {100000, "500~1000"}};
    // The bands must stay in ascending order since the first match wins, and each upper bound is
    // exclusive: 999 cents is "0~10", 1000 is "10~30". Negative amounts also fall in the first
    // band, and 100000 or more passes them all.
    for (const Band& b : kBands)
        if (cents < b.below) return b.name;
    return "1000以上";
}

bool VeltrixTrackerTD::CanRecordCharge() const {
    const eng::Platform p = m_engine.device().platform();
    return enableChargeRecord && (p == eng::Platform::Android || p == eng::Platform::IPhone);
}

void VeltrixTrackerTD::OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                               const std::string& currencyType, const std::string& paymentMethod) {
    if (!CanRecordCharge()) return;
    const int cents = PriceCents(price);
    std::shared_ptr<eng::PluginObject> order = m_engine.bridge().create(kOrderClass, {orderId, cents, currencyType});
    // The item carries the same cents as the order, with a quantity of 1; the product id serves as
    // both its id and its name.
    if (order) order->call("addItem", {productId, std::string("iap"), productId, cents, 1});
    // The entry is stored even if creation gave null; the success report then finds it but sends
    // nothing.
    orderCache[orderId] = order;
    Sdk("onPlaceOrder", {order, userId});
    eng::log_warning("TD::OnRecordPurchaseRequest()");
}

void VeltrixTrackerTD::OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                               const std::string& currencyType, const std::string& paymentMethod) {
    if (!CanRecordCharge()) return;
    const auto it = orderCache.find(orderId);
    // Only an order requested earlier through this object is reported; an unknown id just reaches
    // the log line.
    if (it != orderCache.end()) {
        if (it->second) {
            RecordCustomPrices(productId, price, currencyType, paymentMethod);
            Sdk("onOrderPaySucc", {it->second, userId, paymentMethod});
        }
        // Dropping the object while keeping the key means a second success for the same order is
        // not reported again.
        it->second = nullptr;
    }
    eng::log_warning("TD::OnRecordPurchaseSuccsee()");
}

// Only logs. The cached order is left in place, so a later success for it is still reported.
void VeltrixTrackerTD::OnRecordPurchaseFail(const std::string&, const std::string&) {
    if (!CanRecordCharge()) return;
    eng::log_warning("TD::OnRecordPurchaseFail()");
}

void VeltrixTrackerTD::OnRecordPurchaseSuccessOnly(const std::string&, const std::string&, float, const std::string&,
                                                   const std::string&) {
    if (!CanRecordCharge()) return;
    eng::log_warning("TD::OnRecordPurchaseSuccessOnly()");
}

void VeltrixTrackerTD::RecordCustomPrices(const std::string& productId, float price, const std::string& currencyType,
                                          const std::string& paymentMethod) {
    eng::Json params = eng::Json::object();
    // The event carries a price band instead of the exact amount: a price of 30 becomes 3000
    // cents, which is not below 3000, and so is sent as "30~50".
    params["价格(元)"] = PriceBand(PriceCents(price));
    params["货币单位"] = currencyType;
    params["支付方式"] = paymentMethod;
    Sdk("onEvent", {std::string("iapevent"), productId, eng::dump_json(params)});
}

}  // namespace veltrix
