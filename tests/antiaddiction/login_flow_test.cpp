#include "antiaddiction/kit_ui_fixture.hpp"
#include "device/device.hpp"

namespace {

using namespace vxaddiction;
using aaktest::KitUiTest;
using aaktest::made_up_id;
using Type = LimitTipDialog::e_DialogType;
using eng::Json;

// Flattens each answer to one string, so a whole exchange is compared at once: type 4, age 18,
// restriction 0 becomes "response:4/18/0". The callbacks capture `this`, so the recorder must
// outlive every use of a listener it handed out.
struct LoginRecorder {
    std::vector<std::string> calls;
    std::shared_ptr<LoginResponseData> last;
    std::shared_ptr<SrvLoginListener> listener() {
        return std::make_shared<SrvLoginListener>(
            [this](std::shared_ptr<LoginResponseData> d) {
                // Kept whole because the string leaves out fields such as the token and `isok`,
                // which some tests check separately.
                last = d;
                calls.push_back("response:" + std::to_string(d->accountType) + "/" + std::to_string(d->age) + "/" +
                                std::to_string(d->restrictType));
            },
            [this](const std::string& m) { calls.push_back("fail:" + m); });
    }
};

class LoginFlowTest : public KitUiTest {
protected:
    void SetUp() override {
        m_config.set("device.region", region);
        KitUiTest::SetUp();
        boot();
    }
    // A new run of the game on the same data folder: engine, device stand-ins, kit.
    void boot(std::string local_time = "2026-03-20T20:30:00") {
        start(nullptr, 480, std::move(local_time));
        device::register_device(engine());
        // A new recorder for each run, so calls made before a restart do not show up in the checks
        // after it.
        host = std::make_shared<aaktest::RecordingHost>();
        AntiAddictionKit::init(engine(), "com.example.museum", host);
    }
    std::size_t requests() { return h->fake_http()->requests().size(); }
    // Undoes the encoding of the i-th request: the JSON travels as Base64 in the first form field.
    // Text that is not Base64 gives "", while an index past the last request throws from `at()`.
    std::string request_json(std::size_t i) {
        const auto& form = h->fake_http()->requests().at(i)->form;
        auto bytes = eng::base64_decode(form.at(0).second);
        return bytes ? eng::to_string(*bytes) : "";
    }
    // Looked up again on each call, since dialogs come and go between frames; null means none is
    // up.
    LimitTipDialog* notice() { return LimitTipDialog::current(engine()); }
    RealNameDialog* form() { return RealNameDialog::current(engine()); }
    // A successful answer in the server's format; tests of a refusal build their JSON by hand. The
    // default time is the same moment as `kEvening`.
    static Json player(const std::string& token, int type, int age, int restrict, std::int64_t srv = 1774009800) {
        return Json{{"isok", true}, {"accountType", type}, {"token", token},    {"age", age},
                    {"msg", ""},   {"restrictType", restrict}, {"remainTime", 0}, {"saveTimeStamp", srv}};
    }
    // Through the registration prompt and the form, with the server's answer given.
    void register_as(const Json& answer_json) {
        // A failed ASSERT leaves only this helper, so the calling test carries on with its own
        // expectations. Call it once the prompt has had time to appear, as the tests do with 0.3
        // seconds.
        ASSERT_TRUE(notice());
        ASSERT_EQ(notice()->dialogType, Type::REAL_NAME_REGISTER);
        click(&notice()->bt_tip_confirm->object());
        h->run_seconds(0.3);
        ASSERT_TRUE(form());
        // Scripted before the submit click, which is what sends the registration.
        answer(answer_json);
        form()->et_name->set_text(secret("陈小华"));
        form()->et_identify->set_text(secret(made_up_id("440305", "20131105", "077")));
        click(&form()->bt_sumbit->object());
        h->run_frames(3);
    }
    // A player the kit already knows, as the last one to play.
    std::string store_user(int type, int age) {
        // The token is fixed, so a second call describes the same player again. Saving the record
        // and marking the token as current are separate steps; login needs both to find this
        // player without asking for registration.
        const std::string token = secret("0123456789abcdef0123456789abcdef");
        UserData user(token);
        user.accountType = type, user.age = age;
        UserService::saveUser(engine(), &user);
        UserService::setCurrentToken(engine(), token);
        return token;
    }
    // 20:30:00 on 2026-03-20 in China.
    static constexpr std::int64_t kEvening = 1774009800;

