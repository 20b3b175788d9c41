#pragma once
// VeltrixPaymentAndroidMgr: the store bridge behind the payment facade. It
// sends the facade's requests to the publisher's payment plugin (an instance
// handed out by the bridge class's static GetInstance()) and turns the
// plugin's answers, string messages to its object "VeltrixPaymentAndroidMgr",
// into the buyer's callbacks, the facade's price table and the trackers'
// purchase records.
//
// One purchase at a time, and every charge kept:
// - a purchase asked for while another is out gets "purchase in progress" on
//   its own fail callback; the pending one is left alone;
// - each purchase sent to the plugin is an open order holding its callbacks,
//   known by its order id once OnRequestPurchaseCallback names it; a purchase
//   answer goes to the order of its order id, else to the oldest open order
//   of its product whose id is not known yet, and a failure answer else to
//   the purchase now out (OnPurchaseFailedCallback, which carries no id, too);
//   an order is answered once and then closed;
// - a purchase the plugin has not answered after "payment.purchase_timeout_s"
//   (120 s) of real time stops blocking new purchases, but reports nothing:
//   its order stays open and is answered if and when the store answers;
// - a success ("9000") matching no open order is logged and kept as an order
//   record (its first three fields) in "payment_orders.txt" (mode 0600), with
//   no grant.
// Logs of store answers carry their first three fields only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "publisher/veltrix_payment_types.hpp"

namespace veltrix {

inline constexpr const char* kPaymentObjectName = "VeltrixPaymentAndroidMgr";
inline constexpr const char* kPurchaseTimeoutKey = "payment.purchase_timeout_s";
inline constexpr double kPurchaseTimeoutDefault = 120;
inline constexpr const char* kPurchaseInProgress = "purchase in progress";
inline constexpr const char* kPurchaseTimedOut = "purchase timed out";

class VeltrixPaymentAndroidMgr : public eng::Component, public IStoreCallback, public IPaymentMgr {
public:
    struct AndroidConfig {
        static constexpr const char* MGR_CLASS_NAME = plugin::payment::kClass;
        struct QAndroidConfigFile {
            std::string WXPAY_APP_ID, ALIPAY_APP_ID, SUB_CHANNEL_ID, PRUCHASE_BASE_UR;
            bool ACTIVE_ALIPAY = true, ACTIVE_WXPAY = true, USE_DEBUG_MODE = false;
        };
        // U+FEFF stripped; a text without braces keeps the defaults.
        static QAndroidConfigFile ReadConfig(std::string_view json);
        // The loaded configuration (nothing reads it in this game).
        static QAndroidConfigFile Config;
    };

    // The live bridge, or a new one on a persistent object of its name.
    static VeltrixPaymentAndroidMgr& Instance(eng::Engine& engine);

    // IStoreCallback
    void OnProcessPurchaseCallback(const std::string& text) override;
    void OnPurchaseFailedCallback(const std::string& text) override;
    void OnRestoreCallback(const std::string& text) override;
    void OnRequestPurchaseCallback(const std::string& text) override;
    void OnPriceGetCallback(const std::string& text) override;
    void OnLoginComplete(const std::string& text);
    void OnLoginFailed(const std::string& text);
    void OnSubscriptionDetailResponse(const std::string& json);

    // IPaymentMgr
    void Init(std::function<void()> onInitCallback) override;
    void Login(std::shared_ptr<ILoginCallback> callback) override;
    void AddProducts(const GameStoreProduct& product) override;
    void SetEnvironment() override;
    void BuyConsumable(const GameStorePurchaserOptions& options) override;
    void RefreshRecipt() override {}
    void RestorePurchases(RestoreCallback callback) override;
    void EnablePaymentSandbox(bool on) override;
    void GetPriceTable(PriceTableCallback callback) override;
    void GetSubscriptionDetails(SubscriptionCallback callback) override;
    std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string& no) override;
    std::map<std::string, GameStoreProduct>& GetProductDictionary() override;

    void BuyProduct(const std::string& curProductID);
    void SavePaymentState();
    void ShowSystemAlert(const std::string& title, const std::string& desc);
    std::string Internal_ReadFromAssets(const std::string& name);

    void OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId,
                                 const std::string& price_yuan, const std::string& currencyType,
                                 const std::string& paymentMethod);
    void OnRecordPurchaseSuccsee(const std::string& orderId, const std::string& productId,
                                 const std::string& price_yuan, const std::string& currencyType,
                                 const std::string& paymentMethod);
    void OnRecordPurchaseSuccessOnly(const std::string& tradeNo, const std::string& productId,
                                     const std::string& price_yuan, const std::string& currencyType,
                                     const std::string& tradeType);
    void OnRecordPurchaseFail(const std::string&, const std::string&) {}

    // The order text "id,name,description,true," (or "false,"); none when a
    // field holds a comma, which would shift the fields.
    static std::optional<std::string> order_text(const GameStoreProduct& product);
    // A price text as a number; 0 for anything that is not a plain finite number.
    static float parse_price(const std::string& text);

    bool Initialized() const { return m_bInitialized; }
    bool purchasing() const { return isPurchasing; }
    // Successes that matched no open order, as "product,code,order id"
    // (with the earlier runs' records once one is kept in this run).
    const std::vector<std::string>& unmatched_orders() const { return m_unmatched; }
    static constexpr const char* kOrdersFile = "payment_orders.txt";

protected:
    void on_create() override;
    void on_enable() override;
    void on_destroy() override;

private:
    std::shared_ptr<eng::PluginObject> bridge_object(bool reuse);
    eng::PluginValue send(const char* method, const eng::PluginArgs& args = {}, bool reuse = false);
    struct Order {
        std::uint64_t serial = 0;
        std::string product;
        std::string orderId;  // "" until the store names it
        PaymentCallback consumable, nonconsumable, fail;
        bool timedOut = false;
    };
    void clear_purchase();
    eng::Routine purchase_timeout(std::uint64_t serial, double seconds);
    // The open order an answer belongs to, or none.
    std::vector<Order>::iterator order_for(const std::string& product, const std::string& orderId, bool success);
    // Takes an order out of the open ones; the purchase now out ends with it.
    Order close_order(std::vector<Order>::iterator it);
    void keep_unmatched(const std::string& text);

    bool m_bInitialized = false;
    bool isPurchasing = false;
    std::function<void()> onInitAction;
    std::shared_ptr<ILoginCallback> _cachedLoginCallback;
    std::string lastPaymentMethod;
    std::vector<PriceTableCallback> onPriceTableGet;
    PaymentCallback consumableDelegate, nonconsumableDelegate, failDelegate;
    RestoreCallback restoreDelegate;
    std::shared_ptr<eng::PluginObject> mBridgeInstance;
    SubscriptionCallback subscriptionDelegate;
    std::uint64_t m_purchaseSerial = 0;
    std::vector<Order> m_orders;  // oldest first
    std::vector<std::string> m_unmatched;
    bool m_unmatchedLoaded = false;
};

}  // namespace veltrix
