/*
 * Builds the payment layer's records from plain values, JSON text and App Store receipts, and
 * turns subscription details back into JSON. Most JSON readers here go through object_of, which
 * folds a parse error and a non-object into one empty result, so bad text leaves fields alone or
 * yields no value. GProductPrice::ParseJsonData does its own parsing because it logs the failure.
 * SubscriptionResponseData::Parse feeds each entry to SubscriptionDetail::FromJson, and
 * GetDetailByProductId then searches the parsed list.
 */
#include "publisher/veltrix_payment_types.hpp"

#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"

namespace veltrix {

namespace {
// 2000-01-01T00:00:00Z in milliseconds since 1970.
constexpr Date kYear2000 = 946684800000;

// Callers need only one check, since standard exceptions from the parser are swallowed here and
// arrays, numbers and null are refused.
std::optional<eng::Json> object_of(std::string_view text) {
    try {
        std::optional<eng::Json> json = FrameworkUtils::JsonDeserialize(text);
        if (json && json->is_object()) return json;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}
}  // namespace

// The id is copied three times, so the name and description fall back to it. A Subscription kind
// gives Consumable false, just like NonConsumable.
GameStoreProduct::GameStoreProduct(std::string id, E_GameStoreConsumable kind)
    : ProductID(id), ProductName(id), ProductDesc(id), Consumable(kind == E_GameStoreConsumable::Consumable) {}

GameStoreProduct::GameStoreProduct(std::string id, std::string name, std::string desc, E_GameStoreConsumable kind)
    : ProductID(std::move(id)),
      ProductName(std::move(name)),
      ProductDesc(std::move(desc)),
      Consumable(kind == E_GameStoreConsumable::Consumable) {}

// The price is copied rather than moved because two members take it.
GProductPrice::GProductPrice(std::string id, std::string price, std::string currency)
    : ProductID(std::move(id)), Price(price), LocalizedPrice(price), CurrencyType(std::move(currency)) {}

GProductPrice GProductPrice::GetDefaultPrice() {
    GProductPrice p;
    p.ProductID = "null";
    p.Price = "0";
    p.LocalizedPrice = "0";
    p.CurrencyType = "CNY";
    return p;
}

std::map<std::string, GProductPrice> GProductPrice::ParseJsonData(std::string_view text) {
    std::map<std::string, GProductPrice> out;
    try {
        const std::optional<eng::Json> json = FrameworkUtils::JsonDeserialize(text);
        // This throw lands in the catch below, so a wrong top-level type is logged and answered
        // like a syntax error.
        if (!json || !json->is_object()) throw JsonReadError("not a JSON object of prices");
        // The map key comes from the outer member name, not from the record's ProductID. A record
        // that is not an object still gets an entry: {"a":{"Price":"6"},"b":5} gives "a" with
        // Price "6" and "b" with all fields empty.
        for (const auto& [id, record] : json->items()) {
            GProductPrice p;
            if (record.is_object()) {
                eng::json_get(record, "ProductID", p.ProductID);
                eng::json_get(record, "Price", p.Price);
                eng::json_get(record, "LocalizedPrice", p.LocalizedPrice);
                eng::json_get(record, "CurrencyType", p.CurrencyType);
            }
            out[id] = p;
        }
    } catch (const std::exception& e) {
        eng::log_error(std::string("[GProductPrice] ") + e.what());
        // Returns a fresh map rather than out, so entries read before the failure are dropped too.
        return {};
    }
    return out;
}

RawPurchaseDetailInfo::RawPurchaseDetailInfo(std::string_view json) {
    if (json.empty()) return;
    const std::optional<eng::Json> obj = object_of(json);
    if (!obj) return;
    // Pairs each key with the member it fills. A new field needs a row here as well as its key and
    // member, or it stays empty.
    const std::pair<const char*, std::string*> fields[] = {
        {KEY_ChannelId, &ChannelId},
        {KEY_ProductId, &ProductId},
        {KEY_CpOrderNumber, &CpOrderNumber},
        {KEY_ChannelRawPrice, &ChannelRawPrice},
        {KEY_ChannelRawCurrency, &ChannelRawCurrency},
        {KEY_ChannelRawTransaction, &ChannelRawTransaction},
        {KEY_ChannelRawSku, &ChannelRawSku},
        {KEY_ChannelRawPurchaseData, &ChannelRawPurchaseData},
        {KEY_ChannelRawSignature, &ChannelRawSignature},
    };
    // Each pair is copied, but the write goes through its pointer and reaches the member of this
    // object.
    for (auto [key, out] : fields) eng::json_get(*obj, key, *out);
}

// Members are initialised in declaration order, productId before sku, so the copy is taken before
// the string is moved away. Swapping the declarations would leave productId with a moved-from
// string.
SubscriptionDetail::SubscriptionDetail(std::string product_id) : productId(product_id), sku(std::move(product_id)) {}

// The delegated constructor puts product_id in both id fields; the receipt's id then replaces
// productId, while sku keeps the argument.
SubscriptionDetail::SubscriptionDetail(std::string product_id, const AppleInAppPurchaseReceipt& r, Date now)
    : SubscriptionDetail(std::move(product_id)) {
    m_PurchaseDate = r.purchaseDate;
    // GetPurchaseDate prefers the ticks, so both fields get the same date. An unset receipt date
    // is kMinDate, not 0, and comes back from there as kMinDate.
    purchaseDateTicks = r.purchaseDate;
    productId = r.productID;
    m_SubscriptionExpireDate = r.subscriptionExpirationDate;
    m_SubscriptionCancelDate = r.cancellationDate;
    using namespace SubscriptionStates;
    if (r.productType == 3) {
        transactionId = r.transactionID;
        originalTransactionId = r.originalTransactionIdentifier;
        // kMinDate must be ruled out first: as the smallest date it lies before now, and an unset
        // cancellation would count as a past one.
        const bool cancelled = r.cancellationDate != kMinDate && r.cancellationDate < now;
        const bool expired = r.subscriptionExpirationDate != kMinDate && r.subscriptionExpirationDate < now;
        // An expiry exactly equal to now still counts as running.
        const bool running = r.subscriptionExpirationDate != kMinDate && !(r.subscriptionExpirationDate < now);
        autoRenewing = !cancelled && !expired;
        introductoryPricePeriod = r.isIntroductoryPricePeriod == 1;
        freeTrial = r.isFreeTrial == 1;
        // Expiry outranks cancellation. With now at 1000 and a cancellation at 900, an expiry of
        // 2000 gives SUBSCRIPTION_CANCEL, while an expiry of 950 gives SUBSCRIPTION_EXPIRED.
        if (running && !expired && !cancelled)
            state = SUBSCRIPTION_PURCHASED;
        else if (!expired && cancelled)
            state = SUBSCRIPTION_CANCEL;
        else if (expired)
            state = SUBSCRIPTION_EXPIRED;
    } else if (r.productType == 2) {
        autoRenewing = false;
        transactionId = r.transactionID;
        originalTransactionId = r.originalTransactionIdentifier;
        state = SUBSCRIPTION_CANCEL;
    } else {
        state = SUBSCRIPTION_UNAVAILABLE;
    }
}

Date SubscriptionDetail::GetPurchaseDate() {
    // Zero ticks mean "not set" and keep the stored date. Otherwise the result is written back,
    // which is why the method is not const: 946684799999 becomes kMinDate, 946684800000 stays.
    if (purchaseDateTicks != 0) m_PurchaseDate = purchaseDateTicks < kYear2000 ? kMinDate : purchaseDateTicks;
    return m_PurchaseDate;
}

void SubscriptionDetail::UpdateState(int s) {
    state = s;
    // Only SUBSCRIPTION_PURCHASED renews; the grace period state also turns the flag off.
    autoRenewing = s == SubscriptionStates::SUBSCRIPTION_PURCHASED;
}

// The keys must match those in FromJson. Expiry and cancellation dates are not written, so they do
// not survive a round trip; the purchase date does, through its ticks.
std::string SubscriptionDetail::ToJson() const {
    eng::Json j = eng::Json::object();
    j["productId"] = productId;
    j["sku"] = sku;
    j["transactionId"] = transactionId;
    j["originalTransactionId"] = originalTransactionId;
    j["state"] = state;
    j["autoRenewing"] = autoRenewing;
    j["freeTrial"] = freeTrial;
    j["introductoryPricePeriod"] = introductoryPricePeriod;
    j["purchaseDateTicks"] = purchaseDateTicks;
    return j.dump();
}

// Fields whose member is missing keep their present value, so reading into a used object merges
// rather than resets. Nothing changes when the result is false.
bool SubscriptionDetail::FromJson(std::string_view text) {
    const std::optional<eng::Json> obj = object_of(text);
    if (!obj) return false;
    eng::json_get(*obj, "productId", productId);
    eng::json_get(*obj, "sku", sku);
    eng::json_get(*obj, "transactionId", transactionId);
    eng::json_get(*obj, "originalTransactionId", originalTransactionId);
    // Only a JSON integer is taken; 1.5 or "1" leaves the state as it was.
    if (auto it = obj->find("state"); it != obj->end() && it->is_number_integer()) state = it->get<int>();
    eng::json_get(*obj, "autoRenewing", autoRenewing);
    eng::json_get(*obj, "freeTrial", freeTrial);
    eng::json_get(*obj, "introductoryPricePeriod", introductoryPricePeriod);
    if (auto it = obj->find("purchaseDateTicks"); it != obj->end() && it->is_number_integer())
        purchaseDateTicks = it->get<std::int64_t>();
    return true;
}

std::optional<SubscriptionDetail> SubscriptionResponseData::GetDetailByProductId(const std::string& id) const {
    if (code != RESPONSE_OK || !result) return std::nullopt;
    std::optional<SubscriptionDetail> found;
    // The loop has no early exit, which is what makes the last match win. The caller gets a copy,
    // not a reference into the list.
    for (const SubscriptionDetail& d : *result)
        if (d.productId == id) found = d;
    return found;
}

std::optional<SubscriptionResponseData> SubscriptionResponseData::Parse(std::string_view json) {
    const std::optional<eng::Json> obj = object_of(json);
    if (!obj) return std::nullopt;
    auto code = obj->find("code");
    if (code == obj->end() || !code->is_number_integer()) return std::nullopt;
    SubscriptionResponseData data;
    data.code = code->get<int>();
    if (auto result = obj->find("result"); result != obj->end() && result->is_array()) {
        // An empty array gives an empty list, while a missing or non-array result stays unset.
        data.result.emplace();
        for (const eng::Json& entry : *result) {
            SubscriptionDetail d;
            // FromJson takes text, so the entry is serialised again. Entries that are not objects
            // are dropped without failing the response.
            if (d.FromJson(entry.dump())) data.result->push_back(std::move(d));
        }
    }
    return data;
}

}  // namespace veltrix
