#include "publisher_fixture.hpp"

#include <limits>
#include <map>
#include <variant>

namespace pubtest {

using veltrix::ADAnalyticsType;
using veltrix::VeltrixTrackerTD;

class Trackers : public PublisherTest {
protected:
    device::AnalyticsSdk& sdk() { return *device::analytics(engine()); }
    VeltrixTrackerTD& td() {
        auto& mgr = veltrix::PersistentSingleton<veltrix::VeltrixTrackerMgr>::Instance(engine());
        return static_cast<VeltrixTrackerTD&>(*mgr.GetPlugin().Addons().front());
    }
    // Keeps the order in which the calls were made and gives an empty list if the method was not
    // called, so comparing with a one-element list also rules out duplicates.
    std::vector<std::string> texts(std::string_view method) {
        std::vector<std::string> out;
        for (const auto& c : sdk().calls_of(method)) out.push_back(c.text());
        return out;
    }
};

TEST_F(Trackers, SystemStartOpensTheSessionWithThePackedIds) {
    veltrix::VeltrixSystem::InitAllSystem(engine());
    auto& mgr = veltrix::PersistentSingleton<veltrix::VeltrixTrackerMgr>::Instance(engine());
    EXPECT_EQ(mgr.object().name(), "VeltrixTrackerMgr");
    EXPECT_EQ(mgr.GetChannelID(), "yarrik8");
    std::vector<std::string> all;
    for (const auto& c : sdk().calls()) all.push_back(c.text());
    // Comparing the whole list fixes the order as well: error reporting is switched on before the
    // session starts, and the account is registered after it.
    EXPECT_EQ(all, (std::vector<std::string>{"setExceptionReportEnabled(true)",
                                             "startSession(MUSEUM-ANALYTICS-APP-ID, yarrik8)",
                                             "registerAccount(androiddesktop, anonymous, anonymous)"}));
    veltrix::VeltrixSystem::InitAllSystem(engine());  // once only
    EXPECT_EQ(sdk().calls().size(), 3u);
}

TEST_F(Trackers, ChannelComesFromTheConfigurationOnAndroidOnly) {
    struct Case {
        const char* platform;
        const char* tdconf;
        std::string channel;
        // Android makes all three start calls even when the file is unusable, and the channel is
        // then empty. The editor makes none and keeps the built-in channel, whatever the file
        // says.
        std::size_t sdk_calls;
    };
    const Case cases[] = {
        {"android", R"({"AnalyticsAppID":"id","AnalyticsChannelID":"store9"})", "store9", 3},
        {"android", R"({"AnalyticsAppID":"id"})", "", 3},
        {"android", "no braces here", "", 3},
        {"android", R"({"AnalyticsChannelID": )", "", 3},  // broken: logged, start goes on
        {"android", R"("{}")", "", 3},  // JSON, but no object
        {"editor", R"({"AnalyticsChannelID":"store9"})", "yarrik8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.tdconf);
        // The platform is set before use_assets so that it is in place for the engine the case
        // runs on. The rows need a fresh engine each: the system starts only once per engine, and
        // the calls would otherwise add up beyond 3.
        m_config.set("device.platform", c.platform);
        use_assets({{"TDConf.json", c.tdconf}});
        EXPECT_NO_THROW(veltrix::VeltrixSystem::InitAllSystem(engine()));
        EXPECT_EQ(veltrix::PersistentSingleton<veltrix::VeltrixTrackerMgr>::Instance(engine()).GetChannelID(),
                  c.channel);
        EXPECT_EQ(sdk().calls().size(), c.sdk_calls);
    }
    // This message comes from the row with the cut-off JSON, so the captured log has to last
    // through the rows that follow it.
    EXPECT_TRUE(logged("TDConf.json is broken"));
}

TEST_F(Trackers, AdEventsFollowTheTable) {
    struct Case {
        ADAnalyticsType type;
        bool success;
        std::string call;
    };
    // The failure rows are not uniform. INST and BANNER keep their success key and send 0, while
    // VIDEO changes to a separate fail key and sends 1.
    const Case cases[] = {
        {ADAnalyticsType::INST, true, R"(onEvent(adevent, inst, {"ad_inst_show_success":1}))"},
        {ADAnalyticsType::INST, false, R"(onEvent(adevent, inst, {"ad_inst_show_success":0}))"},
        {ADAnalyticsType::VIDEO, true, R"(onEvent(adevent, video, {"ad_video_show_success":1}))"},
        {ADAnalyticsType::VIDEO, false, R"(onEvent(adevent, video, {"ad_video_show_fail":1}))"},
        {ADAnalyticsType::BANNER, true, R"(onEvent(adevent, banner, {"ad_banner_show_success":1}))"},
        {ADAnalyticsType::BANNER, false, R"(onEvent(adevent, banner, {"ad_banner_show_success":0}))"},
    };
    auto& broadcast = veltrix::PersistentSingleton<veltrix::VeltrixTrackerMgr>::Instance(engine()).GetPlugin();
    for (const Case& c : cases) {
        broadcast.OnRecordAdEvent(c.type, c.success);
        EXPECT_EQ(sdk().calls().back().text(), c.call);
    }
    const std::size_t before = sdk().calls().size();
    // 7 matches none of the types in the table, and such a value must be dropped without any SDK
    // call.
    broadcast.OnRecordAdEvent(static_cast<ADAnalyticsType>(7), true);
    EXPECT_EQ(sdk().calls().size(), before);
}

// Cents are rounded before the band is chosen. 0.125 gives 12.5 and goes down to the even 12,
// while 0.375 gives 37.5 and goes up to the even 38; both prices are exact in binary, so the tie
// is real. A band includes its lower edge: 999 cents is still "0~10" and 1000 is already "10~30".
// 1e12 would give more cents than an int can hold, so it stops at the largest int.
TEST(TrackerTables, PricesRoundHalfToEvenCentsAndFallInBands) {
    struct Case {
        float price;
        int cents;
        const char* band;
    };
    const Case cases[] = {{6.00f, 600, "0~10"},         {0.125f, 12, "0~10"},       {9.99f, 999, "0~10"},
                          {10.00f, 1000, "10~30"},      {29.99f, 2999, "10~30"},    {30.00f, 3000, "30~50"},
                          {50.00f, 5000, "50~100"},     {100.00f, 10000, "100~300"}, {300.00f, 30000, "300~500"},
                          {500.00f, 50000, "500~1000"}, {999.99f, 99999, "500~1000"}, {1000.00f, 100000, "1000以上"},
                          {0.375f, 38, "0~10"},         {1e12f, std::numeric_limits<int>::max(), "1000以上"}};
    for (const Case& c : cases) {
        EXPECT_EQ(VeltrixTrackerTD::PriceCents(c.price), c.cents) << c.price;
        // The band is looked up from the expected cents, not the computed ones, so a rounding
        // error fails only the check above.
        EXPECT_STREQ(VeltrixTrackerTD::PriceBand(c.cents), c.band) << c.price;
    }
}

TEST_F(Trackers, PurchaseIsReportedWithItsPriceBandOnce) {
    veltrix::VeltrixSystem::InitAllSystem(engine());
    auto& broadcast = veltrix::PersistentSingleton<veltrix::VeltrixTrackerMgr>::Instance(engine()).GetPlugin();
    // The request makes the order known, and the first success uses it up. The repeated success
    // and the one for an order that was not requested therefore add nothing, which is why each
    // list below has exactly one entry.
    broadcast.OnRecordPurchaseRequest("o1", "gem_pack", 6.00f, "CNY", "alipay");
    broadcast.OnRecordPurchaseSuccess("o1", "gem_pack", 6.00f, "CNY", "alipay");
    broadcast.OnRecordPurchaseSuccess("o1", "gem_pack", 6.00f, "CNY", "alipay");  // already reported
    broadcast.OnRecordPurchaseSuccess("never", "gem_pack", 6.00f, "CNY", "alipay");
    EXPECT_EQ(texts("newOrder"), std::vector<std::string>{"newOrder(o1, 600, CNY)"});
    EXPECT_EQ(texts("addItem"), std::vector<std::string>{"addItem(gem_pack, iap, gem_pack, 600, 1)"});
    EXPECT_EQ(texts("onPlaceOrder"),
              std::vector<std::string>{"onPlaceOrder(order o1 600 CNY [gem_pack iap gem_pack 600 1], androiddesktop)"});
    // The text contains a closing bracket followed by a quote, after the first key, which would
    // end a plain raw string. The extra x in the delimiter prevents that.
    const std::vector<std::string> band{
        R"x(onEvent(iapevent, gem_pack, {"价格(元)":"0~10","货币单位":"CNY","支付方式":"alipay"}))x"};
    EXPECT_EQ(texts("onEvent"), band);
    EXPECT_EQ(texts("onOrderPaySucc"), std::vector<std::string>{
                                           "onOrderPaySucc(order o1 600 CNY [gem_pack iap gem_pack 600 1], "
                                           "androiddesktop, alipay)"});
    EXPECT_TRUE(logged("TD::OnRecordPurchaseSuccsee()"));
}

TEST_F(Trackers, ChargeRecordingOffStopsPurchasesButNotAds) {
    auto& broadcast = veltrix::PersistentSingleton<veltrix::VeltrixTrackerMgr>::Instance(engine()).GetPlugin();
    broadcast.SetChargeRecordEnabled(false);
    // Both halves of a purchase are tried with recording off. The system was not started here, so
    // the call list has to be completely empty, with no session calls to discount.
    broadcast.OnRecordPurchaseRequest("o1", "gem_pack", 6.00f, "CNY", "alipay");
    broadcast.OnRecordPurchaseSuccess("o1", "gem_pack", 6.00f, "CNY", "alipay");
    EXPECT_TRUE(sdk().calls().empty());
    broadcast.OnRecordAdEvent(ADAnalyticsType::INST, true);
    EXPECT_EQ(sdk().calls().size(), 1u);
}

TEST_F(Trackers, EachAdapterClassIsRegisteredOnce) {
    veltrix::AddonBroadcast broadcast(engine());
    EXPECT_EQ(broadcast.GetChannelID(), "yarrik8");
    // The adapter's class is the key: a second registration returns the existing adapter, and only
    // a different class makes the list longer.
    auto* first = &broadcast.RegisterAddon<VeltrixTrackerTD>();
    EXPECT_EQ(&broadcast.RegisterAddon<VeltrixTrackerTD>(), first);
    broadcast.RegisterAddon<veltrix::VeltrixTrackerTenjin>();
    EXPECT_EQ(broadcast.Addons().size(), 2u);
}

TEST_F(Trackers, SdkCallsAreLoggedWhenTheSettingAsks) {
    m_config.set("device.log_analytics", "true");
    // The engine is started again so that it runs with the changed setting.
    start();
    veltrix::PersistentSingleton<veltrix::VeltrixTrackerMgr>::Instance(engine()).GetPlugin().OnRecordEvent("boot");
    EXPECT_TRUE(logged("[Analytics] onEventName(boot)"));
}

// The attribution adapter reports the store's own record of a purchase.
TEST_F(Trackers, AttributionReportsTheStoresRecordOfAPurchase) {
    std::vector<std::string> sent;
    auto sdk = std::make_shared<eng::PluginClass>(veltrix::VeltrixTrackerTenjin::kSdkClass);
    sdk->static_method("transaction", [&sent](const eng::PluginArgs& args) {
        std::string line;
        for (const eng::PluginValue& v : args) {
            if (!line.empty()) line += ", ";
            if (std::holds_alternative<std::monostate>(v)) line += "-";
            else if (std::holds_alternative<int>(v)) line += std::to_string(eng::plugin_int(v));
            else if (std::holds_alternative<double>(v)) line += eng::format_double(eng::plugin_double(v));
            else line += eng::plugin_string(v);
        }
        sent.push_back(line);
        return eng::PluginValue{};
    });
    engine().bridge().register_class(sdk);
    veltrix::PersistentSingleton<veltrix::VeltrixPaymentMgr>::Instance(engine()).Init(nullptr);
    // The store plugin's one instance, taught the records of this test.
    const eng::PluginValue got = engine().bridge().call_static(plugin::payment::kClass, plugin::kGetInstance);
    auto* store = std::get_if<std::shared_ptr<eng::PluginObject>>(&got);
    ASSERT_TRUE(store && *store);
    const std::map<std::string, std::string> records = {
        {"o-ios", R"({"ChannelId":"ios","ProductId":"gem","ChannelRawPrice":"6.00","ChannelRawCurrency":"CNY",)"
                  R"("ChannelRawTransaction":"tx1","ChannelRawSku":"sku.gem","ChannelRawPurchaseData":"receipt1"})"},
        {"o-apple", R"({"ChannelId":"appstore","ProductId":"gem","ChannelRawPrice":"0.99","ChannelRawCurrency":"USD",)"
                    R"("ChannelRawTransaction":"tx2","ChannelRawSku":"sku.gem","ChannelRawPurchaseData":"receipt2"})"},
        {"o-google", R"({"ChannelId":"googleplay","ProductId":"gem","ChannelRawPrice":"1.5","ChannelRawCurrency":"JPY",)"
                     R"("ChannelRawTransaction":"tx3","ChannelRawSku":"sku.gem","ChannelRawPurchaseData":"data3",)"
                     R"("ChannelRawSignature":"sig3"})"},
        {"o-other", R"({"ChannelId":"android","ProductId":"gem","ChannelRawPrice":"6"})"},
    };
    (*store)->method("FindRawPurchaseDetailInfoByCpOrder", [&records](const eng::PluginArgs& a) {
        auto it = records.find(eng::plugin_string(a.at(0)));
        return eng::PluginValue{it == records.end() ? std::string() : it->second};
    });
    struct Case {
        const char* order;
        const char* product;
        std::string sent;  // empty: nothing
    };
    const Case cases[] = {
        {"o-ios", "gem", "sku.gem, CNY, 1, 6, tx1, receipt1, -"},
        {"o-apple", "gem", "sku.gem, USD, 1, 0.99, tx2, receipt2, -"},
        {"o-google", "gem", "sku.gem, JPY, 1, 1.5, -, data3, sig3"},
        {"o-ios", "coins", ""},  // the record is of another product
        {"o-other", "gem", ""},  // a store the vendor does not know
        {"never", "gem", ""},
    };
    veltrix::VeltrixTrackerTenjin tenjin(engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.product);
        sent.clear();
        tenjin.OnRecordPurchaseSuccess(c.order, c.product, 6.0f, "CNY", "alipay");
        EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    }
}

}  // namespace pubtest
