#pragma once
// The payment layer's shared records and interfaces: products, purchase
// options and callbacks, store prices, raw order details, the constants of
// the publisher's payment SDK, subscriptions and App Store receipt records.
// Dates are milliseconds since 1970-01-01 UTC; kMinDate is the smallest date
// (0001-01-01), which also stands for "not set".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix {

using Date = std::int64_t;
inline constexpr Date kMinDate = -62135596800000;

class IPaymentCallbackMsg {
public:
    virtual ~IPaymentCallbackMsg() = default;
    virtual std::string GetMsg() const = 0;
};

class PaymentCallbackMsg : public IPaymentCallbackMsg {
public:
    PaymentCallbackMsg() = default;
    explicit PaymentCallbackMsg(std::string msg) : tMsg(std::move(msg)) {}
    std::string GetMsg() const override { return tMsg; }
    std::string tMsg;
};

using PaymentCallback = std::function<void(const IPaymentCallbackMsg&)>;

class ILoginCallback {
public:
    virtual ~ILoginCallback() = default;
    virtual void OnLoginComplete(const std::string& msg) = 0;
    virtual void OnLoginFailed(const std::string& error) = 0;
};

enum class E_GameStoreConsumable { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct GameStoreProduct {
    GameStoreProduct() = default;
    GameStoreProduct(std::string id, E_GameStoreConsumable kind);
    GameStoreProduct(std::string id, std::string name, std::string desc, E_GameStoreConsumable kind);
    std::string ProductID;
    std::string ProductName;
    std::string ProductDesc;
    bool Consumable = false;
};

struct GameStorePurchaserOptions {
    std::string product;
    PaymentCallback consumableDelegate;
    PaymentCallback nonconsumableDelegate;
    PaymentCallback failDelegate;
};

struct GProductPrice {
    GProductPrice() = default;
    // LocalizedPrice is the price too.
    GProductPrice(std::string id, std::string price, std::string currency);
    std::string ProductID;
    std::string Price;
    std::string LocalizedPrice;
    std::string CurrencyType;

    // {"null", "0", "0", "CNY"}.
    static GProductPrice GetDefaultPrice();
    // A JSON object of id → price record; an empty map (logged) on a parse error.
    // Members of a record that are missing or not texts stay empty.
    static std::map<std::string, GProductPrice> ParseJsonData(std::string_view text);
};

struct RawPurchaseDetailInfo {
    static constexpr const char* KEY_ChannelId = "ChannelId";
    static constexpr const char* KEY_ProductId = "ProductId";
    static constexpr const char* KEY_CpOrderNumber = "CpOrderNumber";
    static constexpr const char* KEY_ChannelRawPrice = "ChannelRawPrice";
    static constexpr const char* KEY_ChannelRawCurrency = "ChannelRawCurrency";
    static constexpr const char* KEY_ChannelRawTransaction = "ChannelRawTransaction";
    static constexpr const char* KEY_ChannelRawSku = "ChannelRawSku";
    static constexpr const char* KEY_ChannelRawPurchaseData = "ChannelRawPurchaseData";
    static constexpr const char* KEY_ChannelRawSignature = "ChannelRawSignature";

    RawPurchaseDetailInfo() = default;
    // Empty text: all fields empty; otherwise the members of those names.
    explicit RawPurchaseDetailInfo(std::string_view json);

    std::string ChannelId, ProductId, CpOrderNumber, ChannelRawPrice, ChannelRawCurrency, ChannelRawTransaction,
        ChannelRawSku, ChannelRawPurchaseData, ChannelRawSignature;
};

namespace GamepayConst {
inline constexpr int REQUEST_TYPE_ALIPAY = 0;
inline constexpr int REQUEST_TYPE_WXPAY = 1;
inline constexpr const char* RESULT_CODE_SUCCESS = "9000";
inline constexpr const char* RESULT_CODE_PAYING = "8000";
inline constexpr const char* RESULT_CODE_FAIL = "4000";
inline constexpr const char* RESULT_CODE_CANCEL = "6001";
inline constexpr const char* RESULT_CODE_NETWORK_ERR = "6002";
inline constexpr const char* RESULT_CODE_UNKNOWN = "6004";
inline constexpr const char* RESULT_CODE_ALLUNKNOWN = "0000";
inline constexpr const char* UNKNOWN = "unknown";
inline constexpr const char* REQUEST_STATE_PURCHASE = "dopurchase";
inline constexpr const char* REQUEST_STATE_RESTORE = "restorepurchase";
inline constexpr const char* REQUEST_PAYMETHOD_ALIPAY = "alipay";
inline constexpr const char* REQUEST_PAYMETHOD_WXPAY = "wxpay";
}  // namespace GamepayConst

namespace SubscriptionStates {
inline constexpr int SUBSCRIPTION_UNAVAILABLE = 0;
inline constexpr int SUBSCRIPTION_PURCHASED = 1;
inline constexpr int SUBSCRIPTION_CANCEL = 2;
inline constexpr int SUBSCRIPTION_IN_GRACE_PERIOD = 3;
inline constexpr int SUBSCRIPTION_EXPIRED = 13;
}  // namespace SubscriptionStates

struct AppleInAppPurchaseReceipt {
    int quantity = 0;
    std::string productID, transactionID, originalTransactionIdentifier;
    Date purchaseDate = kMinDate, originalPurchaseDate = kMinDate, subscriptionExpirationDate = kMinDate,
         cancellationDate = kMinDate;
    int isFreeTrial = 0;
    int productType = 0;
    int isIntroductoryPricePeriod = 0;
};

struct AppleReceipt {
    std::string bundleID, appVersion;
    Date expirationDate = kMinDate;
    std::vector<std::uint8_t> opaque, hash;
    std::string originalApplicationVersion;
    Date receiptCreationDate = kMinDate;
    std::vector<AppleInAppPurchaseReceipt> inAppPurchaseReceipts;
};

class SubscriptionDetail {
public:
    SubscriptionDetail() = default;
    explicit SubscriptionDetail(std::string product_id);
    // `now`: the current UTC time.
    SubscriptionDetail(std::string product_id, const AppleInAppPurchaseReceipt& receipt, Date now);

