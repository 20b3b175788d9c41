#pragma once
// The attribution adapter. Not registered in this edition: it stays ready
// for a build that reports installs to the attribution vendor's SDK.
#include <string>

#include "engine/core/engine.hpp"
#include "publisher/veltrix_tracker_template.hpp"

namespace veltrix {

struct QTenjinConfig {
    struct QConfigFile {
        std::string AnalyticsApiKey;
    };
    static QConfigFile Load(const std::string& json);
};

class VeltrixTrackerTenjin : public VeltrixTrackerTemplate {
public:
    static constexpr const char* kSdkClass = "com.attribution.vendor.AttributionSDK";

    explicit VeltrixTrackerTenjin(eng::Engine& engine) : m_engine(engine) {}

    void Init() override;
    std::string GetChannelID() override { return "googleplay"; }
    void OnRecordEvent(const std::string& EventName) override;
    // Reports the store's own record of the order (the payment facade's raw
    // purchase detail) as a transaction, when it is of that product and from
    // a store the attribution vendor knows.
    void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;

    std::string api_key = "<attribution api key>";

private:
    void ConnectTenjinAPI();
    eng::Engine& m_engine;
};

}  // namespace veltrix
