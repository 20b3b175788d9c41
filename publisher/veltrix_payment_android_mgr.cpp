#include "publisher/veltrix_payment_android_mgr.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/core/state_home.hpp"
#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"
#include "publisher/store_bridge_singleton.hpp"
#include "publisher/veltrix_payment_mgr.hpp"
#include "publisher/veltrix_tracker_mgr.hpp"

namespace veltrix {

namespace {

std::vector<std::string> fields_of(const std::string& text) { return eng::split(text, ','); }

// The first three fields: product id, result code, order id.
std::string first_three(const std::string& text) {
    std::vector<std::string> f = fields_of(text);
    // Guarded because resize would otherwise pad a short answer with empty fields: "a,b,c,d"
    // becomes "a,b,c", while "a,b" stays as it is.
    if (f.size() > 3) f.resize(3);
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
    return out;
}

void forget_config() { VeltrixPaymentAndroidMgr::AndroidConfig::Config = {}; }
const eng::StateHome::Entry kForgetConfig{&forget_config};

// A cheap test ahead of parsing. It only asks that both braces occur somewhere, so the text may
// still fail to parse and callers must handle that.
bool has_braces(const std::string& text) {
    return text.find('{') != std::string::npos && text.find('}') != std::string::npos;
}

}  // namespace

VeltrixPaymentAndroidMgr::AndroidConfig::QAndroidConfigFile VeltrixPaymentAndroidMgr::AndroidConfig::Config;

VeltrixPaymentAndroidMgr& VeltrixPaymentAndroidMgr::Instance(eng::Engine& engine) {
    return store_bridge_instance<VeltrixPaymentAndroidMgr>(engine);
}

void VeltrixPaymentAndroidMgr::on_create() {
    // A surplus manager stops here without handlers, as its object is already being removed.
    if (!claim_store_bridge(*this)) return;
    // The names are the contract with the plugin side: a message under another name does not reach
    // these handlers.
    on_message("OnProcessPurchaseCallback", [this](const std::string& t) { OnProcessPurchaseCallback(t); });
    on_message("OnPurchaseFailedCallback", [this](const std::string& t) { OnPurchaseFailedCallback(t); });
    on_message("OnRequestPurchaseCallback", [this](const std::string& t) { OnRequestPurchaseCallback(t); });
    on_message("OnPriceGetCallback", [this](const std::string& t) { OnPriceGetCallback(t); });
    on_message("OnRestoreCallback", [this](const std::string& t) { OnRestoreCallback(t); });
    on_message("OnLoginComplete", [this](const std::string& t) { OnLoginComplete(t); });
    on_message("OnLoginFailed", [this](const std::string& t) { OnLoginFailed(t); });
    on_message("OnSubscriptionDetailResponse", [this](const std::string& t) { OnSubscriptionDetailResponse(t); });
}

void VeltrixPaymentAndroidMgr::on_enable() { reclaim_store_bridge(*this); }

void VeltrixPaymentAndroidMgr::on_destroy() { release_store_bridge(*this); }

// With reuse, the plugin object found first is kept and handed out again; without it, the plugin
// class is asked each time and the kept object stays untouched. A null result is not held on to,
// so the next reuse asks again.
std::shared_ptr<eng::PluginObject> VeltrixPaymentAndroidMgr::bridge_object(bool reuse) {
    if (reuse && mBridgeInstance) return mBridgeInstance;
    const eng::PluginValue v = engine().bridge().call_static(AndroidConfig::MGR_CLASS_NAME, plugin::kGetInstance);
    // Gives null when the plugin returned something other than an object, which then counts as no
    // plugin.
    auto* obj = std::get_if<std::shared_ptr<eng::PluginObject>>(&v);
    std::shared_ptr<eng::PluginObject> instance = obj ? *obj : nullptr;
    if (reuse) mBridgeInstance = instance;
    return instance;
}

eng::PluginValue VeltrixPaymentAndroidMgr::send(const char* method, const eng::PluginArgs& args, bool reuse) {
    std::shared_ptr<eng::PluginObject> instance = bridge_object(reuse);
    if (!instance) {
        eng::log_warning(std::string("[VeltrixPaymentAndroidMgr] no payment plugin for ") + method);
        // An empty value lets callers go on with their own fallback, such as false for the network
        // check.
        return {};
    }
    return instance->call(method, args);
}

// Runs once, after creation, so the init callback is kept for SetEnvironment.
void VeltrixPaymentAndroidMgr::Init(std::function<void()> onInitCallback) {
    // A second Init returns here, and its callback is dropped.
    if (m_bInitialized) return;
    m_bInitialized = true;
    mBridgeInstance = bridge_object(false);
    send("InitPlugin", {}, true);
    onInitAction = std::move(onInitCallback);
}

void VeltrixPaymentAndroidMgr::SetEnvironment() {
    eng::log_info("mVeltrixInstance.Call(SetEnvironment);");
    send("SetEnvironment", {}, true);
    eng::log_info("onInitAction.Invoke();");
    // The callback is kept after it runs, so each SetEnvironment call runs it again.
    if (onInitAction) onInitAction();
}

void VeltrixPaymentAndroidMgr::Login(std::shared_ptr<ILoginCallback> callback) {
    // One login is tracked at a time: a newer call replaces the callback of an earlier one still
    // waiting.
    _cachedLoginCallback = std::move(callback);
    eng::log_info("mVeltrixInstance.Call(Login);");
    send("Login", {}, true);
}

void VeltrixPaymentAndroidMgr::OnLoginComplete(const std::string& text) {
    // Taken out before it runs, so a callback that starts another login does not have its new
    // callback wiped, and a repeated answer finds nobody.
    std::shared_ptr<ILoginCallback> cb = std::move(_cachedLoginCallback);
    _cachedLoginCallback.reset();
    if (cb) cb->OnLoginComplete(text);
}

void VeltrixPaymentAndroidMgr::OnLoginFailed(const std::string& text) {
    std::shared_ptr<ILoginCallback> cb = std::move(_cachedLoginCallback);
    _cachedLoginCallback.reset();
    if (cb) cb->OnLoginFailed(text);
}

void VeltrixPaymentAndroidMgr::AddProducts(const GameStoreProduct& product) {
    auto& products = GetProductDictionary();
    // The first entry for an id wins; adding it again does not update its name, description or
    // kind.
    if (products.count(product.ProductID)) return;
    eng::log_info("[VeltrixPaymentAndroidMgr]add product " + product.ProductID);
    products[product.ProductID] = product;
}

// The dictionary belongs to VeltrixPaymentMgr, so products added here are visible there too.
std::map<std::string, GameStoreProduct>& VeltrixPaymentAndroidMgr::GetProductDictionary() {
    return VeltrixPaymentMgr::Instance(engine()).ProductDictionary;
}

// Builds the comma-separated order, for example "p1,Gems,Small pack,true,". A comma inside a field
// would shift the ones after it, so such a product gives no order and BuyProduct refuses it.
std::optional<std::string> VeltrixPaymentAndroidMgr::order_text(const GameStoreProduct& p) {
    for (const std::string* f : {&p.ProductID, &p.ProductName, &p.ProductDesc})
        if (f->find(',') != std::string::npos) return std::nullopt;
    return p.ProductID + "," + p.ProductName + "," + p.ProductDesc + "," + (p.Consumable ? "true" : "false") + ",";
}

void VeltrixPaymentAndroidMgr::BuyConsumable(const GameStorePurchaserOptions& options) {
    if (isPurchasing) {
        // The pending purchase keeps its callbacks; this buyer hears at once.
        eng::log_warning("[VeltrixPaymentAndroidMgr] " + std::string(kPurchaseInProgress) + ": " + options.product);
        if (options.failDelegate) options.failDelegate(PaymentCallbackMsg(kPurchaseInProgress));
        return;
    }
    // Stored before BuyProduct, which may call one of them before it returns.
    consumableDelegate = options.consumableDelegate;
    nonconsumableDelegate = options.nonconsumableDelegate;
    failDelegate = options.failDelegate;
    BuyProduct(options.product);
}

void VeltrixPaymentAndroidMgr::clear_purchase() {
    consumableDelegate = nullptr;
    nonconsumableDelegate = nullptr;
    failDelegate = nullptr;
    isPurchasing = false;
}

std::vector<VeltrixPaymentAndroidMgr::Order>::iterator VeltrixPaymentAndroidMgr::order_for(const std::string& product,
                                                                                         const std::string& orderId,
                                                                                         bool success) {
    auto it = std::find_if(m_orders.begin(), m_orders.end(),
                           [&](const Order& o) { return !orderId.empty() && o.orderId == orderId; });
    if (it != m_orders.end()) return it;
    it = std::find_if(m_orders.begin(), m_orders.end(),
                      [&](const Order& o) { return o.orderId.empty() && o.product == product; });
    if (it != m_orders.end() || success) return it;
    // A failure of the product now out is its failure, whatever id it names;
    // a success never is: it may be an earlier order's, and must not credit
    // this buyer.
    return std::find_if(m_orders.begin(), m_orders.end(),
                        [&](const Order& o) { return !o.timedOut && o.product == product; });
}

VeltrixPaymentAndroidMgr::Order VeltrixPaymentAndroidMgr::close_order(std::vector<Order>::iterator it) {
    Order order = std::move(*it);
    m_orders.erase(it);
    if (!order.timedOut) isPurchasing = false;
    return order;
}

void VeltrixPaymentAndroidMgr::keep_unmatched(const std::string& text) {
    eng::log_warning("[VeltrixPaymentAndroidMgr] order without an open purchase, kept: " + first_three(text));
    // Kept for the player's support case: the store was paid, nobody was
    // credited. Earlier runs' records stay in the file.
    eng::Storage& storage = engine().storage();
    if (!m_unmatchedLoaded) {
        m_unmatchedLoaded = true;
        if (auto old = storage.read(kOrdersFile))
            for (const std::string& line : eng::split(*old, '\n'))
                if (!line.empty()) m_unmatched.push_back(line);
    }
    m_unmatched.push_back(first_three(text));
    std::string records;
    for (const std::string& r : m_unmatched) records += r + "\n";
    const auto file = storage.path(kOrdersFile);
    std::string error;
    if (!storage.atomic_replace(file, records, &error)) {
        eng::log_error("[VeltrixPaymentAndroidMgr] the order record is not saved: " + error);
        return;
    }
    std::error_code ec;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}

void VeltrixPaymentAndroidMgr::BuyProduct(const std::string& curProductID) {
    if (isPurchasing) return;
    isPurchasing = true;
    auto& products = GetProductDictionary();
    auto it = products.find(curProductID);
    if (engine().device().is_android()) {
        std::string failure;
        std::optional<std::string> order;
        if (!eng::plugin_bool(send("GetNetworkAndIMEI"), false))
            failure = "Network Error";
        else if (it == products.end() || !(order = order_text(it->second)))
            failure = "Item not avaliable.";
        if (failure.empty()) {
            const GameStoreProduct& product = it->second;
            eng::log_info(std::string("product=") + "GameStoreProduct" + " product.isConsumable=" +
                          (product.Consumable ? "True" : "False"));
            const std::uint64_t serial = ++m_purchaseSerial;
            m_orders.push_back({serial, curProductID, "", consumableDelegate, nonconsumableDelegate, failDelegate});
            consumableDelegate = nullptr, nonconsumableDelegate = nullptr, failDelegate = nullptr;
            send("PurchaseItem", {*order});
            const double timeout = engine().config().get_double(kPurchaseTimeoutKey, kPurchaseTimeoutDefault);
            start_routine(purchase_timeout(serial, timeout));
            return;
        }
        PaymentCallback fail = failDelegate;
        clear_purchase();
        if (fail) fail(PaymentCallbackMsg(failure));
        return;
    }
    // Off the phone there is no store: a known product is bought at once.
    PaymentCallback done;
    std::string message = curProductID;
    if (it != products.end()) {
        eng::log_info("product found :" + curProductID);
        done = it->second.Consumable ? consumableDelegate : nonconsumableDelegate;
    } else {
        eng::log_error("not product found :" + curProductID);
        done = failDelegate;
        message = "Item not avaliable.";
    }
    clear_purchase();
    if (done) done(PaymentCallbackMsg(message));
}

eng::Routine VeltrixPaymentAndroidMgr::purchase_timeout(std::uint64_t serial, double seconds) {
    co_await eng::wait_real_seconds(static_cast<float>(seconds));
    auto it = std::find_if(m_orders.begin(), m_orders.end(), [&](const Order& o) { return o.serial == serial; });
    if (it == m_orders.end() || it->timedOut) co_return;
    // The store may still charge: the order keeps its callbacks for that
    // answer, and only stops holding up the next purchase.
    eng::log_warning("[VeltrixPaymentAndroidMgr] " + std::string(kPurchaseTimedOut) +
                     ", the order stays open: " + it->product);
    it->timedOut = true;
    isPurchasing = false;
}

void VeltrixPaymentAndroidMgr::OnProcessPurchaseCallback(const std::string& text) {
    eng::log_warning("OnProcessPurchaseCallback" + first_three(text));
    const std::vector<std::string> f = fields_of(text);
    const std::string product_id = f.empty() ? "" : f[0];
    auto& products = GetProductDictionary();
    auto it = products.find(product_id);
    const bool success = f.size() >= 3 && f[1] == GamepayConst::RESULT_CODE_SUCCESS && it != products.end();
    auto open = order_for(product_id, f.size() >= 3 ? f[2] : "", success);
    if (open == m_orders.end()) {
        // A duplicate, a late or a stray answer: it reaches no buyer.
        if (success) keep_unmatched(text);
        else eng::log_warning("[VeltrixPaymentAndroidMgr] answer for no open purchase: " + first_three(text));
        return;
    }
    Order order = close_order(open);
    if (success) {
        const GameStoreProduct& product = it->second;
        const GProductPrice price = VeltrixPaymentMgr::Instance(engine()).GetLocalPrice(product_id);
        if (VeltrixPaymentMgr::PriceDict().count(product_id))
            OnRecordPurchaseSuccsee(f[2], product_id, price.Price, price.CurrencyType, lastPaymentMethod);
        eng::log_warning(std::string(product.Consumable ? "consumableDelegate" : "nonconsumableDelegate") +
                         first_three(text));
        if (PaymentCallback done = product.Consumable ? order.consumable : order.nonconsumable) {
            done(PaymentCallbackMsg(text));
            return;
        }
    }
    if (order.fail) order.fail(PaymentCallbackMsg(text));
}

void VeltrixPaymentAndroidMgr::OnPurchaseFailedCallback(const std::string& text) {
    eng::log_warning("OnPurchaseFailedCallback");
    auto open = std::find_if(m_orders.begin(), m_orders.end(), [](const Order& o) { return !o.timedOut; });
    if (open == m_orders.end()) return;
    Order order = close_order(open);
    if (order.fail) order.fail(PaymentCallbackMsg(text));
}

void VeltrixPaymentAndroidMgr::OnRequestPurchaseCallback(const std::string& text) {
    eng::log_warning("OnRequestPurchaseCallback :" + first_three(text));
    const std::vector<std::string> f = fields_of(text);
    if (f.size() < 4) return;
    lastPaymentMethod = f[3];
    // From now on the order is known by its id.
    auto open = std::find_if(m_orders.begin(), m_orders.end(),
                             [&](const Order& o) { return o.orderId.empty() && o.product == f[1]; });
    if (open != m_orders.end()) open->orderId = f[0];
    const GProductPrice price = VeltrixPaymentMgr::Instance(engine()).GetLocalPrice(f[1]);
    OnRecordPurchaseRequest(f[0], f[1], price.Price, price.CurrencyType, lastPaymentMethod);
}

void VeltrixPaymentAndroidMgr::GetPriceTable(PriceTableCallback callback) {
    // Every asker hears the next answer.
    onPriceTableGet.push_back(std::move(callback));
    send("GetPriceTable");
}

void VeltrixPaymentAndroidMgr::OnPriceGetCallback(const std::string& text) {
    eng::log_warning("OnPriceGetCallback :" + text);
    if (has_braces(text)) {
        try {
            const std::optional<eng::Json> json = FrameworkUtils::JsonDeserialize(text);
            // Thrown into the handler just below, so valid JSON that is not an object is logged
            // like text that cannot be parsed.
            if (!json || !json->is_object()) throw JsonReadError("not a JSON object");
            // Prices are merged by id: a product in the answer replaces its old entry, and
            // products it leaves out keep theirs.
            for (auto& [id, price] : GProductPrice::ParseJsonData(text)) VeltrixPaymentMgr::PriceDict()[id] = price;
        } catch (const std::exception& e) {
            eng::log_error(std::string("[VeltrixPaymentAndroidMgr] ") + e.what());
        }
    }
    // The list is emptied before the callbacks run. One that asks for prices again then joins the
    // next round and does not change the vector being walked. Callers receive the raw text even
    // when it could not be read.
    std::vector<PriceTableCallback> waiting = std::move(onPriceTableGet);
    onPriceTableGet.clear();
    for (const PriceTableCallback& cb : waiting)
        if (cb) cb(text);
}

void VeltrixPaymentAndroidMgr::RestorePurchases(RestoreCallback callback) {
    // Cleared before the network check, so a callback from an earlier restore does not linger when
    // this one ends offline.
    restoreDelegate = nullptr;
    if (!eng::plugin_bool(send("GetNetworkAndIMEI"), false)) {
        // Nothing can be restored offline: say so with an empty list.
        if (callback) callback({});
        return;
    }
    eng::log_warning("RestorePurchases ");
    // In place before the request, in case the answer arrives during the call.
    restoreDelegate = std::move(callback);
    send("RestorePurchase");
}

void VeltrixPaymentAndroidMgr::OnRestoreCallback(const std::string& text) {
    std::vector<std::string> ids;
    if (has_braces(text)) {
        try {
            const std::optional<eng::Json> json = FrameworkUtils::JsonDeserialize(text);
            if (json && json->is_object())
                for (const auto& [id, value] : json->items())
                    if (value.is_string() && value.get<std::string>() == "true") ids.push_back(id);
        } catch (const std::exception&) {
            ids.clear();
        }
    }
    if (!restoreDelegate) {
        eng::log_warning("OnRestoreCallback delegate is null");
        return;
    }
    eng::log_warning("OnRestoreCallback:" + first_three(text));
    RestoreCallback cb = std::move(restoreDelegate);
    restoreDelegate = nullptr;
    cb(ids);
    send("SaveInventory");
}

void VeltrixPaymentAndroidMgr::GetSubscriptionDetails(SubscriptionCallback callback) {
    // A newer request replaces the callback of one still waiting.
    subscriptionDelegate = std::move(callback);
    send("GetSubscriptionDetails");
}

void VeltrixPaymentAndroidMgr::OnSubscriptionDetailResponse(const std::string& json) {
    SubscriptionCallback cb = std::move(subscriptionDelegate);
    subscriptionDelegate = nullptr;
    const std::optional<SubscriptionResponseData> data = SubscriptionResponseData::Parse(json);
    if (!data) eng::log_warning("[VeltrixPaymentAndroidMgr] unreadable subscription answer");
    // An unreadable answer is passed on as an empty optional, so the asker hears back either way.
    if (cb) cb(data);
}

std::optional<RawPurchaseDetailInfo> VeltrixPaymentAndroidMgr::FindRawPurchaseDetailInfoByCpOrderNo(
    const std::string& no) {
    // The result is an engaged optional whatever the plugin answered; callers have to look at the
    // content to tell whether an order was found.
    return RawPurchaseDetailInfo(eng::plugin_string(send("FindRawPurchaseDetailInfoByCpOrder", {no}, true)));
}

void VeltrixPaymentAndroidMgr::EnablePaymentSandbox(bool on) {
    eng::log_info(std::string("Sandbox enabled :") + (on ? "True" : "False"));
    // Uses the kept plugin object, the same one that Init and SetEnvironment call.
    send("EnablePaymentSandbox", {on}, true);
}

void VeltrixPaymentAndroidMgr::SavePaymentState() { send("SaveInventory"); }

void VeltrixPaymentAndroidMgr::ShowSystemAlert(const std::string& title, const std::string& desc) {
    eng::log_warning(title + ":" + desc);
    send("ShowAlartDialog", {title, desc}, true);
}

std::string VeltrixPaymentAndroidMgr::Internal_ReadFromAssets(const std::string& name) {
    eng::log_info("[PAYMENTMGR] Internal_ReadFromAssets:" + name);
    std::string text = eng::plugin_string(send("ReadTextFileFromAssets", {name}));
    eng::log_info(text);
    return text;
}

float VeltrixPaymentAndroidMgr::parse_price(const std::string& text) {
    const std::optional<float> v = eng::parse_float(text);
    // Text that is no number, and infinity or NaN, count as 0, so the tracker receives a finite
    // price.
    return v && std::isfinite(*v) ? *v : 0.0f;
}

void VeltrixPaymentAndroidMgr::OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId,
                                                       const std::string& price_yuan, const std::string& currencyType,
                                                       const std::string& paymentMethod) {
    VeltrixTrackerMgr::Instance(engine()).GetPlugin().OnRecordPurchaseRequest(
        orderId, productId, parse_price(price_yuan), currencyType, paymentMethod);
}