    // From purchaseDateTicks when set; the smallest date before 2000-01-01 UTC.
    Date GetPurchaseDate();
    Date GetSubscriptionExpireDate() const { return m_SubscriptionExpireDate; }
    Date GetSubscriptionCancelDate() const { return m_SubscriptionCancelDate; }
    void UpdateSku(std::string s) { sku = std::move(s); }
    void UpdateState(int s);
    const std::string& GetProductId() const { return productId; }
    bool IsAutoRenewing() const { return autoRenewing; }
    bool IsExpired() const { return state == SubscriptionStates::SUBSCRIPTION_EXPIRED; }
    std::string ToJson() const;
    // False when the text is not a JSON object; members of another type are skipped.
    bool FromJson(std::string_view text);

    std::string productId, sku, transactionId, originalTransactionId;
    int state = SubscriptionStates::SUBSCRIPTION_UNAVAILABLE;
    bool autoRenewing = false, freeTrial = false, introductoryPricePeriod = false;
    std::int64_t purchaseDateTicks = 0;
    Date m_PurchaseDate = kMinDate, m_SubscriptionExpireDate = kMinDate, m_SubscriptionCancelDate = kMinDate;
};

struct SubscriptionResponseData {
    static constexpr int RESPONSE_OK = 0;
    int code = RESPONSE_OK;
    std::optional<std::vector<SubscriptionDetail>> result;

    // The last entry for the id; none when code is not 0 or there is no result.
    std::optional<SubscriptionDetail> GetDetailByProductId(const std::string& id) const;
    // None when the text is not a JSON object with an integer code.
    static std::optional<SubscriptionResponseData> Parse(std::string_view json);
};

using SubscriptionCallback = std::function<void(const std::optional<SubscriptionResponseData>&)>;
using RestoreCallback = std::function<void(const std::vector<std::string>&)>;
using PriceTableCallback = std::function<void(const std::string&)>;

// The platform payment manager behind the facade.
class IPaymentMgr {
public:
    virtual ~IPaymentMgr() = default;
    virtual void Init(std::function<void()> onInitCallback) = 0;
    virtual void Login(std::shared_ptr<ILoginCallback> callback) = 0;
    virtual void AddProducts(const GameStoreProduct& product) = 0;
    virtual void SetEnvironment() = 0;
    virtual void BuyConsumable(const GameStorePurchaserOptions& options) = 0;
    virtual void RefreshRecipt() = 0;
    virtual void RestorePurchases(RestoreCallback callback) = 0;
    virtual void EnablePaymentSandbox(bool on) = 0;
    virtual void GetPriceTable(PriceTableCallback callback) = 0;
    virtual void GetSubscriptionDetails(SubscriptionCallback callback) = 0;
    virtual std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string& no) = 0;
    virtual std::map<std::string, GameStoreProduct>& GetProductDictionary() = 0;
};

// The store's answers, one text each.
class IStoreCallback {
public:
    virtual ~IStoreCallback() = default;
    virtual void OnProcessPurchaseCallback(const std::string& text) = 0;
    virtual void OnPurchaseFailedCallback(const std::string& text) = 0;
    virtual void OnRestoreCallback(const std::string& text) = 0;
    virtual void OnRequestPurchaseCallback(const std::string& text) = 0;
    virtual void OnPriceGetCallback(const std::string& text) = 0;
};

}  // namespace veltrix
