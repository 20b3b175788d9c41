// The payment layer: the facade, the store bridge against the stand-in
// store, the PC stub with its dialog, and the game's purchase glue.
#include <gtest/gtest.h>

#include "device/payment_plugin.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/frame_builder.hpp"
#include "engine/ui/text.hpp"
#include "publisher/fake_store_dialog.hpp"
#include "publisher/game_iap_manager.hpp"
#include "publisher/veltrix_payment_android_mgr.hpp"
#include "publisher/veltrix_payment_mgr.hpp"
#include "publisher/veltrix_payment_pc_stub_mgr.hpp"
#include "publisher_fixture.hpp"
#include "screen_probe.hpp"
#include "screen_tap.hpp"

namespace pubtest {
namespace {

using namespace veltrix;
using Game::Managers::E_ITEMIAPType;
using Game::Managers::GameIAPManager;
using Game::Managers::IAPProductstTable;
using device::PaymentPlugin;

constexpr const char* kItem1 = "com.brasket.lumbrel.item1";
constexpr const char* kItem3 = "com.brasket.lumbrel.item3";

// What the buyer heard, in order: "ok:<msg>" or "fail:<msg>".
struct Buyer {
    std::vector<std::string> heard;
    // The callbacks hold this Buyer's address, so it must stay in place until its purchase has
    // been answered or can no longer be.
    PaymentCallback ok() {
        return [this](const IPaymentCallbackMsg& m) { heard.push_back("ok:" + m.GetMsg()); };
    }
    PaymentCallback fail() {
        return [this](const IPaymentCallbackMsg& m) { heard.push_back("fail:" + m.GetMsg()); };
    }
};

// Purchases take one of two routes here. facade().BuyProduct() shows the waiting overlay and
// passes the order on after a short delay, so its tests run for seconds; buy() goes to the bridge
// at once and needs a few frames. The three accessors look their object up from engine() on each
// call, because restart() and start() replace the engine and a reference kept across them would
// belong to the old one.
class Payment : public PublisherTest {
protected:
    VeltrixPaymentMgr& facade() { return VeltrixPaymentMgr::Instance(engine()); }
    VeltrixPaymentAndroidMgr& bridge() { return VeltrixPaymentAndroidMgr::Instance(engine()); }
    PaymentPlugin& store() { return *PaymentPlugin::of(engine()); }
    // The facade ready to sell the product ids given (consumable unless "nc:").
    void open_store(std::initializer_list<std::string> ids = {kItem1}) {
        facade().Init(nullptr);
        for (const std::string& id : ids) {
            // rfind with position 0 matches at the start of the text and nowhere else, so "nc:x"
            // becomes the non-consumable "x".
            const bool nc = id.rfind("nc:", 0) == 0;
            const std::string pid = nc ? id.substr(3) : id;
            facade().AddProducts(GameStoreProduct(pid, nc ? E_GameStoreConsumable::NonConsumable
                                                          : E_GameStoreConsumable::Consumable));
        }
        // Has to come before a purchase, which is refused until the environment is set.
        facade().SetEnvironment();
        // Gives the store's first answers time to arrive; RestoreAndPrices counts on the prices
        // being in once this returns.
        h->run_frames(3);
    }
    // Buys straight through the bridge (no 0.2 s wait, no overlay).
    void buy(const std::string& id, Buyer& b) {
        GameStorePurchaserOptions opt;
        opt.product = id;
        // Both kinds of product report to the same list, so a test can buy either without saying
        // which delegate it expects.
        opt.consumableDelegate = b.ok();
        opt.nonconsumableDelegate = b.ok();
        opt.failDelegate = b.fail();
        bridge().BuyConsumable(opt);
    }
    std::vector<device::SdkCall> paid() { return device::analytics(engine())->calls_of("onOrderPaySucc"); }
};

TEST(PaymentRecords, CurrencyTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"cny", "￥"}, {"CNY", "￥"}, {"jpy", "￥"}, {"KOR", "₩"}, {"krw", "₩"},
        {"eur", "€"},  {"USD", "$"}, {"", "$"},    {"$", "$"},
    };
    // Case is ignored, and an empty or unlisted type falls back to the dollar sign.
    for (auto [type, tag] : cases) EXPECT_EQ(VeltrixPaymentMgr::GetCurrencyTag(type), tag) << type;
}