    // Read once, in SetUp. A derived fixture must change it before calling this class's SetUp, or
    // the kit starts with "CN".
    std::string region = "CN";
    LoginRecorder login;
};

// With nobody stored, the prompt comes up without contacting the server. Quitting reaches the host
// but not the login listener, and the kit leaves closing the game to the host.
TEST_F(LoginFlowTest, APlayerNewToTheKitIsAskedToRegisterAndMayOnlyQuit) {
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->dialogType, Type::REAL_NAME_REGISTER);
    EXPECT_EQ(notice()->tv_title->text(), "健康游戏提示");
    EXPECT_EQ(notice()->content, CommonConfig::getInstance(engine()).unidentifyMessage);
    click(&notice()->bt_tip_quit->object());
    h->run_frames(3);
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
    EXPECT_TRUE(login.calls.empty());
    EXPECT_EQ(requests(), 0u);
    EXPECT_TRUE(notice()) << "the prompt stays up";
}

TEST_F(LoginFlowTest, AnAdultRegistersOnceAndIsNeverAskedAgain) {
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    const std::string token = secret("c0ffee00c0ffee00c0ffee00c0ffee00");
    // The server says 30, yet the listener below gets 18: for an adult the reported age is not the
    // server's figure.
    register_as(player(token, 4, 30, 0));
    EXPECT_EQ(login.calls, std::vector<std::string>{"response:4/18/0"}) << "the stored adult, at once";
    EXPECT_EQ(requests(), 1u) << "the registration only";
    EXPECT_EQ(toasts(), std::vector<std::string>{"实名认证成功，当前帐号为成年人用户"});
    // The toast outlives the finished login: still standing after 3 seconds, gone with its canvas
    // by 4.5.
    h->run_seconds(3.0);
    EXPECT_EQ(toasts().size(), 1u) << "the success toast is read to its end";
    h->run_seconds(1.5);
    EXPECT_TRUE(engine().world().find_components<AAKRoot>(true).empty()) << "the canvas is gone after the toast";

    boot();  // the next start of the game
    // No frame runs between this call and the checks, so a stored adult is answered inside `login`
    // itself, with no request.
    AntiAddictionKit::login(engine(), login.listener());
    EXPECT_EQ(login.calls.back(), "response:4/18/0");
    EXPECT_EQ(login.last->token, token);
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(AAKRoot::Live(engine()));
}

TEST_F(LoginFlowTest, AStoredMinorIsCheckedByTheServerAndToldWhatTheyMayDo) {
    const std::string token = store_user(2, 12);
    const CommonConfig& config = CommonConfig::getInstance(engine());
    struct Case {
        int restrict;
        std::string text;
        bool countdown;
    };
    // Restriction 2 comes first on purpose of order: it leaves a countdown running, and the next
    // two rounds then show that a login answered with 1 or 0 does not leave it in the Start state.
    const Case cases[] = {
        {2, config.mentionMessage + config.strictLoginMessage, true},
        {1, config.denyLoginMessage, false},
        {0, config.mentionMessage + config.strictLoginMessage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restrict);
        // Empties the request log, so the count of one and index 0 below refer to this round
        // alone.
        h->fake_http()->clear();
        answer(player(token, 2, 12, c.restrict, kEvening));
        login.calls.clear();
        AntiAddictionKit::login(engine(), login.listener());
        EXPECT_TRUE(root()->m_ProgressWaitLayer->active_self()) << "waiting for the server";
        h->run_frames(3);
        EXPECT_FALSE(root()->m_ProgressWaitLayer->active_self());
        ASSERT_EQ(requests(), 1u);
        // Compared as exact text, so key order and spacing count too: a space after each colon,
        // none after the commas.
        EXPECT_EQ(request_json(0), "{\"state\": \"login\",\"token\": \"" + token + "\",\"bundleId\": \"com.example.museum\"}");
        EXPECT_EQ(login.calls, std::vector<std::string>{"response:2/12/" + std::to_string(c.restrict)});
        ASSERT_TRUE(notice());
        EXPECT_EQ(notice()->dialogType, Type::TIME_LIMIT);
        EXPECT_EQ(notice()->content, c.text);
        EXPECT_EQ(notice()->tv_title->text(), "健康游戏提示");
        EXPECT_EQ(CountTimeService::state(engine()).timerStatus == e_TimerStatus::Start, c.countdown);
        // From 20:30:00 to the window's end at 21:00 is 1,800,000 ms, and the kit adds one, giving
        // 1,800,001. The match can be exact because the time comes from the scripted answer, not
        // from a running clock.
        if (c.countdown) EXPECT_EQ(CountTimeService::state(engine()).timeLeftMilliseconds, 30 * 60 * 1000 + 1);
        EXPECT_EQ(UserService::getLastestToken(engine()), token);
    }
}

