/*
 * Fans each report out through Each, which calls the same method on the adapters one after another
 * and skips null entries. No report is stored or queued, so an adapter sees only what is sent
 * after its registration. GetChannelID is the exception: it needs a single answer and asks only
 * the first adapter.
 */
#include "publisher/addon_broadcast.hpp"

namespace veltrix {

// RegisterAddon only constructs an adapter, so one registered after this call gets no Init from
// here.
void AddonBroadcast::Init() {
    Each([](VeltrixTrackerTemplate& a) { a.Init(); });
}

std::string AddonBroadcast::GetChannelID() {
    // A null first entry also gives the default, even when a second adapter exists.
    return addons.empty() || !addons.front() ? kDefaultChannel : addons.front()->GetChannelID();
}

void AddonBroadcast::SetChargeRecordEnabled(bool value) {
    // Capturing by reference is fine here and below, because Each runs the lambda before it
    // returns.
    Each([&](VeltrixTrackerTemplate& a) { a.SetChargeRecordEnabled(value); });
}

void AddonBroadcast::RecordUser() {
    Each([](VeltrixTrackerTemplate& a) { a.RecordUser(); });
}

void AddonBroadcast::RecordServer(const std::string& serverName) {
    Each([&](VeltrixTrackerTemplate& a) { a.RecordServer(serverName); });
}

// Values pass through unchanged; price is neither checked nor converted.
void AddonBroadcast::OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                             const std::string& currencyType, const std::string& paymentMethod) {
    Each([&](VeltrixTrackerTemplate& a) {
        a.OnRecordPurchaseRequest(orderId, productId, price, currencyType, paymentMethod);
    });
}

void AddonBroadcast::OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                             const std::string& currencyType, const std::string& paymentMethod) {
    Each([&](VeltrixTrackerTemplate& a) {
        a.OnRecordPurchaseSuccess(orderId, productId, price, currencyType, paymentMethod);
    });
}

void AddonBroadcast::OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) {
    Each([&](VeltrixTrackerTemplate& a) { a.OnRecordPurchaseFail(orderId, productId); });
}

void AddonBroadcast::OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId,
                                                 float price, const std::string& currencyType,
                                                 const std::string& paymentMethod) {
    // Reaches only the adapters' own SuccessOnly method; OnRecordPurchaseSuccess is not called
    // from here.
    Each([&](VeltrixTrackerTemplate& a) {
        a.OnRecordPurchaseSuccessOnly(orderId, productId, price, currencyType, paymentMethod);
    });
}

void AddonBroadcast::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    // Failed ads are forwarded too, with isSuccess false.
    Each([&](VeltrixTrackerTemplate& a) { a.OnRecordAdEvent(adType, isSuccess); });
}

void AddonBroadcast::OnRecordEvent(const std::string& EventName) {
    Each([&](VeltrixTrackerTemplate& a) { a.OnRecordEvent(EventName); });
}

}  // namespace veltrix
