#pragma once
// The analytics adapter: reports sessions, ad shows, purchases and their
// price bands to the analytics vendor's SDK (a plugin class on the bridge).
// It starts on an Android device only; its ids come from the packed
// "TDConf.json" ({"AnalyticsAppID": ..., "AnalyticsChannelID": ...}).
// A broken file is logged and the adapter goes on without its ids, so the
// rest of the framework's start still runs.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/engine.hpp"
#include "engine/util/json.hpp"
#include "publisher/veltrix_tracker_template.hpp"

namespace veltrix {

// A packed adapter configuration: a text with both braces is parsed (a syntax
// error throws JsonReadError, as does one that is no JSON object); any other
// text is "failed" and gives nothing. Both outcomes are logged.
std::optional<eng::Json> load_config_json(const std::string& json);

struct QTDConfig {
    struct QConfigFile {
        std::string AnalyticsAppID;
        std::string AnalyticsChannelID;
    };
    QConfigFile Config;
    static QConfigFile Load(const std::string& json);
};

class VeltrixTrackerTD : public VeltrixTrackerTemplate {
public:
    static constexpr const char* kSdkClass = plugin::analytics::kClass;
    static constexpr const char* kOrderClass = plugin::analytics::kOrderClass;

    explicit VeltrixTrackerTD(eng::Engine& engine) : m_engine(engine) {}

    void Init() override;
    std::string GetChannelID() override;
    void SetChargeRecordEnabled(bool value) override { enableChargeRecord = value; }
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override {}
    void OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) override;
    void OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId, float price,
                                     const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;
    void OnRecordEvent(const std::string& EventName) override;

    // The price in cents, rounded half to even (0.125 -> 12).
    static int PriceCents(float price);
    // "0~10" below 1000 cents, ... "1000以上" from 100000 on.
    static const char* PriceBand(int cents);

    bool m_bInitialized = false;
    bool enableChargeRecord = true;
    std::optional<QTDConfig> mConfig;
    std::string userId = "0";
    // Order id -> the vendor's order; emptied once its success is reported.
    std::map<std::string, std::shared_ptr<eng::PluginObject>> orderCache;

private:
    bool CanRecordCharge() const;
    void RecordCustomPrices(const std::string& productId, float price, const std::string& currencyType,
                            const std::string& paymentMethod);
    void Sdk(std::string_view method, const eng::PluginArgs& args);
    eng::Engine& m_engine;
};

}  // namespace veltrix