TEST_F(LoginFlowTest, WithoutAServerTimeTheWindowIsJudgedByTheDeviceClock) {
    const std::string token = store_user(3, 16);
    // Zero and a negative value both count as no server time.
    for (std::int64_t srv : {std::int64_t{0}, std::int64_t{-5}}) {
        SCOPED_TRACE(srv);
        h->fake_http()->clear();
        answer(player(token, 3, 16, 2, srv));
        AntiAddictionKit::login(engine(), login.listener());
        h->run_frames(3);
        const auto& s = CountTimeService::state(engine());
        EXPECT_EQ(s.timerStatus, e_TimerStatus::Start);
        // The device clock reads about 20:30 local: about half an hour left.
        EXPECT_NEAR(static_cast<double>(s.timeLeftMilliseconds), 1800000.0, 5000.0);
    }
}

// A refusal is not reported to the login listener; the player gets a dialog instead. The retry
// sends a second request, and after quitting no current user is left behind.
TEST_F(LoginFlowTest, ARefusedCheckOffersARetryWhoseQuitQuitsTheGame) {
    const std::string token = store_user(2, 12);
    answer(Json{{"isok", false}});
    AntiAddictionKit::login(engine(), login.listener());
    h->run_frames(3);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->dialogType, Type::LOGIN_RETRY);
    EXPECT_EQ(notice()->content, "无法验证实名信息");
    EXPECT_EQ(notice()->tv_title->text(), "温馨提示");
    EXPECT_TRUE(login.calls.empty());
    click(&notice()->bt_tip_confirm->object());  // retry
    h->run_frames(3);
    EXPECT_EQ(requests(), 2u);
    click(&notice()->bt_tip_quit->object());
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
    EXPECT_FALSE(AntiAddictionKit::getCurrentUser(engine()));
}

TEST_F(LoginFlowTest, ANetworkFailureOffersRetryOrQuit) {
    const std::string token = store_user(1, 7);
    fail_network();
    AntiAddictionKit::login(engine(), login.listener());
    h->run_frames(3);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->content, "无法连接至账户服务器");
    EXPECT_FALSE(root()->m_ProgressWaitLayer->active_self());
    h->fake_http()->clear();
    answer(player(token, 1, 7, 2, kEvening));
    click(&notice()->bt_tip_confirm->object());
    h->run_frames(3);
    EXPECT_EQ(login.calls, std::vector<std::string>{"response:1/7/2"});
    EXPECT_TRUE(host->calls.empty());

    // The next run fails too, and the player quits from the notice.
    boot();
    fail_network();
    AntiAddictionKit::login(engine(), login.listener());
    h->run_frames(3);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->content, "无法连接至账户服务器");
    click(&notice()->bt_tip_quit->object());
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
    EXPECT_EQ(login.calls, std::vector<std::string>{"response:1/7/2"});
}

TEST_F(LoginFlowTest, AServerThatKeepsSendingAnUnknownTypeIsAskedThreeTimes) {
    const std::string token = store_user(2, 12);
    // The types used elsewhere here run from 1 to 4, so 7 is unknown to the kit.
    answer(player(token, 7, 12, 2, kEvening));
    AntiAddictionKit::login(engine(), login.listener());
    // Enough frames for several round trips in a row, since the repeats happen without a click.
    // Three counts the first request; after that the player sees the same text as for a refusal.
    h->run_frames(20);
    EXPECT_EQ(requests(), 3u);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->content, "无法验证实名信息");
    EXPECT_TRUE(logged("AntiAddictionKit用户类型非法"));
    EXPECT_TRUE(login.calls.empty());
}

