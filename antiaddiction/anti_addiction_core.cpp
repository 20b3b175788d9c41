#include "antiaddiction/anti_addiction_core.hpp"

#include "antiaddiction/aak_root.hpp"
#include "antiaddiction/anti_addiction_kit.hpp"
#include "antiaddiction/count_time_service.hpp"
#include "antiaddiction/http_service.hpp"
#include "antiaddiction/java_shims.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/limit_tip_dialog.hpp"
#include "antiaddiction/server_records.hpp"
#include "antiaddiction/user_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

AntiAddictionCore& AntiAddictionCore::getInstance(eng::Engine& engine) { return KitContext::of(engine).core; }

const std::string& AntiAddictionCore::getBundleID() const { return CommonConfig::getInstance(m_engine).bundleId; }

void AntiAddictionCore::requestQuit() {
    if (protectCallBack) protectCallBack->onQuitGameProcess();
}

void AntiAddictionCore::handleExit() { requestQuit(); }

// Only login success is passed on; other message types are dropped here.
void AntiAddictionCore::handleMessage(int type, const std::string& msg) {
    if (type == AntiAddictionKit::CALLBACK_CODE_LOGIN_SUCCESS && protectCallBack)
        protectCallBack->onAntiAddictionResult(AntiAddictionKit::CALLBACK_CODE_LOGIN_SUCCESS, msg);
}

void AntiAddictionCore::syncServerTime(std::int64_t srvTime) {
    if (srvTime > 0 && JavaDate::InCivilRange(srvTime)) {
        m_SrvTime = srvTime;
        return;
    }
    if (srvTime > 0)
        eng::log_warning("AnitiAddictionCore: server time " + std::to_string(srvTime) +
                         " is out of range, the device's time stands in");
    m_SrvTime = JavaDate::GetJavaTimeStampMilliSeconds(m_engine.clock(), JavaDate::Now(m_engine.clock())) / 1000;
}

// Returns the time as last synced; it does not advance between syncs. Without one, the device
// clock is taken once and kept.
std::int64_t AntiAddictionCore::getServerTime() {
    if (m_SrvTime > 0) return m_SrvTime;
    syncServerTime(0);
    return m_SrvTime;
}

// Accepts account types 0 to 4 with a valid token. If a user is already set, only the type changes
// and userToken is not taken over. A refused pair clears currentUser, and onServerLogin reads that
// empty state as a refused answer.
void AntiAddictionCore::setUser(const std::string& userToken, int userType) {
    if (UserService::validateToken(userToken) && userType >= 0 && userType <= 4) {
        if (currentUser) {
            currentUser->accountType = userType;
            return;
        }
        // A stored record keeps what is known of this player; without one a fresh record is made
        // from the token alone.
        UserData user = UserService::getUserData(m_engine, userToken).value_or(UserData(userToken));
        user.accountType = userType;
        currentUser = std::move(user);
        return;
    }
    eng::log_warning("AntiAddictionKit用户类型非法");
    currentUser.reset();
}

// An existing user is overwritten directly, without setUser's check of token and type. Without one
// setUser decides, and currentUser may still be empty afterwards, hence the tests before age is
// set and before saving.
void AntiAddictionCore::resetUserInfo(const std::string& userToken, int accountType, int age) {
    if (currentUser) {
        currentUser->token = userToken;
        currentUser->age = age;
        currentUser->accountType = accountType;
    } else {
        setUser(userToken, accountType);
        if (currentUser) currentUser->age = age;
    }
    if (currentUser) saveUserInfo();
}

void AntiAddictionCore::saveUserInfo() {
    if (!currentUser) return;
    UserService::setCurrentToken(m_engine, currentUser->token);
    UserService::saveUser(m_engine, &*currentUser);
}


// ---- login flow ----

namespace {

// Fixed answer for players outside mainland China: nobody is asked.
constexpr const char* kForeignToken = "a0c3f19e7b2d44e8915f06b2c7d83e5a";
// Login answers in a row whose account type is refused before the kit
// stops asking and shows the retry notice.
constexpr int kMaxRefusedTypeAnswers = 3;

using Type = LimitTipDialog::e_DialogType;

// Uses Live and not GetInstance, so hiding the wait layer does not build a canvas just for that.
void hide_progress(eng::Engine& engine) {
    if (AAKRoot* root = AAKRoot::Live(engine)) root->showProgressLayer(false);
}

}  // namespace

