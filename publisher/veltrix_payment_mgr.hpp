#pragma once
// The payment facade: registers the game's products, opens purchasing
// (SetEnvironment), buys through the platform manager (the Android store
// bridge on every platform), restores, and keeps the store's prices. A
// purchase shows the waiting overlay "UI/_Veltrix_ModelWait" from its start
// until one of its callbacks runs. Nothing in this game's screens buys; the
// layer stands complete for a game that does. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.hpp"
#include "publisher/persistent_singleton.hpp"
#include "publisher/veltrix_payment_types.hpp"

namespace veltrix {

inline constexpr const char* kModelWaitTemplate = "UI/_Veltrix_ModelWait";
inline constexpr float kPurchaseDelaySeconds = 0.2f;
inline constexpr float kRestoreDelaySeconds = 0.5f;

class VeltrixPaymentMgr : public PersistentSingleton<VeltrixPaymentMgr>, public IPaymentMgr {
public:
    // Once per process: the overlay, then the Android store bridge's Init.
    void Init(std::function<void()> onInitAction) override;
    void Login(std::shared_ptr<ILoginCallback> callback) override;
    void AddProducts(const GameStoreProduct& product) override;
    void SetEnvironment() override;
    void BuyConsumable(const GameStorePurchaserOptions& options) override;
    void RefreshRecipt() override;
    // The ids of restored non-consumables, after the receipt refresh and 0.5 s.
    void RestorePurchases(RestoreCallback callback) override;
    void EnablePaymentSandbox(bool on) override;
    void GetPriceTable(PriceTableCallback callback) override;
    void GetSubscriptionDetails(SubscriptionCallback callback) override;
    std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string& no) override;
    std::map<std::string, GameStoreProduct>& GetProductDictionary() override;

    void BuyProduct(GameStorePurchaserOptions opt);
    void BuyProduct(const std::string& productID, PaymentCallback successCallback, PaymentCallback failCallback);

    GProductPrice GetLocalPrice(const std::string& productId) const;
    // "CNY", "JPY" → "￥"; "KOR", "KRW" → "₩"; "EUR" → "€"; else "$" (any case).
    static std::string GetCurrencyTag(std::string_view currencyType);
    void Wait(bool show);
    bool waiting() const;

    // The store's prices, for the whole run.
    static std::map<std::string, GProductPrice>& PriceDict();

    // The platform manager, while its component lives; none before Init.
    IPaymentMgr* platform() const;

    IPaymentMgr* platformPayMgr = nullptr;
    bool isInit = false;
    bool bIsEnvSet = false;
    std::map<std::string, GameStoreProduct> ProductDictionary;

private:
    eng::Routine purchase(GameStorePurchaserOptions opt, float delay);
    eng::Routine restore(RestoreCallback callback);

    eng::Ref<eng::Component> m_platform_component;  // platformPayMgr's object, to see it go
    eng::Ref<eng::Object> m_modelWait;
    int m_waitHolds = 0;  // purchases that keep the overlay up
    std::map<std::string, GameStoreProduct> m_no_products;
};

// A second entry to the facade (nothing in this game calls it).
class GameChannelFacade {
public:
    class LoginCallback : public ILoginCallback {
    public:
        LoginCallback(std::function<void(const std::string&)> ok, std::function<void(const std::string&)> fail)
            : m_ok(std::move(ok)), m_fail(std::move(fail)) {}
        void OnLoginComplete(const std::string& msg) override {
            if (m_ok) m_ok(msg);
        }
        void OnLoginFailed(const std::string& error) override {
            if (m_fail) m_fail(error);
        }

    private:
        std::function<void(const std::string&)> m_ok, m_fail;
    };

    static void Init(eng::Engine& engine, std::function<void()> onComplete);
    static void SetAllProductsInfo(eng::Engine& engine, const std::vector<GameStoreProduct>& products);
    static void Login(eng::Engine& engine, std::function<void(const std::string&)> onSuccess,
                      std::function<void(const std::string&)> onFail);
    static void Login(eng::Engine& engine, std::shared_ptr<ILoginCallback> callback);
    static void RequestNetworkPrice(eng::Engine& engine, PriceTableCallback onDone);
    static void BuyItem(eng::Engine& engine, const std::string& productId, bool isConsumable, PaymentCallback success,
                        PaymentCallback fail);
    static void RestorePurchase(eng::Engine& engine, RestoreCallback onDone);
    static std::string GetCurrencyTag(std::string_view tag) { return VeltrixPaymentMgr::GetCurrencyTag(tag); }
};

// The waiting overlay and the fake store dialog templates.
void register_payment_templates(eng::Engine& engine);

}  // namespace veltrix