// SetUp has already initialised the kit once, so these are the second and third calls. The bundle
// id goes from museum to other to third, even though the last call is logged as failed for its
// null callback, while quit still reaches the first host.
TEST_F(LoginFlowTest, InitTwiceKeepsTheFirstCallbackAndTheLastBundleId) {
    auto second = std::make_shared<aaktest::RecordingHost>();
    AntiAddictionKit::init(engine(), "com.example.other", second);
    EXPECT_EQ(engine().world().find_components<AAKLifecycle>().size(), 1u);
    AntiAddictionKit::init(engine(), "com.example.third", nullptr);
    EXPECT_TRUE(logged("[AntiAddictionKit]AntiAddictionKit init fail, protectCallBack null"));
    EXPECT_EQ(CommonConfig::getInstance(engine()).bundleId, "com.example.third");
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    click(&notice()->bt_tip_quit->object());
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
    EXPECT_TRUE(second->calls.empty());
}

TEST_F(LoginFlowTest, LoginWhileThePromptIsOpenStartsOver) {
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    // Used only to compare addresses. The second login replaces this dialog, so the pointer must
    // not be dereferenced afterwards.
    LimitTipDialog* first = notice();
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    ASSERT_TRUE(notice());
    EXPECT_NE(notice(), first);
    EXPECT_EQ(dialogs_standing(), 1u);
}

TEST_F(LoginFlowTest, ARegistrationOnAFormWhosePromptWasReplacedStillLogsThePlayerIn) {
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    click(&notice()->bt_tip_confirm->object());
    h->run_seconds(0.3);
    ASSERT_TRUE(form());
    const std::string token = secret("c0ffee00c0ffee00c0ffee00c0ffee00");
    answer(player(token, 4, 30, 0), 200, 1);
    form()->et_name->set_text(secret("陈小华"));
    form()->et_identify->set_text(secret(made_up_id("440305", "19900105", "077")));
    click(&form()->bt_sumbit->object());
    // The host asks again while the registration is on its way: a new
    // prompt replaces the one under the form.
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    ASSERT_TRUE(form()) << "the form stays open";
    EXPECT_TRUE(UserService::getLastestToken(engine()).empty());
    h->run_seconds(1);
    EXPECT_EQ(UserService::getLastestToken(engine()), token);
    EXPECT_EQ(login.calls, std::vector<std::string>{"response:4/18/0"});
}

TEST_F(LoginFlowTest, AStaleNetworkFailureNeverReplacesTheRegistrationPrompt) {
    store_user(2, 12);
    fail_network();
    AntiAddictionKit::login(engine(), login.listener());  // its failure is on the way
    AntiAddictionKit::DeleteData(engine());
    AntiAddictionKit::login(engine(), login.listener());  // no token now: the prompt
    h->run_frames(3);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->dialogType, Type::REAL_NAME_REGISTER);
    EXPECT_EQ(dialogs_standing(), 1u);
}

TEST_F(LoginFlowTest, DeletingTheDataForgetsThePlayerForGood) {
    const std::string token = store_user(4, 30);
    AntiAddictionKit::login(engine(), login.listener());
    ASSERT_TRUE(AntiAddictionKit::getCurrentUser(engine()));
    AntiAddictionKit::DeleteData(engine());
    EXPECT_FALSE(AntiAddictionKit::getCurrentUser(engine()));
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->dialogType, Type::REAL_NAME_REGISTER);
    // Restarting ends the old engine, which is when leftover data in memory could be saved again.
    // The checks cover both the kit's own lookup and the raw text of the store file.
    boot();
    EXPECT_FALSE(UserService::getUserData(engine(), token)) << "not written back";
    EXPECT_EQ(UserService::getLastestToken(engine()), "");
    EXPECT_EQ(read(store_file()).find(token), std::string::npos);
}