void AntiAddictionCore::init(Callback callback) {
    eng::log_info("[AntiAddictionKit]AntiAddictionCore initialized");
    protectCallBack = std::move(callback);
    inited = true;
    // The editor is never made foreign here, whatever its locale, so the full login flow can be
    // run on a development machine.
    if (m_engine.device().is_editor()) return;
    if (RegionDection::GetCurrentLocale(m_engine) != "CN") setForeign(true);
}

// Turning foreign ends a running countdown; turning back does not start one again.
void AntiAddictionCore::setForeign(bool foreign) {
    isForeign = foreign;
    if (foreign) CountTimeService::stop(m_engine);
}

bool AntiAddictionCore::isChineseUser() const {
    return m_engine.device().is_editor() || RegionDection::GetCurrentLocale(m_engine) == "CN";
}

// Does nothing before init. The user is saved before being cleared, because saveUserInfo works on
// currentUser; foreign players and empty tokens are not saved.
void AntiAddictionCore::logout() {
    if (!inited) return;
    CountTimeService::stop(m_engine);
    if (!isForeign && currentUser && !currentUser->token.empty()) saveUserInfo();
    currentUser.reset();
}

void AntiAddictionCore::login(std::shared_ptr<ISrvLoginListener> loginListener) {
    eng::Engine& e = m_engine;
    const std::string token = UserService::getLastestToken(e);
    LimitTipDialog::forceClose(e);
    if (AAKRoot* root = AAKRoot::Live(e)) root->dismissCountTimePop();
    CountTimeService::stop(e);
    if (currentUser) logout();

    if (isForeign) {
        eng::log_warning("AnitiAddictionCore:海外用户跳过登录流程");
        hide_progress(e);
        if (loginListener)
            loginListener->onResponse(std::make_shared<LoginResponseData>(kForeignToken, true, 4, 18, 0));
        return;
    }
    if (!UserService::validateToken(token)) {
        firstRegister(loginListener);
        return;
    }
    const std::optional<UserData> record = UserService::getUserData(e, token);
    if (!record || !UserService::validateToken(record->token) || record->accountType == 0) {
        firstRegister(loginListener);
        return;
    }
    if (record->accountType > 3) {
        hide_progress(e);
        resetUserInfo(record->token, 4, record->age);
        CountTimeService::stop(e);
        if (loginListener)
            loginListener->onResponse(std::make_shared<LoginResponseData>(record->token, true, 4, 18, 0));
        // An adult needs nothing more of the kit; a toast still showing is read to its end.
        if (AAKRoot* root = AAKRoot::Live(e)) root->ByeByeAfterToasts();
        return;
    }
    if (AAKRoot* root = AAKRoot::GetInstance(e)) root->showProgressLayer(true);
    const std::string recordToken = record->token;
    eng::Engine* engine = &e;
    const int deletions = KitContext::of(e).deletions;
    auto failed = [engine, loginListener] {
        hide_progress(*engine);
        auto retry = std::make_shared<LimitTipDialog::OnLimitDialogListener>(
            [engine, loginListener] { getInstance(*engine).login(loginListener); },
            [engine] { getInstance(*engine).requestQuit(); });
        LimitTipDialog::showLimitTipDialog(*engine, Type::LOGIN_RETRY, 1, "温馨提示", "无法连接至账户服务器", retry);
    };
    HttpService::postHttpLogin(
        e, recordToken, CommonConfig::getInstance(e).bundleId,
        std::make_shared<SrvLoginListener>(
            [engine, loginListener, recordToken, deletions, failed](std::shared_ptr<LoginResponseData> data) {
                // The player deleted the kit's data since this was sent: the
                // answer must not write the user back.
                if (KitContext::of(*engine).deletions != deletions) {
                    eng::log_warning("AnitiAddictionCore: a login answer for deleted data is dropped");
                    failed();
                    return;
                }
                getInstance(*engine).onServerLogin(loginListener, recordToken, std::move(data));
            },
            [failed](const std::string&) { failed(); }),
        std::make_shared<SrvMessageListener>(
            [engine](const StringMap& map) { CommonConfig::getInstance(*engine).updateFromMaps(map); }));
}

