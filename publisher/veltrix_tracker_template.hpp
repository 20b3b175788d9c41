/*
 * Gives the analytics adapters a shared base whose virtual hooks have empty or default bodies. An
 * adapter overrides just the hooks it handles and the other calls fall through silently: the
 * Tenjin adapter takes Init, GetChannelID and OnRecordEvent, so purchases and ad shows reported to
 * it go nowhere.
 */
#pragma once
// The one interface of the analytics adapters. Every operation does nothing
// unless an adapter says otherwise; the channel id defaults to "yarrik8".
#include <string>

namespace veltrix {

enum class ADAnalyticsType { BANNER = 0, INST = 1, VIDEO = 2 };

class VeltrixTrackerTemplate {
public:
    static constexpr const char* kDefaultChannel = "yarrik8";

    // Virtual so that an adapter can be deleted through a pointer to this base.
    virtual ~VeltrixTrackerTemplate() = default;
    virtual void Init() {}
    virtual std::string GetChannelID() { return kDefaultChannel; }
    virtual void SetChargeRecordEnabled(bool value) {}
    virtual void RecordUser() {}
    virtual void RecordServer(const std::string& serverName) {}
    // The price is in currency units, not cents; the TD adapter's PriceCents turns 0.125 into 12.
    virtual void OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                         const std::string& currencyType, const std::string& paymentMethod) {}
    virtual void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                         const std::string& currencyType, const std::string& paymentMethod) {}
    virtual void OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) {}
    virtual void OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId, float price,
                                             const std::string& currencyType, const std::string& paymentMethod) {}
    virtual void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {}
    virtual void OnRecordEvent(const std::string& EventName) {}
};

}  // namespace veltrix
