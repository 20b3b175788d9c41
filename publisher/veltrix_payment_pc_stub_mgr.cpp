/*
 * Plays the payment manager on a desktop build: it answers each request locally, and a purchase of
 * a known product goes to a fake store dialog. Products sit in the dictionary owned by
 * VeltrixPaymentMgr, so AddProducts must have run for an id before BuyConsumable can find it.
 * BuyConsumable parks the caller's callbacks in members, BuyProduct reads them and clears them
 * again, so they last for one purchase. Login, restore, price and subscription requests call back
 * with empty answers before they return.
 */
#include "publisher/veltrix_payment_pc_stub_mgr.hpp"

#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"
#include "publisher/fake_store_dialog.hpp"
#include "publisher/store_bridge_singleton.hpp"
#include "publisher/veltrix_payment_mgr.hpp"

namespace veltrix {

VeltrixPaymentPCStubMgr& VeltrixPaymentPCStubMgr::Instance(eng::Engine& engine) {
    return store_bridge_instance<VeltrixPaymentPCStubMgr>(engine);
}

void VeltrixPaymentPCStubMgr::on_create() { claim_store_bridge(*this); }
void VeltrixPaymentPCStubMgr::on_enable() { reclaim_store_bridge(*this); }
void VeltrixPaymentPCStubMgr::on_destroy() { release_store_bridge(*this); }

void VeltrixPaymentPCStubMgr::OnProcessPurchaseCallback(const std::string&) {
    throw std::logic_error("VeltrixPaymentPCStubMgr::OnProcessPurchaseCallback is not implemented");
}
void VeltrixPaymentPCStubMgr::OnPurchaseFailedCallback(const std::string&) {
    throw std::logic_error("VeltrixPaymentPCStubMgr::OnPurchaseFailedCallback is not implemented");
}
void VeltrixPaymentPCStubMgr::OnRestoreCallback(const std::string&) {
    throw std::logic_error("VeltrixPaymentPCStubMgr::OnRestoreCallback is not implemented");
}
void VeltrixPaymentPCStubMgr::OnRequestPurchaseCallback(const std::string&) {
    throw std::logic_error("VeltrixPaymentPCStubMgr::OnRequestPurchaseCallback is not implemented");
}
void VeltrixPaymentPCStubMgr::OnPriceGetCallback(const std::string&) {
    throw std::logic_error("VeltrixPaymentPCStubMgr::OnPriceGetCallback is not implemented");
}

void VeltrixPaymentPCStubMgr::Init(std::function<void()> onInitCallback) {
    // A repeated Init ends here, so its callback is neither stored nor run.
    if (m_bInitialized) return;
    onInitAction = std::move(onInitCallback);
    // Set before the callback runs, so an Init call made from inside that callback returns at once
    // instead of recursing.
    m_bInitialized = true;
    eng::log_warning("VeltrixPaymentPCStubMgr::Init()");
    if (onInitAction) onInitAction();
}

void VeltrixPaymentPCStubMgr::Login(std::shared_ptr<ILoginCallback> callback) {
    // The login completes with an empty message during this call; OnLoginFailed is not used here.
    if (callback) callback->OnLoginComplete("");
}

void VeltrixPaymentPCStubMgr::AddProducts(const GameStoreProduct& product) {
    auto& products = GetProductDictionary();
    // The first registration of an id wins: adding "gem" again with another Consumable value
    // leaves the stored record as it was.
    if (products.count(product.ProductID)) return;
    eng::log_info("[VeltrixPaymentPCStubMgr]add product " + product.ProductID);
    products[product.ProductID] = product;
}

std::map<std::string, GameStoreProduct>& VeltrixPaymentPCStubMgr::GetProductDictionary() {
    // This is a reference to the facade's own map, not a copy, so a product added through either
    // object is seen by both.
    return VeltrixPaymentMgr::Instance(engine()).ProductDictionary;
}

void VeltrixPaymentPCStubMgr::BuyConsumable(const GameStorePurchaserOptions& options) {
    // All three members are replaced, even by empty callbacks, before BuyProduct reads them.
    // Calling BuyProduct directly finds them empty, and then no dialog opens.
    consumableDelegate = options.consumableDelegate;
    nonconsumableDelegate = options.nonconsumableDelegate;
    failDelegate = options.failDelegate;
    BuyProduct(options.product);
}

void VeltrixPaymentPCStubMgr::BuyProduct(const std::string& id) {
    auto& products = GetProductDictionary();
    auto it = products.find(id);
    PaymentCallback fail = failDelegate;
    if (it != products.end()) {
        eng::log_info("product found :" + id);
        const bool consumable = it->second.Consumable;
        // The stored product's flag, not the caller, decides which success callback applies. The
        // local copies done and fail do not depend on the members cleared below.
        PaymentCallback done = consumable ? consumableDelegate : nonconsumableDelegate;
        if (done) {
            eng::log_info(std::string(consumable ? "consumableDelegate found :" : "nonconsumableDelegate found :") + id);
            eng::Object* made = engine().resources().instantiate(engine(), kFakeStoreDialogTemplate, &object());
            if (auto* dialog = made ? made->get<FakeStoreDialog>() : nullptr) dialog->ButItem(id, done, fail);
        }
    } else {
        eng::log_info(std::string("错误") + ":" + "暂时无法购买指定的商品");
        if (fail) fail(PaymentCallbackMsg("product not found"));
    }
    // Clearing the members keeps this purchase's callbacks from leaking into the next one.
    consumableDelegate = nullptr;
    nonconsumableDelegate = nullptr;
    failDelegate = nullptr;
}

void VeltrixPaymentPCStubMgr::RestorePurchases(RestoreCallback callback) {
    restoreDelegate = callback;
    eng::log_warning("RestorePurchasesore ");
    // The empty list means nothing was restored.
    if (callback) callback({});
}

void VeltrixPaymentPCStubMgr::EnablePaymentSandbox(bool on) {
    eng::log_info(std::string("Sandbox enabled :") + (on ? "True" : "False"));
}

void VeltrixPaymentPCStubMgr::GetPriceTable(PriceTableCallback callback) {
    // An empty JSON object is valid input for GProductPrice::ParseJsonData and gives an empty map
    // without an error log.
    if (callback) callback("{}");
}

void VeltrixPaymentPCStubMgr::GetSubscriptionDetails(SubscriptionCallback callback) {
    if (callback) callback(std::nullopt);
}

void VeltrixPaymentPCStubMgr::ShowSystemAlert(const std::string& title, const std::string& desc) {
    eng::log_info(title + ":" + desc);
}

}  // namespace veltrix