// Handles an answer that did arrive. One that is missing or not ok leads to the retry notice
// straight away, while a refused account type is first asked for again a limited number of times.
void AntiAddictionCore::onServerLogin(const std::shared_ptr<ISrvLoginListener>& loginListener,
                                      const std::string& recordToken, std::shared_ptr<LoginResponseData> data) {
    eng::Engine& e = m_engine;
    hide_progress(e);
    auto refused = [&] {
        // Starting from zero gives the player's retry the full number of attempts again.
        m_refusedTypeAnswers = 0;
        LimitTipDialog::forceClose(e);
        eng::Engine* engine = &e;
        // Its second button quits, as after a transport failure: a player
        // who cannot be checked must not stay in the game logged out.
        auto retry = std::make_shared<LimitTipDialog::OnLimitDialogListener>(
            [engine, loginListener] { getInstance(*engine).login(loginListener); },
            [engine] { getInstance(*engine).requestQuit(); });
        LimitTipDialog::showLimitTipDialog(e, Type::LOGIN_RETRY, 1, "温馨提示", "无法验证实名信息", retry);
    };
    if (!data || !data->isok) {
        eng::log_warning("AnitiAddictionCore:不能验证实名信息");
        refused();
        return;
    }
    eng::log_warning("AnitiAddictionCore:尝试登陆");
    resetUserInfo(data->token, data->accountType, data->age);
    syncServerTime(data->srvTime);
    if (!currentUser) {
        // currentUser is empty when setUser refused the token or type. The first and second such
        // answers in a row call login again silently; the third shows the notice. Without the
        // counter, a server repeating the same answer would keep this going for ever.
        if (++m_refusedTypeAnswers >= kMaxRefusedTypeAnswers) {
            refused();
            return;
        }
        login(loginListener);
        return;
    }
    m_refusedTypeAnswers = 0;
    UserService::setCurrentToken(e, currentUser->token);
    UserService::saveUser(e, &*currentUser);
    // Must stay after the save: the user is stored with the token from the answer, but the token
    // left as current is the one this login was made with.
    UserService::setCurrentToken(e, recordToken);
    LimitTipDialog::forceClose(e);
    showLoginMessage(data->accountType, data->age, data->restrictType);
    // Only restrict type 2 for a player below type 4 runs against the clock. The time was synced
    // above, so the countdown starts from this answer's server time if it had one.
    if (data->restrictType == 2 && currentUser && currentUser->accountType <= 3) startCountDown(data->restrictType);
    // The listener comes last, when user, notice and countdown are already in place, so it can
    // rely on them.
    if (loginListener) loginListener->onResponse(data);
}

// The restrict type is not used; the countdown is given the server time only.
void AntiAddictionCore::startCountDown(int) { CountTimeService::start(m_engine, getServerTime()); }

// Ends any session and asks for the real name. The first button goes back through login, which
// sends a player who still has no usable record here again, so the only other way out is to quit.
void AntiAddictionCore::firstRegister(std::shared_ptr<ISrvLoginListener> loginListener) {
    eng::Engine& e = m_engine;
    hide_progress(e);
    if (currentUser) logout();
    eng::log_warning("AnitiAddictionCore:注册实名认证");
    LimitTipDialog::forceClose(e);
    const CommonConfig& config = CommonConfig::getInstance(e);
    eng::Engine* engine = &e;
    auto listener = std::make_shared<LimitTipDialog::OnLimitDialogListener>(
        [engine, loginListener] {
            AntiAddictionCore& core = getInstance(*engine);
            // A user set while the dialog was open is saved first, because login starts from the
            // stored token and record, not from currentUser.
            if (core.currentUser) core.saveUserInfo();
            core.login(loginListener);
        },
        [engine] { getInstance(*engine).requestQuit(); });
    LimitTipDialog::showLimitTipDialog(e, Type::REAL_NAME_REGISTER, 1, config.mentionTitle2, config.unidentifyMessage,
                                       listener);
}

// Adults get no notice. Type 0 or less gets the registration dialog, restrict type 1 the refusal
// text, and the rest the reminder: type 2 with restrict type 2 shows mentionMessage followed by
// strictLoginMessage.
void AntiAddictionCore::showLoginMessage(int accountType, int, int restrictType) {
    eng::Engine& e = m_engine;
    if (accountType >= 4) return;
    const CommonConfig& config = CommonConfig::getInstance(e);
    Type type = Type::TIME_LIMIT;
    std::string text;
    if (accountType <= 0) {
        type = Type::REAL_NAME_REGISTER;
        text = config.unidentifyMessage;
    } else if (restrictType == 1) {
        text = config.denyLoginMessage;
    } else {
        text = config.mentionMessage + config.strictLoginMessage;
    }
    eng::Engine* engine = &e;
    // Both buttons report the login as complete, so it makes no difference which one closes the
    // notice.
    auto playing = [engine] { AntiAddictionPlatform::SetLoginComplete(*engine, true); };
    LimitTipDialog::showLimitTipDialog(e, type, restrictType, config.mentionTitle2, text,
                                       std::make_shared<LimitTipDialog::OnLimitDialogListener>(playing, playing));
}