TEST(PaymentRecords, SubscriptionStatesFromReceipts) {
    // Milliseconds since 1970. The time is passed to SubscriptionDetail, so the outcome does not
    // depend on the clock of the machine; past and future lie one second to either side.
    const Date now = 1'700'000'000'000;
    const Date past = now - 1000, future = now + 1000;
    struct Case {
        const char* name;
        int type;
        Date expires, cancelled;
        int state;
        bool renewing;
    };
    using namespace SubscriptionStates;
    // kMinDate stands for a date that is not there. Expiry outranks cancellation: with both in the
    // past the state is expired, while a cancelled subscription with time left is reported as
    // cancelled. A non-renewing one counts as cancelled even though it still runs, and a missing
    // expiry date gives an unavailable state with renewal still on.
    const Case cases[] = {
        {"running", 3, future, kMinDate, SUBSCRIPTION_PURCHASED, true},
        {"expired", 3, past, kMinDate, SUBSCRIPTION_EXPIRED, false},
        {"cancelled, still running", 3, future, past, SUBSCRIPTION_CANCEL, false},
        {"expired and cancelled", 3, past, past, SUBSCRIPTION_EXPIRED, false},
        {"no expiry date", 3, kMinDate, kMinDate, SUBSCRIPTION_UNAVAILABLE, true},
        {"non-renewing", 2, future, kMinDate, SUBSCRIPTION_CANCEL, false},
        {"consumable", 0, future, kMinDate, SUBSCRIPTION_UNAVAILABLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppleInAppPurchaseReceipt r;
        r.productID = "sub";
        r.transactionID = "t1";
        r.productType = c.type;
        r.subscriptionExpirationDate = c.expires;
        r.cancellationDate = c.cancelled;
        r.purchaseDate = now - 5000;
        const SubscriptionDetail d("sub", r, now);
        EXPECT_EQ(d.state, c.state);
        EXPECT_EQ(d.autoRenewing, c.renewing);
        // The transaction id is carried over for the two subscription types and left empty for a
        // consumable.
        EXPECT_EQ(d.transactionId, c.type == 2 || c.type == 3 ? "t1" : "");
    }
}

TEST(PaymentRecords, DetailsDatesAndJson) {
    SubscriptionResponseData data;
    SubscriptionDetail a("p"), b("p"), c("q");
    a.sku = "first";
    b.sku = "second";
    data.result = std::vector<SubscriptionDetail>{a, b, c};
    ASSERT_TRUE(data.GetDetailByProductId("p"));
    // With two details for one product the later one wins.
    EXPECT_EQ(data.GetDetailByProductId("p")->sku, "second");
    EXPECT_FALSE(data.GetDetailByProductId("r"));
    // A result code of 1 hides the details, although the list is still filled.
    data.code = 1;
    EXPECT_FALSE(data.GetDetailByProductId("p"));

    SubscriptionDetail d;
    d.purchaseDateTicks = 946684799999;  // a millisecond before 2000
    EXPECT_EQ(d.GetPurchaseDate(), kMinDate);
    // The limit itself counts as a date: this value comes back unchanged, while one millisecond
    // less gave kMinDate.
    d.purchaseDateTicks = 946684800000;
    EXPECT_EQ(d.GetPurchaseDate(), 946684800000);

    SubscriptionDetail j;
    // Fields are read one by one, so a wrong type costs that field and not the whole parse: the
    // number 7 leaves productId empty and the text "1" leaves state at its default, yet the call
    // succeeds.
    EXPECT_TRUE(j.FromJson(R"({"productId":7,"sku":"s","state":"1","autoRenewing":true,"purchaseDateTicks":5})"));
    EXPECT_EQ(j.productId, "");  // wrong type: skipped
    EXPECT_EQ(j.sku, "s");
    EXPECT_EQ(j.state, SubscriptionStates::SUBSCRIPTION_UNAVAILABLE);
    EXPECT_TRUE(j.autoRenewing);
    EXPECT_EQ(j.purchaseDateTicks, 5);
    // Valid JSON that is not an object is refused, as is empty text.
    EXPECT_FALSE(j.FromJson("[1]"));
    EXPECT_FALSE(j.FromJson(""));
    SubscriptionDetail back;
    ASSERT_TRUE(back.FromJson(j.ToJson()));
    EXPECT_EQ(back.ToJson(), j.ToJson());
}

TEST(PaymentRecords, OrderTextAndPriceParse) {
    // A product made from one id repeats it in all three name fields. The text ends in a comma,
    // which leaves an empty last field.
    EXPECT_EQ(VeltrixPaymentAndroidMgr::order_text(GameStoreProduct(kItem1, E_GameStoreConsumable::Consumable)),
              std::string(kItem1) + "," + kItem1 + "," + kItem1 + ",true,");
    EXPECT_EQ(VeltrixPaymentAndroidMgr::order_text(GameStoreProduct("a", "b", "c", E_GameStoreConsumable::NonConsumable)),
              "a,b,c,false,");
    // The fields are joined by commas, so a comma inside one would shift those after it; such a
    // product gets no order text at all.
    EXPECT_FALSE(VeltrixPaymentAndroidMgr::order_text(GameStoreProduct("a", "b,c", "d", E_GameStoreConsumable::Consumable)));
    // The whole text has to be a finite number, or the price is 0. "¥6.00" fails on its sign and
    // "1,99" on its comma; NaN and the infinities, which some parsers accept, are turned away too.
    const std::pair<const char*, float> prices[] = {{"6.00", 6},  {"19.99", 19.99f}, {"¥6.00", 0}, {"1,99", 0},
                                                    {"", 0},      {"NaN", 0},        {"inf", 0},   {"-inf", 0}};
    for (auto [text, value] : prices) EXPECT_FLOAT_EQ(VeltrixPaymentAndroidMgr::parse_price(text), value) << text;
}

TEST_F(Payment, PurchaseBeforeSetEnvironmentFailsOnceWithoutTheOverlay) {
    facade().Init(nullptr);
    Buyer b;
    // Both forms of BuyProduct are tried, the one with two callbacks and the one with options, and
    // each must fail by itself.
    facade().BuyProduct(kItem1, b.ok(), b.fail());
    GameStorePurchaserOptions opt;
    opt.product = kItem1;
    opt.failDelegate = b.fail();
    facade().BuyProduct(opt);
    // A full second, well beyond the purchase delay, so that a repeated failure or an order sent
    // late would show up below.
    h->run_seconds(1);
    EXPECT_EQ(b.heard, (std::vector<std::string>{"fail:error: Please SetEnvironment first.",
                                                 "fail:error: Please SetEnvironment first."}));
    EXPECT_FALSE(facade().waiting());
    EXPECT_EQ(store().count("PurchaseItem"), 0);
    // Unknown products, once the store is open.
    facade().SetEnvironment();
    facade().BuyProduct("nothing", b.ok(), b.fail());
    // Checked without running a frame: an unknown product is refused inside the call.
    EXPECT_EQ(b.heard.back(), "fail:error: please try AddProducts");
    // An unknown product still gets a usable price record, zero in CNY.
    const GProductPrice none = facade().GetLocalPrice("nothing");
    EXPECT_EQ(none.Price, "0");
    EXPECT_EQ(none.CurrencyType, "CNY");
}

TEST_F(Payment, OverlayHidesAfterEachKindOfAnswer) {
    struct Case {
        const char* name;
        PaymentPlugin::Answer answer;
        std::string result;
        const char* heard_prefix;
    };
    // The first two cases use the same kind of answer and differ in the code alone: 9000 pays,
    // 6001 does not. In the third the failure message decides, and the 9000 set beside it has no
    // effect.
    const Case cases[] = {
        {"success", PaymentPlugin::Answer::Normal, "9000", "ok:"},
        {"result code", PaymentPlugin::Answer::Normal, "6001", "fail:"},
        {"failure message", PaymentPlugin::Answer::Fail, "9000", "fail:user cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_store();
        store().script(c.answer);
        store().set_result_code(c.result);
        Buyer b;
        facade().BuyProduct(kItem1, b.ok(), b.fail());
        // The overlay is up as soon as BuyProduct returns, before a frame has run.
        EXPECT_TRUE(facade().waiting());
        h->run_seconds(0.5);
        ASSERT_EQ(b.heard.size(), 1u);
        EXPECT_EQ(b.heard[0].rfind(c.heard_prefix, 0), 0u) << b.heard[0];
        EXPECT_FALSE(facade().waiting());
        // The next case then starts with a new engine and a store without orders or scripts.
        restart();
    }
}

TEST_F(Payment, PurchaseAnswersReachTheirBuyerOnce) {
    open_store({kItem1, kItem3});
    Buyer b;
    // A refusal for lack of network does not block the next purchase.
    store().set_network(false);
    buy(kItem1, b);
    // Heard without a frame in between, so the refusal comes from inside the purchase call.
    EXPECT_EQ(b.heard, (std::vector<std::string>{"fail:Network Error"}));
    store().set_network(true);
    buy(kItem1, b);
    EXPECT_EQ(store().calls().back(),
              std::string("PurchaseItem(") + kItem1 + "," + kItem1 + "," + kItem1 + ",true,)");
    // A second purchase while one is out is refused on its own callback.
    Buyer other;
    // A different product on purpose: one purchase may be out at a time, whatever it is for.
    buy(kItem3, other);
    EXPECT_EQ(other.heard, (std::vector<std::string>{"fail:purchase in progress"}));
    h->run_frames(2);
    // The number order-1 shows that neither refused attempt took an order from the store.
    EXPECT_EQ(b.heard.back(), std::string("ok:") + kItem1 + ",9000,order-1");
    EXPECT_FALSE(bridge().purchasing());

    // The answer table: code, field count, product.
    struct Case {
        const char* name;
        std::string answer;
        const char* heard;
    };
    // The first two answers name the pending product and so end its purchase: a code other than
    // 9000 fails, and so does 9000 without the third field. The buyer hears the answer text whole.
    // The last one names another product, marked by the nullptr.
    const Case cases[] = {
        {"cancelled", std::string(kItem1) + ",6001,o9", "fail:"},
        {"two fields", std::string(kItem1) + ",9000", "fail:"},
        {"unregistered id", "com.other.x,9000,o9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Buyer x;
        // Keeps the store silent, so the one answer the buyer can hear is the one sent by hand
        // below. A script serves a single purchase and is set again each round.
        store().script(PaymentPlugin::Answer::Missing);
        buy(kItem1, x);
        h->run_frames(2);
        engine().bridge().send_message(kPaymentObjectName, "OnProcessPurchaseCallback", c.answer);
        h->run_frames(2);
        if (c.heard) {
            EXPECT_EQ(x.heard, (std::vector<std::string>{c.heard + c.answer}));
            EXPECT_FALSE(bridge().purchasing());
        } else {
            // Another product's answer is not this purchase's: it stays out.
            EXPECT_TRUE(x.heard.empty());
            EXPECT_TRUE(bridge().purchasing());
            // Ends the purchase while x still exists, as its callbacks point at it.
            engine().bridge().send_message(kPaymentObjectName, "OnPurchaseFailedCallback", "gone");
            h->run_frames(2);
            EXPECT_EQ(x.heard, (std::vector<std::string>{"fail:gone"}));
        }
    }
}

TEST_F(Payment, DuplicateLateAndStrayAnswersCreditOnce) {
    open_store({kItem1, kItem3});
    Buyer b;
    store().script(PaymentPlugin::Answer::Duplicate);
    buy(kItem1, b);
    h->run_frames(3);
    EXPECT_EQ(b.heard.size(), 1u);
    EXPECT_EQ(paid().size(), 1u);  // one paid report for one order
    // The second copy finds no purchase waiting and is set aside here, neither paid nor reported
    // again.
    EXPECT_EQ(bridge().unmatched_orders().size(), 1u);

    // A late answer arriving during the next purchase reaches nobody, and the
    // new purchase is left pending.
    Buyer late, now;
    // Late holds the answer back until release(), which leaves room to end this purchase by a
    // failure and start another first.
    store().script(PaymentPlugin::Answer::Late);
    buy(kItem3, late);
    engine().bridge().send_message(kPaymentObjectName, "OnPurchaseFailedCallback", "store closed");
    h->run_frames(2);
    EXPECT_EQ(late.heard, (std::vector<std::string>{"fail:store closed"}));
    // With no answer of its own on the way, whatever reaches the new buyer after release() would
    // have to be the old one's.
    store().script(PaymentPlugin::Answer::Missing);
    buy(kItem1, now);
    store().release();  // the old purchase's answers
    h->run_frames(3);
    // The released answer names kItem3 and the pending purchase is for kItem1, so the two do not
    // match.
    EXPECT_TRUE(now.heard.empty());
    EXPECT_EQ(late.heard.size(), 1u);
    EXPECT_TRUE(bridge().purchasing());
    // One from the duplicate above and one from the late answer. Setting an order aside sends no
    // paid report, so that count stays at 1.
    EXPECT_EQ(bridge().unmatched_orders().size(), 2u);
    EXPECT_EQ(paid().size(), 1u);

    // Its own answer still reaches it; the log keeps three fields only.
    engine().bridge().send_message(kPaymentObjectName, "OnProcessPurchaseCallback",
                                   std::string(kItem1) + ",6001,order-9,secret-receipt-data");
    h->run_frames(2);
    // The buyer receives the answer uncut, with its fourth field, unlike the log.
    EXPECT_EQ(now.heard, (std::vector<std::string>{"fail:" + std::string(kItem1) + ",6001,order-9,secret-receipt-data"}));
    EXPECT_TRUE(logged(std::string("OnProcessPurchaseCallback") + kItem1 + ",6001,order-9"));
    EXPECT_FALSE(logged("secret-receipt-data"));
}

TEST_F(Payment, OutOfOrderAndMalformedAnswers) {
    open_store();
    // The purchase answer before the request answer still pays the buyer.
    Buyer b;
    store().script(PaymentPlugin::Answer::OutOfOrder);
    buy(kItem1, b);
    h->run_frames(2);
    EXPECT_EQ(b.heard, (std::vector<std::string>{std::string("ok:") + kItem1 + ",9000,order-1"}));
    EXPECT_FALSE(bridge().purchasing());
    // A malformed answer belongs to no purchase: the buyer keeps waiting, and
    // hears the failure of its own answer.
    Buyer m;
    store().script(PaymentPlugin::Answer::Malformed);
    buy(kItem1, m);
    h->run_frames(2);
    EXPECT_TRUE(m.heard.empty());
    EXPECT_TRUE(bridge().purchasing());
    // Such an answer is not set aside either, whereas a readable one for another product would be.
    EXPECT_TRUE(bridge().unmatched_orders().empty());
    engine().bridge().send_message(kPaymentObjectName, "OnPurchaseFailedCallback", "bad answer");
    h->run_frames(2);
    EXPECT_EQ(m.heard, (std::vector<std::string>{"fail:bad answer"}));
}

TEST_F(Payment, AStoreAnswerAfterTheTimeOutStillReachesItsBuyerOnly) {
    m_config.set("payment.purchase_timeout_s", "5");
    start();
    open_store();
    Buyer first, next;
    store().script(PaymentPlugin::Answer::Late);  // the store holds its answers
    facade().BuyProduct(kItem1, first.ok(), first.fail());
    h->run_seconds(4);
    EXPECT_TRUE(facade().waiting());
    h->run_seconds(2);
    EXPECT_TRUE(first.heard.empty()) << "nothing is reported at the time-out";
    EXPECT_FALSE(facade().waiting());
    EXPECT_FALSE(bridge().purchasing());
    // The next buyer of the same product, whose order the store has not named yet.
    store().script(PaymentPlugin::Answer::Missing);
    facade().BuyProduct(kItem1, next.ok(), next.fail());
    h->run_seconds(0.1);
    store().release();  // the first purchase's answers, charged after all
    h->run_seconds(0.5);
    EXPECT_EQ(first.heard, (std::vector<std::string>{std::string("ok:") + kItem1 + ",9000,order-1"}));
    EXPECT_TRUE(next.heard.empty()) << "an earlier order's success never credits the next buyer";
    EXPECT_TRUE(bridge().unmatched_orders().empty());
    EXPECT_TRUE(facade().waiting()) << "the next purchase still holds the overlay";
    engine().bridge().send_message(kPaymentObjectName, "OnProcessPurchaseCallback", std::string(kItem1) + ",9000,order-2");
    h->run_frames(2);
    EXPECT_EQ(next.heard, (std::vector<std::string>{std::string("ok:") + kItem1 + ",9000,order-2"}));
    EXPECT_FALSE(facade().waiting());
}

TEST_F(Payment, ASuccessForNoOpenOrderIsKeptOnDiskAndLogged) {
    open_store();
    engine().bridge().send_message(kPaymentObjectName, "OnProcessPurchaseCallback",
                                   std::string(kItem1) + ",9000,order-77,secret-receipt");
    h->run_frames(2);
    const auto file = engine().storage().path(VeltrixPaymentAndroidMgr::kOrdersFile);
    EXPECT_EQ(read(file), std::string(kItem1) + ",9000,order-77\n");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(logged("order without an open purchase, kept: " + std::string(kItem1) + ",9000,order-77"));
    EXPECT_EQ(paid().size(), 0u) << "no automatic grant";
    restart();  // a later run adds to the records
    open_store();
    for (const char* order : {",9000,order-78", ",9000,order-79"})
        engine().bridge().send_message(kPaymentObjectName, "OnProcessPurchaseCallback", std::string(kItem1) + order);
    h->run_frames(2);
    EXPECT_EQ(read(file), std::string(kItem1) + ",9000,order-77\n" + kItem1 + ",9000,order-78\n" + kItem1 +
                              ",9000,order-79\n");
}

TEST_F(Payment, ARefusedSecondPurchaseKeepsTheFirstsOverlayAndLogsCarryFirstFieldsOnly) {
    open_store({kItem1, kItem3});
    Buyer first, second;
    store().script(PaymentPlugin::Answer::Missing);
    facade().BuyProduct(kItem1, first.ok(), first.fail());
    h->run_seconds(0.5);
    facade().BuyProduct(kItem3, second.ok(), second.fail());
    h->run_seconds(0.5);
    EXPECT_EQ(second.heard, (std::vector<std::string>{"fail:purchase in progress"}));
    EXPECT_TRUE(facade().waiting()) << "the first purchase is still out";
    engine().bridge().send_message(kPaymentObjectName, "OnRequestPurchaseCallback",
                                   "order-5,x,1,alipay,secret-request-data");
    engine().bridge().send_message(kPaymentObjectName, "OnRestoreCallback", R"({"a":"true","b":"true","secret":"x"})");
    h->run_frames(2);
    EXPECT_FALSE(logged("secret-request-data"));
    EXPECT_FALSE(logged("secret"));
}

TEST_F(Payment, TheFacadeKeepsItsPlatformManagerAndTheBridgeItsConfiguration) {
    EXPECT_EQ(facade().platformPayMgr, nullptr);
    facade().Init(nullptr);
    EXPECT_EQ(facade().platformPayMgr, static_cast<IPaymentMgr*>(&bridge()));
    VeltrixPaymentAndroidMgr::AndroidConfig::ReadConfig("\xEF\xBB\xBF{\"SUB_CHANNEL_ID\":\"c7\",\"ACTIVE_WXPAY\":false}");
    EXPECT_EQ(VeltrixPaymentAndroidMgr::AndroidConfig::Config.SUB_CHANNEL_ID, "c7");
    EXPECT_FALSE(VeltrixPaymentAndroidMgr::AndroidConfig::Config.ACTIVE_WXPAY);
    VeltrixPaymentAndroidMgr::AndroidConfig::ReadConfig("no braces");
    EXPECT_TRUE(VeltrixPaymentAndroidMgr::AndroidConfig::Config.ACTIVE_WXPAY) << "the defaults again";
}

TEST_F(Payment, AnUnreadableStoreFileIsMovedAsideNotReplaced) {
    const auto file = engine().storage().path(PaymentPlugin::kFileName);
    std::filesystem::create_directories(data_dir());
    write(file, "{\"owned\": [\"com.brasket.lumbrel.fixed1\"");
    EXPECT_TRUE(store().owned().empty());
    EXPECT_EQ(read(file.string() + ".broken-1"), "{\"owned\": [\"com.brasket.lumbrel.fixed1\"");
}

TEST_F(Payment, RestoreAndPrices) {
    open_store({"nc:com.brasket.lumbrel.fixed1"});
    // Restore order and values: only the exact "true".
    engine().bridge().send_message(kPaymentObjectName, "OnRestoreCallback", "{}");
    // A marker that tells an empty list delivered by the callback from a callback that never came.
    std::vector<std::string> got{"untouched"};
    bridge().RestorePurchases([&](const std::vector<std::string>& ids) { got = ids; });
    got = {"untouched"};
    h->run_frames(2);
    EXPECT_TRUE(got.empty());
    bridge().RestorePurchases([&](const std::vector<std::string>& ids) { got = ids; });
    bridge().OnRestoreCallback(R"({"z":"true","a":"false","m":"TRUE","b":"true"})");
    // The ids keep the order of the answer, z before b, and "TRUE" does not count as true.
    EXPECT_EQ(got, (std::vector<std::string>{"z", "b"}));
    // Offline: an empty list at once.
    store().set_network(false);
    got = {"untouched"};
    bridge().RestorePurchases([&](const std::vector<std::string>& ids) { got = ids; });
    EXPECT_TRUE(got.empty());

    // A price answer without braces changes nothing and still reaches the askers.
    const auto before = VeltrixPaymentMgr::PriceDict();
    EXPECT_EQ(before.at(kItem1).Price, "6.00");
    std::vector<std::string> answers;
    bridge().GetPriceTable([&](const std::string& t) { answers.push_back("a:" + t); });
    bridge().GetPriceTable([&](const std::string& t) { answers.push_back("b:" + t); });
    h->run_frames(2);
    EXPECT_EQ(answers.size(), 2u);  // every pending asker
    answers.clear();
    bridge().GetPriceTable([&](const std::string& t) { answers.push_back(t); });
    engine().bridge().send_message(kPaymentObjectName, "OnPriceGetCallback", "no prices");
    bridge().OnPriceGetCallback("no prices");
    // The text is sent twice, once as a message and once directly, but a single answer is
    // recorded, since an asker is dropped once it has been told.
    EXPECT_EQ(answers, (std::vector<std::string>{"no prices"}));
    EXPECT_EQ(VeltrixPaymentMgr::PriceDict().size(), before.size());

    // A subscription answer that cannot be read calls back with none.
    bool called = false;
    bridge().GetSubscriptionDetails([&](const std::optional<SubscriptionResponseData>& d) {
        // Without this flag the check below would go unnoticed if the callback never ran.
        called = true;
        EXPECT_FALSE(d);
    });
    bridge().OnSubscriptionDetailResponse("not json");
    EXPECT_TRUE(called);
}

TEST_F(Payment, NonConsumablesAreKeptInTheStoresOwnFileAndRestored) {
    open_store({"nc:com.brasket.lumbrel.fixed1"});
    Buyer b;
    buy("com.brasket.lumbrel.fixed1", b);
    h->run_frames(3);
    ASSERT_EQ(b.heard.size(), 1u);
    // The data folder outlives the engine, so what the new store knows of the purchase comes from
    // its file.
    restart();
    // The new engine knows no products yet, so they are registered again before the restore.
    open_store({"nc:com.brasket.lumbrel.fixed1"});
    EXPECT_EQ(store().owned(), (std::vector<std::string>{"com.brasket.lumbrel.fixed1"}));
    std::vector<std::string> got;
    facade().RestorePurchases([&](const std::vector<std::string>& ids) { got = ids; });
    h->run_seconds(1);
    EXPECT_EQ(got, (std::vector<std::string>{"com.brasket.lumbrel.fixed1"}));
}

TEST_F(Payment, GlueFindsRowsAndLabelsPrices) {
    // Read before the update, while the row still has its built-in price. A label is the
    // currency's sign, the price, a space and the currency type: "6" with "CNY" gives "￥6 CNY".
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(0), "$0.99 $");
    std::map<std::string, GProductPrice> update{{kItem1, GProductPrice(kItem1, "6", "CNY")}};
    IAPProductstTable::UpdatePrice(update);
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(0), "￥6 CNY");
    // The six rows have the indexes 0 to 5; one past the end gives an empty label.
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(6), "");
    EXPECT_FALSE(Game::Managers::GameProducts::IsNoncosumable("com.brasket.lumbrel.fixed1"));
    ASSERT_NE(IAPProductstTable::GetItem("COM.BRASKET.LUMBREL.ITEM3"), nullptr);
    EXPECT_EQ(IAPProductstTable::GetItem("COM.BRASKET.LUMBREL.ITEM3")->GameIAPType, E_ITEMIAPType::item3);
    EXPECT_EQ(IAPProductstTable::Data().size(), 6u);
    EXPECT_EQ(IAPProductstTable::Data()[5].PurchaseID, "com.brasket.lumbrel.fixed1");
}

