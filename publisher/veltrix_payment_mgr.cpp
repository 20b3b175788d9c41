#include "publisher/veltrix_payment_mgr.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/state_home.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"
#include "publisher/fake_store_dialog.hpp"
#include "publisher/veltrix_payment_android_mgr.hpp"

namespace veltrix {

namespace {

constexpr const char* kNotSet = "error: Please SetEnvironment first.";
constexpr int kOverlaySortOrder = 950;

// The map is a function-local static, built on first use, so code running during static
// initialisation can reach it without depending on the order of globals.
std::map<std::string, GProductPrice>& prices() {
    static std::map<std::string, GProductPrice> dict;
    return dict;
}
void forget_prices() { prices().clear(); }
// Hands the clearing function to the engine's state registry, because a static map would otherwise
// keep its prices for as long as the process lives.
const eng::StateHome::Entry kForgetPrices{&forget_prices};

// The failure callback is optional. Calling an empty std::function throws, hence the test.
void call_fail(const PaymentCallback& fail, const std::string& text) {
    if (fail) fail(PaymentCallbackMsg(text));
}

// Each callback of the options, followed by letting go of the purchase's
// hold on the overlay.
PaymentCallback then_release(PaymentCallback f, std::function<void()> release) {
    return [f = std::move(f), release = std::move(release)](const IPaymentCallbackMsg& msg) {
        if (f) f(msg);
        release();
    };
}

}  // namespace

std::map<std::string, GProductPrice>& VeltrixPaymentMgr::PriceDict() { return prices(); }

IPaymentMgr* VeltrixPaymentMgr::platform() const { return m_platform_component ? platformPayMgr : nullptr; }

void VeltrixPaymentMgr::Init(std::function<void()> onInitAction) {
    if (isInit) return;
    if (eng::Object* wait = engine().resources().instantiate(engine(), kModelWaitTemplate, &object())) {
        wait->set_local_position({0, 0, 0});
        wait->set_active(false);
        m_modelWait = wait;
    }
    isInit = true;
    VeltrixPaymentAndroidMgr& bridge = VeltrixPaymentAndroidMgr::Instance(engine());
    bridge.Init(std::move(onInitAction));
    m_platform_component = &bridge;
    platformPayMgr = &bridge;
}

void VeltrixPaymentMgr::Login(std::shared_ptr<ILoginCallback> callback) {
    if (IPaymentMgr* p = platform()) p->Login(std::move(callback));
}

void VeltrixPaymentMgr::AddProducts(const GameStoreProduct& product) {
    if (IPaymentMgr* p = platform()) {
        p->AddProducts(product);
        return;
    }
    // The first registration of an id wins; a repeat leaves the stored product unchanged.
    if (!ProductDictionary.count(product.ProductID)) {
        eng::log_info("[VeltrixPaymentAndroidMgr]add product " + product.ProductID);
        ProductDictionary[product.ProductID] = product;
    }
}

void VeltrixPaymentMgr::SetEnvironment() {
    bIsEnvSet = true;
    if (IPaymentMgr* p = platform()) {
        p->SetEnvironment();
        // The prices land in PriceDict whoever asked.
        if (IPaymentMgr* again = platform()) again->GetPriceTable([](const std::string&) {});
    }
}

// Both refusals answer through failCallback before any routine starts, so the overlay is not shown
// for them. The product's Consumable flag picks which delegate gets successCallback, and the other
// stays empty.
void VeltrixPaymentMgr::BuyProduct(const std::string& productID, PaymentCallback successCallback,
                                   PaymentCallback failCallback) {
    if (!bIsEnvSet) {
        eng::log_error("[VeltrixPaymentMgr] ERROR : Please SetEnvironment first.");
        call_fail(failCallback, kNotSet);
        return;
    }
    std::map<std::string, GameStoreProduct>& products = GetProductDictionary();
    auto it = products.find(productID);
    if (it == products.end()) {
        eng::log_error("[VeltrixPaymentMgr] product_id: [" + productID + "] not exist, please try AddProducts()");
        call_fail(failCallback, "error: please try AddProducts");
        return;
    }
    GameStorePurchaserOptions opt;
    opt.product = productID;
    (it->second.Consumable ? opt.consumableDelegate : opt.nonconsumableDelegate) = std::move(successCallback);
    opt.failDelegate = std::move(failCallback);
    BuyProduct(std::move(opt));
}

void VeltrixPaymentMgr::BuyProduct(GameStorePurchaserOptions opt) {
    start_routine(purchase(std::move(opt), kPurchaseDelaySeconds));
}

eng::Routine VeltrixPaymentMgr::purchase(GameStorePurchaserOptions opt, float delay) {
    if (!bIsEnvSet) {
        eng::log_error("[VeltrixPaymentMgr] ERROR : Please SetEnvironment first.");
        call_fail(opt.failDelegate, kNotSet);
        co_return;
    }
    // The overlay stays while any purchase holds it: a second purchase that
    // is refused must not hide the first one's.
    ++m_waitHolds;
    Wait(true);
    const eng::Ref<VeltrixPaymentMgr> self(this);
    auto released = std::make_shared<bool>(false);
    auto release = [self, released] {
        if (*released) return;
        *released = true;
        VeltrixPaymentMgr* m = self.get();
        if (m && --m->m_waitHolds == 0) m->Wait(false);
    };
    opt.consumableDelegate = then_release(std::move(opt.consumableDelegate), release);
    opt.nonconsumableDelegate = then_release(std::move(opt.nonconsumableDelegate), release);
    opt.failDelegate = then_release(std::move(opt.failDelegate), release);
    co_await eng::wait_real_seconds(delay);
    if (IPaymentMgr* p = platform()) p->BuyConsumable(opt);
    // A store that does not answer in time gets the player back: the order
    // stays open at the bridge and is still answered when the store answers.
    co_await eng::wait_real_seconds(
        static_cast<float>(engine().config().get_double(kPurchaseTimeoutKey, kPurchaseTimeoutDefault)));
    release();
}

// Direct path to the bridge: no environment check, overlay or delay, unlike BuyProduct.
void VeltrixPaymentMgr::BuyConsumable(const GameStorePurchaserOptions& options) {
    if (IPaymentMgr* p = platform()) p->BuyConsumable(options);
}

void VeltrixPaymentMgr::RefreshRecipt() {
    if (IPaymentMgr* p = platform()) p->RefreshRecipt();
}

// The refresh request goes out at once and the restore itself follows from the routine. The bridge
// is looked up afresh after the pause, as it may have been destroyed meanwhile.
void VeltrixPaymentMgr::RestorePurchases(RestoreCallback callback) {
    if (IPaymentMgr* p = platform()) p->RefreshRecipt();
    start_routine(restore(std::move(callback)));
}

eng::Routine VeltrixPaymentMgr::restore(RestoreCallback callback) {
    co_await eng::wait_real_seconds(kRestoreDelaySeconds);
    if (IPaymentMgr* p = platform()) p->RestorePurchases(std::move(callback));
}

void VeltrixPaymentMgr::EnablePaymentSandbox(bool on) {
    if (IPaymentMgr* p = platform()) p->EnablePaymentSandbox(on);
}

void VeltrixPaymentMgr::GetPriceTable(PriceTableCallback callback) {
    if (IPaymentMgr* p = platform()) p->GetPriceTable(std::move(callback));
}

void VeltrixPaymentMgr::GetSubscriptionDetails(SubscriptionCallback callback) {
    if (IPaymentMgr* p = platform()) p->GetSubscriptionDetails(std::move(callback));
}

std::optional<RawPurchaseDetailInfo> VeltrixPaymentMgr::FindRawPurchaseDetailInfoByCpOrderNo(const std::string& no) {
    if (IPaymentMgr* p = platform()) return p->FindRawPurchaseDetailInfoByCpOrderNo(no);
    return std::nullopt;
}

// Callers get a reference they may write to, so without a bridge the spare map is emptied first
// and entries from an earlier caller do not show up.
std::map<std::string, GameStoreProduct>& VeltrixPaymentMgr::GetProductDictionary() {
    if (IPaymentMgr* p = platform()) return p->GetProductDictionary();
    m_no_products.clear();
    return m_no_products;
}

// An id with no stored price gets the default price, so callers need no missing case.
GProductPrice VeltrixPaymentMgr::GetLocalPrice(const std::string& productId) const {
    auto it = prices().find(productId);
    return it == prices().end() ? GProductPrice::GetDefaultPrice() : it->second;
}

std::string VeltrixPaymentMgr::GetCurrencyTag(std::string_view currencyType) {
    std::string upper(currencyType);
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes. For example "krw" becomes "KRW" and gives the won sign,
    // while "gbp" or an empty text falls through to the dollar sign.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "CNY" || upper == "JPY") return "￥";
    if (upper == "KOR" || upper == "KRW") return "₩";
    if (upper == "EUR") return "€";
    return "$";
}

void VeltrixPaymentMgr::Wait(bool show) {
    if (eng::Object* wait = m_modelWait.get()) wait->set_active(show);
}

bool VeltrixPaymentMgr::waiting() const {
    const eng::Object* wait = m_modelWait.get();
    return wait && wait->active_self();
}

// ---- GameChannelFacade ----

void GameChannelFacade::Init(eng::Engine& engine, std::function<void()> onComplete) {
    VeltrixPaymentMgr::Instance(engine).Init(std::move(onComplete));
}

void GameChannelFacade::SetAllProductsInfo(eng::Engine& engine, const std::vector<GameStoreProduct>& products) {
    VeltrixPaymentMgr& mgr = VeltrixPaymentMgr::Instance(engine);
    // The whole list is added before SetEnvironment, which asks for the price table straight away.
    for (const GameStoreProduct& p : products) mgr.AddProducts(p);
    mgr.SetEnvironment();
}

void GameChannelFacade::Login(eng::Engine& engine, std::function<void(const std::string&)> onSuccess,
                              std::function<void(const std::string&)> onFail) {
    Login(engine, std::make_shared<LoginCallback>(std::move(onSuccess), std::move(onFail)));
}

void GameChannelFacade::Login(eng::Engine& engine, std::shared_ptr<ILoginCallback> callback) {
    // Goes to the bridge directly; with no bridge, neither callback method is called.
    if (IPaymentMgr* p = VeltrixPaymentMgr::Instance(engine).platform()) p->Login(std::move(callback));
}

void GameChannelFacade::RequestNetworkPrice(eng::Engine& engine, PriceTableCallback onDone) {
    if (IPaymentMgr* p = VeltrixPaymentMgr::Instance(engine).platform()) p->GetPriceTable(std::move(onDone));
}

// The caller's isConsumable flag alone picks the success delegate. The product dictionary is not
// consulted, so an unknown id is not refused here as it is by the id overload of BuyProduct.
void GameChannelFacade::BuyItem(eng::Engine& engine, const std::string& productId, bool isConsumable,
                                PaymentCallback success, PaymentCallback fail) {
    GameStorePurchaserOptions opt;
    opt.product = productId;
    (isConsumable ? opt.consumableDelegate : opt.nonconsumableDelegate) = std::move(success);
    opt.failDelegate = std::move(fail);
    VeltrixPaymentMgr::Instance(engine).BuyProduct(std::move(opt));
}

void GameChannelFacade::RestorePurchase(eng::Engine& engine, RestoreCallback onDone) {
    VeltrixPaymentMgr::Instance(engine).RestorePurchases(std::move(onDone));
}

// ---- templates ----

void register_payment_templates(eng::Engine& engine) {
    namespace kit = frame::kit;
    namespace palette = frame::palette;
    // Only stores the builder, which runs when Init instantiates the template by this name. Init
    // does that once, so registration has to come before it.
    engine.resources().register_template(kModelWaitTemplate, [](eng::Engine&, eng::Object& root) {
        root.add<eng::Canvas>()->set_sort_order(kOverlaySortOrder);
        eng::Object* shade = root.create_child("Backdrop");
        shade->add<eng::RectTransform>()->stretch();
        auto* img = shade->add<eng::Image>();
        img->set_color(palette::Backdrop);
        img->set_raycast_target(true);  // nothing under it takes a touch while a purchase is out
        // The panel must exist before the next line, which finds it by name and dereferences the
        // result to hang the icon on it.
        kit::panel(root, "Panel", {200, 200});
        kit::image(*root.find_child("Panel"), "Icon", "UI/Wait", {96, 96});
    });
    register_fake_store_dialog(engine);
}

}  // namespace veltrix
