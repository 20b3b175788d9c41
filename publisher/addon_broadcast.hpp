#pragma once
// Forwards every report to each registered adapter, in the order they were
// registered. Adapters are made from the engine they report through.
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/engine.hpp"
#include "publisher/veltrix_tracker_template.hpp"

namespace veltrix {

class AddonBroadcast : public VeltrixTrackerTemplate {
public:
    explicit AddonBroadcast(eng::Engine& engine) : m_engine(engine) {}

    // One adapter per class: a second registration of the same class does nothing.
    template <class T>
    T& RegisterAddon() {
        for (auto& a : addons)
            if (a && typeid(*a) == typeid(T)) return static_cast<T&>(*a);
        addons.push_back(std::make_unique<T>(m_engine));
        return static_cast<T&>(*addons.back());
    }
    const std::vector<std::unique_ptr<VeltrixTrackerTemplate>>& Addons() const { return addons; }

    void Init() override;
    // The first adapter's, or "yarrik8" with none.
    std::string GetChannelID() override;
    void SetChargeRecordEnabled(bool value) override;
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override;
    void OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) override;
    void OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId, float price,
                                     const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;
    void OnRecordEvent(const std::string& EventName) override;

private:
    template <class F>
    void Each(F f) {
        for (auto& a : addons)
            if (a) f(*a);
    }
    eng::Engine& m_engine;
    std::vector<std::unique_ptr<VeltrixTrackerTemplate>> addons;
};

}  // namespace veltrix