TEST_F(Payment, TheWholePathWithTheStandInStore) {
    GameIAPManager::Init(engine());
    GameIAPManager::Init(engine());  // once
    h->run_frames(3);
    // Init reached the plugin (it runs after creation), prices came in and the table took them.
    EXPECT_EQ(store().count("InitPlugin"), 1);
    EXPECT_EQ(store().count("SetEnvironment"), 1);
    // One product for each of the six table rows.
    EXPECT_EQ(facade().ProductDictionary.size(), 6u);
    EXPECT_EQ(VeltrixPaymentMgr::PriceDict().at(kItem1).Price, "6.00");
    EXPECT_EQ(GameIAPManager::GetPriceLabelByIndex(0), "￥6.00 CNY");

    std::vector<std::string> heard;
    GameIAPManager::BuyItem(
        engine(), "COM.BRASKET.LUMBREL.ITEM3", [&](const std::string& id) { heard.push_back("ok:" + id); },
        [&](const std::string& m) { heard.push_back("fail:" + m); });
    h->run_seconds(1);
    // The game hears the id it asked for, not the store's text with code and order number.
    EXPECT_EQ(heard, (std::vector<std::string>{"ok:COM.BRASKET.LUMBREL.ITEM3"}));
    EXPECT_EQ(store().count("PurchaseItem"), 1);
    EXPECT_EQ(paid().size(), 1u);
    EXPECT_FALSE(facade().waiting());

    heard.clear();
    // The success callback may be null here, because an unknown id or type goes straight to the
    // failure callback, before a frame has run.
    GameIAPManager::BuyItem(engine(), "nope", nullptr, [&](const std::string& m) { heard.push_back(m); });
    GameIAPManager::BuyItem(engine(), static_cast<E_ITEMIAPType>(9), nullptr,
                            [&](const std::string& m) { heard.push_back(m); });
    EXPECT_EQ(heard, (std::vector<std::string>{"IAPProdcutItem is null, check your productId: nope",
                                               "[6001]错误的参数，当前商品已下架，请稍后重试。"}));
}