// Foreign players and adults are allowed without asking the server. For the others the server's
// restrict type decides, and where a dialog is shown, the listener is answered from its buttons
// and not before.
void AntiAddictionCore::checkPayLimit(int num, std::shared_ptr<ISrvCheckPayListener> listener) {
    eng::Engine& e = m_engine;
    if (isForeign) {
        if (listener) listener->onResponse(std::make_shared<PayLimitResponseData>(0));
        return;
    }
    if (!currentUser) {
        if (!listener) return;
        // The listener is told before the toast appears. Without a listener nothing is shown
        // either.
        listener->onFail("账户信息查询失败， 无法进行支付");
        AAKRoot::showToast(e, "账户信息查询失败， 无法进行支付");
        return;
    }
    if (currentUser->accountType == 4) {
        if (listener) listener->onResponse(std::make_shared<PayLimitResponseData>(0));
        return;
    }
    eng::Engine* engine = &e;
    HttpService::postCheckPayment(
        e, currentUser->token, num, CommonConfig::getInstance(e).bundleId,
        std::make_shared<SrvCheckPayListener>(
            [engine, listener](std::shared_ptr<PayLimitResponseData> answer) {
                AntiAddictionCore& core = getInstance(*engine);
                const CommonConfig& config = CommonConfig::getInstance(*engine);
                // Read when the answer arrives, not when it was asked for. If the player has
                // logged out meanwhile, age 0 selects the texts for the youngest group.
                const int age = core.currentUser ? core.currentUser->age : 0;
                const int restrict = answer ? answer->restrictType : 0;
                auto fail = [listener, restrict] {
                    if (listener) listener->onFail("restrictType:" + std::to_string(restrict));
                };
                // The bounds are exclusive: 7 takes the first text, 8 to 15 the second, 16 and
                // above the third.
                auto pick = [age](const std::string& under8, const std::string& under16, const std::string& under18) {
                    return age < 8 ? under8 : age < 16 ? under16 : under18;
                };
                // Closes a dialog still open before showing the new one. The same action is bound
                // to both buttons, so the listener gets the same answer from either.
                auto show = [&](Type type, int dialogRestrict, const std::string& title, const std::string& text,
                                std::function<void()> action) {
                    LimitTipDialog::forceClose(*engine);
                    LimitTipDialog::showLimitTipDialog(
                        *engine, type, dialogRestrict, title, text,
                        std::make_shared<LimitTipDialog::OnLimitDialogListener>(action, action));
                };
                switch (restrict) {
                    case 0:
                        if (listener) listener->onResponse(answer);
                        return;
                    case 1:
                    case 2: {
                        // 1: a single payment over the limit; 2: the month's total.
                        const std::string text =
                            restrict == 1 ? config.mentionMessage + "\n" +
                                                pick(config.payLimitDay8, config.payLimitDay15, config.payLimitDay17)
                                          : pick(config.payLimitDay8, config.payLimitMonth15, config.payLimitMonth17);
                        // From 18 on the limits by age do not apply, so a general notice replaces
                        // the text chosen above. The payment still fails.
                        if (age >= 18)
                            show(Type::PAYMENT_LIMIT, 1, config.mentionTitle, "当前游戏暂时无法充值。", fail);
                        else
                            show(Type::PAYMENT_LIMIT, 1, config.mentionTitle2, text, fail);
                        return;
                    }
                    case 3:
                        // Type 3 lists the limits of all three age groups for information. Closing
                        // the dialog counts as a response carrying 3, not as a failure.
                        show(Type::DEFAULT, 2, config.mentionTitle2,
                             config.mentionMessage + "\n" + config.payLimitDay8 + "\n" + config.payLimitDay15 + "\n" +
                                 config.payLimitDay17,
                             [listener] {
                                 if (listener) listener->onResponse(std::make_shared<PayLimitResponseData>(3));
                             });
                        return;
                    default:
                        // An answer the kit does not know still gets an answer.
                        fail();
                        return;
                }
            },
            [listener](const std::string& message) {
                // A failed request is passed on with its message and shows no dialog; telling the
                // player is left to the listener.
                if (listener) listener->onFail(message);
            }));
}

}  // namespace vxaddiction
