/*
 * Keeps one process-wide table of products and uses it for registration, price display and
 * purchases through the payment facade. Init registers the rows once, and the callback handed to
 * the facade's own Init requests prices, which then replace the built-in ones in the table. A
 * purchase by kind is turned into one by id, looked up in the same table and sent on by
 * Buyinternal. The table and the initialized flag are reset together, so a new engine registers
 * its products again from the built-in rows.
 */
#include "publisher/game_iap_manager.hpp"

#include "engine/core/state_home.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "publisher/veltrix_payment_mgr.hpp"

namespace Game::Managers {

namespace {

// Builds a row from the few values that differ between products. Description copies the name and
// the localized price copies the plain one, until UpdatePrice brings separate values; the "$" here
// replaces the struct's default currency "CNY".
IAPProdcutItem row(E_ITEMIAPType type, const char* icon, const char* id, const char* name, const char* price) {
    IAPProdcutItem item;
    item.GameIAPType = type;
    item.IconPath = icon;
    item.PurchaseID = id;
    item.IsConsumable = true;
    item.ItemName = name;
    item.ItemDesc = name;
    item.Price = price;
    item.LocalizedPrice = price;
    item.CurrencyType = "$";
    return item;
}

// Returns fresh rows on each call, so both the first use of the table and a later reset start from
// the same prices. The order matters: GetPriceLabelByIndex addresses rows by position.
std::vector<IAPProdcutItem> built_in() {
    using T = E_ITEMIAPType;
    return {
        row(T::item1, "item1", GameProducts::item1, "오브 100개", "0.99"),
        row(T::item2, "item2", GameProducts::item2, "오브 600개", "2.99"),
        row(T::item3, "item3", GameProducts::item3, "오브 1200개", "4.99"),
        row(T::item4, "item4", GameProducts::item4, "오브 4000개", "9.99"),
        row(T::item5, "item5", GameProducts::item5, "오브 7600개", "19.99"),
        row(T::item6, "item6", GameProducts::item6, "오브 7600개", "19.99"),
    };
}

bool initialized = false;

// Assigning the table replaces its rows, so a pointer obtained from GetItem before this must not
// be used after it.
void forget() {
    IAPProductstTable::Data() = built_in();
    initialized = false;
}
const eng::StateHome::Entry kForgetIap{&forget};

}  // namespace

// The function-local static is built on first use, so the table is ready even for a caller that
// runs during static initialization.
std::vector<IAPProdcutItem>& IAPProductstTable::Data() {
    static std::vector<IAPProdcutItem> data = built_in();
    return data;
}

IAPProdcutItem* IAPProductstTable::GetItem(E_ITEMIAPType type) {
    for (IAPProdcutItem& item : Data())
        if (item.GameIAPType == type) return &item;
    return nullptr;
}

// Both sides are lowered before comparing, so "COM.BRASKET.LUMBREL.FIXED1" finds the item6 row.
// The pointer leads into the shared table, and null means no row matched.
IAPProdcutItem* IAPProductstTable::GetItem(const std::string& key) {
    const std::string wanted = eng::to_lower_ascii(key);
    for (IAPProdcutItem& item : Data())
        if (eng::to_lower_ascii(item.PurchaseID) == wanted) return &item;
    return nullptr;
}

// Ids must match exactly here, letter case included, unlike in GetItem. A row whose id is absent
// from the map keeps the price, localized price and currency it had.
void IAPProductstTable::UpdatePrice(const std::map<std::string, veltrix::GProductPrice>& prices) {
    for (IAPProdcutItem& item : Data()) {
        auto it = prices.find(item.PurchaseID);
        if (it == prices.end()) continue;
        item.Price = it->second.Price;
        item.LocalizedPrice = it->second.LocalizedPrice;
        item.CurrencyType = it->second.CurrencyType;
    }
}

std::string IAPProductstTable::GetCurrencyTag(const std::string& c) { return veltrix::VeltrixPaymentMgr::GetCurrencyTag(c); }

bool GameProducts::IsNoncosumable(const std::string& id) {
    for (const IAPProdcutItem& item : IAPProductstTable::Data())
        if (item.PurchaseID == id && !item.IsConsumable) return true;
    return false;
}

bool& GameIAPManager::IsInitialized() { return initialized; }

void GameIAPManager::Init(eng::Engine& engine) {
    if (initialized) return;
    // Set before the registration starts, so a nested or repeated Init returns at once instead of
    // adding the products twice.
    initialized = true;
    InitAllProducts(engine);
}

void GameIAPManager::InitAllProducts(eng::Engine& engine) {
    veltrix::VeltrixPaymentMgr& facade = veltrix::VeltrixPaymentMgr::Instance(engine);
    // The callback stores this raw pointer, so the engine has to outlive any call the facade makes
    // to it.
    eng::Engine* e = &engine;
    facade.Init([e] { RequestNetworkPrice(*e, UpdateItems); });
    for (const IAPProdcutItem& item : IAPProductstTable::Data()) {
        facade.AddProducts(veltrix::GameStoreProduct(item.PurchaseID, item.PurchaseID, item.PurchaseID,
                                                     item.IsConsumable ? veltrix::E_GameStoreConsumable::Consumable
                                                                       : veltrix::E_GameStoreConsumable::NonConsumable));
    }
    facade.SetEnvironment();
}

// The text passed to the callback is ignored; the prices are read from the facade's PriceDict.
// onDoneAction runs after the table is updated, so it can read the new prices, and it may be
// empty.
void GameIAPManager::RequestNetworkPrice(eng::Engine& engine, std::function<void()> onDoneAction) {
    veltrix::VeltrixPaymentMgr::Instance(engine).GetPriceTable([onDoneAction](const std::string&) {
        IAPProductstTable::UpdatePrice(veltrix::VeltrixPaymentMgr::PriceDict());
        if (onDoneAction) onDoneAction();
    });
}

// Resolves the kind to its product id and continues in the overload below. If the table has no
// such row, onFail gets the message and no purchase starts.
void GameIAPManager::BuyItem(eng::Engine& engine, E_ITEMIAPType type, TextCallback onSuccess, TextCallback onFail) {
    const IAPProdcutItem* item = IAPProductstTable::GetItem(type);
    if (!item) {
        if (onFail) onFail("[6001]错误的参数，当前商品已下架，请稍后重试。");
        return;
    }
    BuyItem(engine, item->PurchaseID, std::move(onSuccess), std::move(onFail));
}

void GameIAPManager::BuyItem(eng::Engine& engine, const std::string& productId, TextCallback onSuccess,
                             TextCallback onFail) {
    eng::log_info("GameIAPManager::BuyItem()," + productId);
    const IAPProdcutItem* item = IAPProductstTable::GetItem(productId);
    if (!item) {
        if (onFail) onFail("IAPProdcutItem is null, check your productId: " + productId);
        return;
    }
    // The lambdas hold their own copies of the callbacks and the id, so they stay valid after this
    // call returns. onSuccess receives the id as the caller spelled it, while the purchase itself
    // uses the spelling in the row.
    Buyinternal(
        engine, *item,
        [onSuccess, productId](const veltrix::IPaymentCallbackMsg&) {
            if (onSuccess) onSuccess(productId);
        },
        [onFail](const veltrix::IPaymentCallbackMsg& msg) {
            if (onFail) onFail(msg.GetMsg());
        });
}

void GameIAPManager::Buyinternal(eng::Engine& engine, const IAPProdcutItem& item, veltrix::PaymentCallback success,
                                 veltrix::PaymentCallback fail) {
    veltrix::GameStorePurchaserOptions opt;
    // The success callback goes into just one of the two delegates, chosen by IsConsumable, so the
    // row's flag must agree with the kind under which InitAllProducts registered it.
    opt.product = item.PurchaseID;
    (item.IsConsumable ? opt.consumableDelegate : opt.nonconsumableDelegate) = std::move(success);
    opt.failDelegate = std::move(fail);
    veltrix::VeltrixPaymentMgr::Instance(engine).BuyProduct(std::move(opt));
}

void GameIAPManager::RestorePurchase(eng::Engine& engine, veltrix::RestoreCallback onDoneAction) {
    veltrix::VeltrixPaymentMgr::Instance(engine).RestorePurchases(std::move(onDoneAction));
}

std::string GameIAPManager::GetCurrencyTag(const std::string& tag) { return veltrix::VeltrixPaymentMgr::GetCurrencyTag(tag); }

// The index is a position in the table, so with the six built-in rows 0 to 5 give a label. It uses
// Price, not LocalizedPrice, and puts the tag for the currency in front.
std::string GameIAPManager::GetPriceLabelByIndex(int no) {
    auto& data = IAPProductstTable::Data();
    if (no < 0 || static_cast<std::size_t>(no) >= data.size()) return "";
    const IAPProdcutItem& item = data[static_cast<std::size_t>(no)];
    return GetCurrencyTag(item.CurrencyType) + item.Price + " " + item.CurrencyType;
}

}  // namespace Game::Managers