TEST_F(Payment, PcStubAsksWithTheFakeStoreDialog) {
    struct Case {
        const char* name;
        std::string product;
        const char* button;  // nullptr: no dialog
        const char* heard;
    };
    const Case cases[] = {
        {"OK", kItem1, "DialogPanel/ButtonOK", "ok:"},
        {"Cancel", kItem1, "DialogPanel/ButtonCancel", "fail:"},
        {"unknown product", "nothing", nullptr, "fail:product not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        facade().AddProducts(GameStoreProduct(kItem1, E_GameStoreConsumable::Consumable));
        VeltrixPaymentPCStubMgr& stub = VeltrixPaymentPCStubMgr::Instance(engine());
        Buyer b;
        GameStorePurchaserOptions opt;
        opt.product = c.product;
        opt.consumableDelegate = b.ok();
        opt.failDelegate = b.fail();
        stub.BuyConsumable(opt);
        h->step();
        std::vector<FakeStoreDialog*> dialogs = world().find_components<FakeStoreDialog>();
        ASSERT_EQ(dialogs.size(), c.button ? 1u : 0u);
        if (c.button) {
            EXPECT_EQ(dialogs[0]->mDialogMessage.get()->text(), "Buy " + c.product + " ?");
            EXPECT_TRUE(b.heard.empty());
            eng::Vec2 pressed, ok;
            ASSERT_TRUE(screen_tap::where(*h, dialogs[0]->object().find_child(c.button), c.button, pressed));
            ASSERT_TRUE(screen_tap::where(*h, dialogs[0]->object().find_child("DialogPanel/ButtonOK"), "OK", ok));
            // Two fingers lift in one frame: the second answers nothing more.
            h->press(pressed, 0);
            h->press(ok, 1);
            h->step();
            h->release(pressed, 0);
            h->release(ok, 1);
            h->step();
            EXPECT_TRUE(world().find_components<FakeStoreDialog>().empty());
        }
        EXPECT_EQ(b.heard, (std::vector<std::string>{c.heard}));
        restart();
    }
}

}  // namespace
}  // namespace pubtest

