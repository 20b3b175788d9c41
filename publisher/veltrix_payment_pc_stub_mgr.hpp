#pragma once
// VeltrixPaymentPCStubMgr: a platform payment manager for the desktop that
// asks the player with the fake store dialog instead of a store. Nothing
// selects it in this game (the facade always takes the Android bridge); it
// stands for a build that does. Same object name and one-per-engine rule as
// the Android bridge.
#include "engine/core/object.hpp"
#include "publisher/veltrix_payment_types.hpp"

namespace veltrix {

class VeltrixPaymentPCStubMgr : public eng::Component, public IStoreCallback, public IPaymentMgr {
public:
    static VeltrixPaymentPCStubMgr& Instance(eng::Engine& engine);

    // The store never answers the stub: these throw std::logic_error.
    void OnProcessPurchaseCallback(const std::string& text) override;
    void OnPurchaseFailedCallback(const std::string& text) override;
    void OnRestoreCallback(const std::string& text) override;
    void OnRequestPurchaseCallback(const std::string& text) override;
    void OnPriceGetCallback(const std::string& text) override;

    void Init(std::function<void()> onInitCallback) override;
    void Login(std::shared_ptr<ILoginCallback> callback) override;
    void AddProducts(const GameStoreProduct& product) override;
    void SetEnvironment() override {}
    void BuyConsumable(const GameStorePurchaserOptions& options) override;
    void RefreshRecipt() override {}
    void RestorePurchases(RestoreCallback callback) override;
    void EnablePaymentSandbox(bool on) override;
    void GetPriceTable(PriceTableCallback callback) override;
    void GetSubscriptionDetails(SubscriptionCallback callback) override;
    std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string&) override {
        return std::nullopt;
    }
    std::map<std::string, GameStoreProduct>& GetProductDictionary() override;

    void BuyProduct(const std::string& id);
    void ShowSystemAlert(const std::string& title, const std::string& desc);

protected:
    void on_create() override;
    void on_enable() override;
    void on_destroy() override;

private:
    bool m_bInitialized = false;
    std::function<void()> onInitAction;
    PriceTableCallback onPriceTableGet;
    PaymentCallback consumableDelegate, nonconsumableDelegate, failDelegate;
    RestoreCallback restoreDelegate;
};

}  // namespace veltrix