TEST_F(LoginFlowTest, AnswersToRequestsSentBeforeADeletionAreDropped) {
    // A login already on its way.
    const std::string token = store_user(2, 12);
    answer(player(token, 2, 12, 2, kEvening));
    AntiAddictionKit::login(engine(), login.listener());
    AntiAddictionKit::DeleteData(engine());
    h->run_frames(3);
    EXPECT_TRUE(login.calls.empty());
    EXPECT_FALSE(root()->m_ProgressWaitLayer->active_self()) << "the wait ends as after a failure";
    EXPECT_FALSE(UserService::getUserData(engine(), token)) << "not written back";
    EXPECT_EQ(UserService::getLastestToken(engine()), "");

    // A registration already on its way.
    LimitTipDialog::forceClose(engine());
    AntiAddictionKit::login(engine(), login.listener());
    h->run_seconds(0.3);
    ASSERT_TRUE(notice());
    click(&notice()->bt_tip_confirm->object());
    h->run_seconds(0.3);
    ASSERT_TRUE(form());
    const std::string issued = secret("c0ffee00c0ffee00c0ffee00c0ffee00");
    answer(player(issued, 2, 12, 2, kEvening));
    form()->et_name->set_text(secret("陈小华"));
    form()->et_identify->set_text(secret(made_up_id("440305", "20131105", "077")));
    click(&form()->bt_sumbit->object());
    AntiAddictionKit::DeleteData(engine());
    h->run_frames(3);
    EXPECT_FALSE(AntiAddictionKit::getCurrentUser(engine()));
    EXPECT_EQ(UserService::getLastestToken(engine()), "");
    EXPECT_TRUE(login.calls.empty());
    boot();
    EXPECT_EQ(read(store_file()).find(issued), std::string::npos);
}

TEST_F(LoginFlowTest, DeletingTheDataDuringThePlayWindowStillEndsIt) {
    const std::string token = store_user(2, 12);
    answer(player(token, 2, 12, 2, 1774011540));  // 20:59:00
    AntiAddictionKit::login(engine(), login.listener());
    h->run_frames(3);
    AntiAddictionKit::DeleteData(engine());
    h->run_seconds(62);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->dialogType, Type::REAL_NAME_REGISTER);
    EXPECT_EQ(notice()->tv_title->text(), "温馨提示");
    click(&notice()->bt_tip_quit->object());
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
    // The next login logs that tokenless stand-in out: nothing of it is stored.
    AntiAddictionKit::login(engine(), login.listener());
    EXPECT_TRUE(SharedPreferences::Keys(engine()).empty());
    boot();
    EXPECT_FALSE(UserService::getUserData(engine(), token));
}