namespace pubtest {
namespace {

// How the store dialog and the waiting overlay look over a plain screen.
TEST_F(Payment, StoreDialogAndOverlayLook) {
    facade().AddProducts(GameStoreProduct(kItem1, E_GameStoreConsumable::Consumable));
    GameStorePurchaserOptions opt;
    opt.product = kItem1;
    opt.consumableDelegate = [](const IPaymentCallbackMsg&) {};
    VeltrixPaymentPCStubMgr::Instance(engine()).BuyConsumable(opt);
    h->step();
    const auto dir = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), dir / "fake_store_dialog.png"));
    const auto dialogs = world().find_components<FakeStoreDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    FakeStoreDialog& dialog = *dialogs.front();
    EXPECT_TRUE(probe::draws_in_its_box(engine(), dialog.mDialogTitle->object(), dir));
    EXPECT_TRUE(probe::draws_in_its_box(engine(), dialog.mDialogMessage->object(), dir, 100));
    for (eng::Button* b : {dialog.mButtonOK.get(), dialog.mButtonCancel.get()})
        EXPECT_TRUE(probe::draws_in_its_box(engine(), b->object(), dir, 500)) << b->object().name();
    for (auto* d : world().find_components<FakeStoreDialog>()) d->object().destroy();
    facade().Init(nullptr);
    facade().Wait(true);
    h->step();
    ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), dir / "payment_wait.png"));
}

}  // namespace
}  // namespace pubtest