// Differs from the request report only in the tracker method called; the price text is converted
// here in the same way.
void VeltrixPaymentAndroidMgr::OnRecordPurchaseSuccsee(const std::string& orderId, const std::string& productId,
                                                       const std::string& price_yuan, const std::string& currencyType,
                                                       const std::string& paymentMethod) {
    VeltrixTrackerMgr::Instance(engine()).GetPlugin().OnRecordPurchaseSuccess(
        orderId, productId, parse_price(price_yuan), currencyType, paymentMethod);
}

void VeltrixPaymentAndroidMgr::OnRecordPurchaseSuccessOnly(const std::string& tradeNo, const std::string& productId,
                                                           const std::string& price_yuan,
                                                           const std::string& currencyType,
                                                           const std::string& tradeType) {
    // Reports the request before the success under the same trade number, for a purchase that had
    // no request report of its own.
    OnRecordPurchaseRequest(tradeNo, productId, price_yuan, currencyType, tradeType);
    OnRecordPurchaseSuccsee(tradeNo, productId, price_yuan, currencyType, tradeType);
}

VeltrixPaymentAndroidMgr::AndroidConfig::QAndroidConfigFile VeltrixPaymentAndroidMgr::AndroidConfig::ReadConfig(
    std::string_view json) {
    QAndroidConfigFile config;
    const std::string text(json);
    if (!has_braces(text)) {
        eng::log_info("Load QAndroidConfigFile... failed");
        return Config = config;
    }
    eng::log_info("Load QAndroidConfigFile... ok");
    try {
        if (std::optional<eng::Json> obj = FrameworkUtils::JsonDeserialize(text); obj && obj->is_object()) {
            eng::json_get(*obj, "WXPAY_APP_ID", config.WXPAY_APP_ID);
            eng::json_get(*obj, "ALIPAY_APP_ID", config.ALIPAY_APP_ID);
            eng::json_get(*obj, "SUB_CHANNEL_ID", config.SUB_CHANNEL_ID);
            eng::json_get(*obj, "PRUCHASE_BASE_UR", config.PRUCHASE_BASE_UR);
            eng::json_get(*obj, "ACTIVE_ALIPAY", config.ACTIVE_ALIPAY);
            eng::json_get(*obj, "ACTIVE_WXPAY", config.ACTIVE_WXPAY);
            eng::json_get(*obj, "USE_DEBUG_MODE", config.USE_DEBUG_MODE);
        }
    } catch (const std::exception&) {
    }
    return Config = config;
}

}  // namespace veltrix