TEST_F(LoginFlowTest, PaymentLimitsByAge) {
    const CommonConfig& config = CommonConfig::getInstance(engine());
    const std::string token = secret("0123456789abcdef0123456789abcdef");
    AntiAddictionCore& core = AntiAddictionCore::getInstance(engine());
    std::vector<std::string> calls;
    auto listener = std::make_shared<SrvCheckPayListener>(
        [&](std::shared_ptr<PayLimitResponseData> d) { calls.push_back("response:" + std::to_string(d->restrictType)); },
        [&](const std::string& m) { calls.push_back("fail:" + m); });

    AntiAddictionKit::checkPayLimit(engine(), 30, listener);
    EXPECT_EQ(calls, std::vector<std::string>{"fail:账户信息查询失败， 无法进行支付"});
    EXPECT_EQ(toasts(), std::vector<std::string>{"账户信息查询失败， 无法进行支付"});

    struct Case {
        int type, age, answer;
        std::string text;  // "" : no dialog
        std::string call;
    };
    const Case cases[] = {
        {2, 15, 1, config.mentionMessage + "\n" + config.payLimitDay15, "fail:restrictType:1"},
        {2, 15, 2, config.payLimitMonth15, "fail:restrictType:2"},
        {1, 7, 2, config.payLimitDay8, "fail:restrictType:2"},
        {3, 17, 3, config.mentionMessage + "\n" + config.payLimitDay8 + "\n" + config.payLimitDay15 + "\n" + config.payLimitDay17,
         "response:3"},
        {2, 15, 0, "", "response:0"},
        {2, 15, 5, "", "fail:restrictType:5"},
        {4, 30, -1, "", "response:0"},
    };
    for (const Case& c : cases) {
        // A payment-limit notice gives the same answer by "关闭" and by "退出游戏".
        for (const bool second_button : {false, true}) {
            SCOPED_TRACE(std::to_string(c.age) + "/" + std::to_string(c.answer) + (second_button ? " 退出游戏" : ""));
            calls.clear();
            LimitTipDialog::forceClose(engine());
            h->step();
            core.currentUser = UserData(token);
            core.currentUser->accountType = c.type, core.currentUser->age = c.age;
            h->fake_http()->clear();
            answer(Json{{"restrictType", c.answer}});
            AntiAddictionKit::checkPayLimit(engine(), 30, listener);
            h->run_frames(3);
            EXPECT_EQ(requests(), c.type == 4 ? 0u : 1u);
            if (c.text.empty()) {
                EXPECT_FALSE(notice());
                EXPECT_EQ(calls, std::vector<std::string>{c.call});
                break;
            }
            ASSERT_TRUE(notice());
            EXPECT_EQ(notice()->content, c.text);
            const bool payment = c.answer == 1 || c.answer == 2;
            EXPECT_EQ(notice()->dialogType, payment ? Type::PAYMENT_LIMIT : Type::DEFAULT);
            EXPECT_TRUE(calls.empty());
            if (second_button && !payment) break;  // the plain notice has one button
            click(&(second_button ? notice()->bt_tip_quit : notice()->bt_tip_confirm)->object());
            EXPECT_EQ(calls, std::vector<std::string>{c.call});
        }
    }
    // An answer without a numeric verdict is no answer, never "no limit".
    core.currentUser = UserData(token);
    core.currentUser->accountType = 2, core.currentUser->age = 12;
    for (const Json& j : {Json{{"isok", false}}, Json{{"restrictType", "0"}}, Json{{"restrictType", 0.5}},
                          Json{{"restrictType", 4294967296LL}}}) {
        SCOPED_TRACE(j.dump());
        calls.clear();
        h->fake_http()->clear();
        answer(j);
        AntiAddictionKit::checkPayLimit(engine(), 500, listener);
        h->run_frames(3);
        EXPECT_EQ(calls, std::vector<std::string>{"fail:服务器数据错误"});
    }
    core.setForeign(true);
    calls.clear();
    AntiAddictionKit::checkPayLimit(engine(), 30, listener);
    EXPECT_EQ(calls, std::vector<std::string>{"response:0"});
}

class OverseasLoginTest : public LoginFlowTest {
protected:
    void SetUp() override {
        // Must precede the base SetUp, which copies the region into the config.
        region = "JP";
        LoginFlowTest::SetUp();
    }
};

// The answer arrives inside the call, with no frame run. It is a fixed adult result, so nothing is
// asked, shown or stored.
TEST_F(OverseasLoginTest, APlayerAbroadGetsTheFixedAnswerAndNothingElse) {
    AntiAddictionKit::login(engine(), login.listener());
    EXPECT_EQ(login.calls, std::vector<std::string>{"response:4/18/0"});
    EXPECT_EQ(login.last->token, "a0c3f19e7b2d44e8915f06b2c7d83e5a");
    EXPECT_TRUE(login.last->isok);
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(AAKRoot::Live(engine())) << "no dialog, no canvas";
    EXPECT_TRUE(SharedPreferences::Keys(engine()).empty()) << "nothing stored";
    EXPECT_TRUE(logged("AnitiAddictionCore:海外用户跳过登录流程"));
}

// The territory is what follows the underscore, up to any "." or "@": "en_US.UTF-8@euro" gives
// "US". Names without an underscore, such as "C", give an empty string. No engine is needed, hence
// the plain TEST.
TEST(RegionStandIn, TakesTheTerritoryOfTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "CN"}, {"zh_CN", "CN"}, {"en_US.UTF-8@euro", "US"}, {"C", ""}, {"POSIX", ""}, {"zh_TW", "TW"}};
    for (auto [locale, region] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(device::RegionPlugin::territory_of(locale), region);
    }
}

}  // namespace
