#include "antiaddiction/kit_ui_fixture.hpp"

namespace {

using namespace vxaddiction;
using aaktest::KitUiTest;
using aaktest::made_up_id;
using Type = LimitTipDialog::e_DialogType;
using eng::Json;

class DialogsTest : public KitUiTest {
protected:
    std::vector<std::string> actions;
    // The listener writes into actions, so an empty list later proves that neither outcome was
    // reported.
    LimitTipDialog::Listener recording() {
        return std::make_shared<LimitTipDialog::OnLimitDialogListener>([this] { actions.push_back("positive"); },
                                                                      [this] { actions.push_back("negative"); });
    }
    LimitTipDialog* notice() { return LimitTipDialog::current(engine()); }
    RealNameDialog* form() { return RealNameDialog::current(engine()); }
    void fill_and_submit(const std::string& name, const std::string& id) {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
        // with its own checks.
        ASSERT_TRUE(form());
        form()->et_name->set_text(name);
        form()->et_identify->set_text(id);
        click(&form()->bt_sumbit->object());
        // The submit click only starts the request; the answer is handled on one of these frames,
        // so callers can check the result straight away.
        h->run_frames(3);
    }
    void open_registration_prompt() {
        LimitTipDialog::showLimitTipDialog(engine(), Type::REAL_NAME_REGISTER, 1, "健康游戏提示",
                                           CommonConfig::getInstance(engine()).unidentifyMessage, recording());
        h->run_seconds(0.3);
    }
    // A successful answer in which token, type and age vary. The kit may still refuse it, as it
    // does for a token of the wrong form or a type it does not know.
    static Json registered(const std::string& token, int type, int age) {
        return Json{{"isok", true}, {"accountType", type}, {"token", token}, {"age", age},
                    {"msg", ""},   {"restrictType", 0},   {"remainTime", 0}, {"saveTimeStamp", 1774009800}};
    }
};

TEST_F(DialogsTest, ANoticeThatMustBeAnsweredBlocksOthersWhileOthersGiveWay) {
    struct Case {
        Type open, next;
        bool replaced;
    };
    // REAL_NAME_REGISTER, TIME_LIMIT and LOGIN_RETRY hold their place, while PAYMENT_LIMIT and
    // DEFAULT are replaced, even by a notice of their own kind.
    const Case cases[] = {
        {Type::REAL_NAME_REGISTER, Type::TIME_LIMIT, false}, {Type::TIME_LIMIT, Type::DEFAULT, false},
        {Type::LOGIN_RETRY, Type::PAYMENT_LIMIT, false},     {Type::PAYMENT_LIMIT, Type::TIME_LIMIT, true},
        {Type::DEFAULT, Type::REAL_NAME_REGISTER, true},     {Type::DEFAULT, Type::DEFAULT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.open) * 10 + static_cast<int>(c.next));
        LimitTipDialog::showLimitTipDialog(engine(), c.open, 1, "", "first", nullptr);
        LimitTipDialog* first = notice();
        h->step();
        LimitTipDialog::showLimitTipDialog(engine(), c.next, 1, "", "second", nullptr);
        // The replaced notice needs this frame to go; without it two dialogs could be counted.
        h->step();
        ASSERT_TRUE(notice());
        EXPECT_EQ(notice()->content, c.replaced ? "second" : "first");
        EXPECT_EQ(dialogs_standing(), 1u);
        EXPECT_EQ(notice() == first, !c.replaced);
        // Nothing may stand after this, which also shows that a blocked notice was dropped and not
        // kept waiting for its turn.
        LimitTipDialog::forceClose(engine());
        h->step();
        EXPECT_EQ(dialogs_standing(), 0u);
    }
}

TEST_F(DialogsTest, EachNoticeKindShowsItsButtons) {
    struct Case {
        Type type;
        int restrict;
        const char* confirm;  // null: hidden
        const char* quit;
        bool tip, link, force_quit;
    };
    // For TIME_LIMIT the restrict value picks the form: 1 denies play, with the account link and a
    // forced quit, 2 informs with the tip line, and 0 has neither. A quit label alone does not
    // mean a forced quit: PAYMENT_LIMIT and LOGIN_RETRY have the button but leave
    // forceQuitOnDismiss false.
    const Case cases[] = {
        {Type::DEFAULT, 0, "确定", nullptr, false, false, false},
        {Type::REAL_NAME_REGISTER, 1, "开始实名认证", "退出游戏", true, false, true},
        {Type::TIME_LIMIT, 1, nullptr, "退出游戏", false, true, true},
        {Type::TIME_LIMIT, 2, nullptr, "我已了解", true, false, false},
        {Type::TIME_LIMIT, 0, nullptr, "我已了解", false, false, false},
        {Type::PAYMENT_LIMIT, 1, "关闭", "退出游戏", false, false, false},
        {Type::LOGIN_RETRY, 1, "重试", "退出", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.restrict);
        LimitTipDialog::showLimitTipDialog(engine(), c.type, c.restrict, "", "text", nullptr);
        LimitTipDialog* d = notice();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->tv_title->text(), "健康游戏提示") << "an empty title";
        // The caption is reached through the button's UIMarker, not through a fixed child path.
        auto label = [](eng::Button* b) { return b->object().get<UIMarker>()->m_Labeltext->text(); };
        EXPECT_EQ(d->bt_tip_confirm->object().active_self(), c.confirm != nullptr);
        if (c.confirm) {
            EXPECT_EQ(label(d->bt_tip_confirm.get()), c.confirm);
        }
        EXPECT_EQ(d->bt_tip_quit->object().active_self(), c.quit != nullptr);
        if (c.quit) {
            EXPECT_EQ(label(d->bt_tip_quit.get()), c.quit);
        }
        EXPECT_EQ(d->ll_auth_tip->active_self(), c.tip);
        EXPECT_EQ(d->ll_auth_switch->active_self(), c.link);
        EXPECT_FALSE(d->ll_bubble_popup->active_self());
        EXPECT_EQ(d->forceQuitOnDismiss, c.force_quit);
        LimitTipDialog::forceClose(engine());
        h->step();
    }
}

TEST(IdentityNumber, CheckIdentifyTable) {
    const std::string valid = made_up_id("110105", "20140503", "021");
    std::string changed = valid;
    changed.back() = changed.back() == '1' ? '2' : '1';
    std::string lower_x;
    for (int seq = 0; seq < 1000 && lower_x.empty(); ++seq) {
        const std::string s = std::to_string(1000 + seq).substr(1);
        const std::string id = made_up_id("320102", "20090711", s);
        if (id.back() == 'X') lower_x = id.substr(0, 17) + "x";
    }
    ASSERT_FALSE(lower_x.empty());
    std::string nine = made_up_id("910105", "20140503", "021");
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {valid, true},
        {changed, false},
        {lower_x, true},
        {made_up_id("010105", "20140503", "021"), false},
        {nine, false},
        {valid.substr(0, 17), false},
        {valid + "123", true},
        {"11010A2014050302" + valid.substr(16), false},
        {"1101052014050302" + std::string("-") + valid.substr(17), false},
        {"ab" + valid, false},
        {"A110105201405030291", false},  // a letter before a well-formed number: its weighed sum would match
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnitUtils::checkIdentify(c.text), c.ok);
    }
}

TEST(PlayerName, NameTable) {
    // After trimming, a name needs at least two Chinese characters. The middle dot inside a name
    // is allowed, a full stop is not. 龥 (U+9FA5) is accepted, whereas 〇 (U+3007) lies far outside
    // that block and is refused.
    const std::pair<const char*, bool> cases[] = {
        {"张三", true},      {"  张三 ", true},    {"张", false},   {"张3", false},  {"张a", false},
        {"阿依·买买提", true}, {"阿依.买买提", false}, {"", false},     {"  ", false},  {"龥龥", true},
        {"〇〇", false},
    };
    for (auto [name, ok] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RealNameDialog::isValidName(name), ok);
    }
}

// Texts come from the server: a tag in them is shown as typed, never taken as markup.
TEST_F(DialogsTest, NoticeTextsAreShownAsTheyStand) {
    const std::string title = "<size=90>Notice</size>", text = "<color=#ff0000>Pay</color> <b>now</b>";
    LimitTipDialog::showLimitTipDialog(engine(), Type::DEFAULT, 0, title, text, recording());
    h->run_seconds(0.3);
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->tv_title->char_count(), title.size());
    EXPECT_EQ(notice()->tv_content->char_count(), text.size());
}

TEST_F(DialogsTest, BackOnTheRegistrationFormReturnsToThePromptUnchanged) {
    open_registration_prompt();
    LimitTipDialog* prompt = notice();
    click(&prompt->bt_tip_confirm->object());
    h->run_seconds(0.3);
    ASSERT_TRUE(form());
    EXPECT_FALSE(form()->bt_close->object().active_self()) << "back, not close, on this form";
    click(&form()->bt_back->object());
    h->run_seconds(0.3);
    EXPECT_FALSE(form());
    // The same pointer as before: the prompt stayed open under the form and was not built again.
    // Going back reports nothing to the listener or the host.
    EXPECT_EQ(notice(), prompt);
    EXPECT_EQ(dialogs_standing(), 1u);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(DialogsTest, QuittingFromTheRegistrationPromptKeepsItAndAsksTheHostToQuit) {
    open_registration_prompt();
    // This prompt has forceQuitOnDismiss set, yet the click does not close it. The host gets a
    // single "quit" and the player cannot reach the game behind it.
    click(&notice()->bt_tip_quit->object());
    h->run_seconds(0.5);
    EXPECT_EQ(host->calls, std::vector<std::string>{"quit"});
    ASSERT_TRUE(notice());
    EXPECT_TRUE(notice()->object().active_in_hierarchy());
    EXPECT_TRUE(actions.empty());
}

TEST_F(DialogsTest, TheRegisterAnswerDecidesWhatThePlayerIsTold) {
    const std::string id = secret(made_up_id("110105", "20140503", "021"));
    const std::string name = secret("张小明");
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* toast;
        bool success;
    };
    const std::string token = secret("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    const Case cases[] = {
        {"refused with a reason", [&] { answer({{"isok", false}, {"msg", "身份证号码无效"}}); }, "身份证号码无效", false},
        {"refused without one", [&] { answer({{"isok", false}, {"msg", ""}}); }, "无法完成实名认证，请检查证件号。", false},
        {"a token the kit cannot keep", [&] { answer(registered("short", 4, 30)); }, "无法完成实名认证，请检查证件号。",
         false},
        {"a type the kit does not know", [&] { answer(registered(token, 9, 30)); }, "无法完成实名认证，请检查证件号。",
         false},
        {"no connection", [&] { fail_network(); }, "无法完成实名认证，请确认网络情况并稍后重试。", false},
        {"an adult", [&] { answer(registered(token, 4, 30)); }, "实名认证成功，当前帐号为成年人用户", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h->fake_http()->clear();
        c.script();
        if (!notice()) open_registration_prompt();
        if (!form()) click(&notice()->bt_tip_confirm->object());
        h->run_seconds(0.3);
        fill_and_submit(name, id);
        EXPECT_FALSE(form()->m_waitLayer->active_self());
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), c.toast);
        h->run_seconds(0.3);
        EXPECT_EQ(static_cast<bool>(form()), !c.success) << "the form stays for another try";
        EXPECT_EQ(static_cast<bool>(notice()), !c.success);
        EXPECT_EQ(actions, c.success ? std::vector<std::string>{"positive"} : std::vector<std::string>{});
        UserData* user = AntiAddictionCore::getInstance(engine()).getCurrentUser();
        EXPECT_EQ(user != nullptr, c.success);
        if (user) {
            EXPECT_EQ(user->token, token);
            EXPECT_EQ(UserService::getLastestToken(engine()), token);
        }
        h->run_seconds(4.5);  // the toasts go
    }
    EXPECT_EQ(h->fake_http()->requests().size(), 1u) << "the log of the last case only";
}

TEST_F(DialogsTest, AnAnswerForAFormThatIsGoneChangesNothing) {
    open_registration_prompt();
    click(&notice()->bt_tip_confirm->object());
    h->run_seconds(0.3);
    answer(registered(secret("a1b2c3d4e5f60718293a4b5c6d7e8f90"), 4, 30), 200, 1.0);
    fill_and_submit(secret("张小明"), secret(made_up_id("110105", "20140503", "021")));
    eng::Ref<RealNameDialog> waiting(form());
    ASSERT_TRUE(waiting->m_waitLayer->active_self());
    // A newer form takes the place of the one whose request is out.
    RealNameDialog::openRealNameDialog(engine(), RealNameDialog::e_DialogStrictType::Cancelable, nullptr);
    h->run_seconds(1.5);
    ASSERT_TRUE(h->fake_http()->requests().at(0)->done()) << "the answer has come";
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(form());
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(AntiAddictionCore::getInstance(engine()).getCurrentUser());
    EXPECT_EQ(UserService::getLastestToken(engine()), "");
}

TEST_F(DialogsTest, AnInvalidNameOrNumberSendsNothing) {
    open_registration_prompt();
    click(&notice()->bt_tip_confirm->object());
    h->run_seconds(0.3);
    // Here only the name is wrong, and in the second try only the number. Both are stopped before
    // a request and give the same toast text.
    fill_and_submit("张", secret(made_up_id("110105", "20140503", "021")));
    std::string wrong = made_up_id("110105", "20140503", "021");
    wrong.back() = wrong.back() == '1' ? '2' : '1';
    fill_and_submit(secret("张小明"), secret(wrong));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"请输入有效姓名", "请输入有效姓名"}));
    EXPECT_TRUE(h->fake_http()->requests().empty());
}

TEST_F(DialogsTest, SwitchingAccountFromTheDenyNoticeClosesItOnlyForAnAdult) {
    struct Case {
        const char* name;
        const char* token;
        int type, age;
        bool accepted, closes;
        const char* toast;
    };
    const Case cases[] = {
        {"to an adult", "0f1e2d3c4b5a69788796a5b4c3d2e1f0", 4, 25, true, true, "实名认证成功，\n当前帐号为成年人用户"},
        {"to a minor", "9f1e2d3c4b5a69788796a5b4c3d2e1f0", 3, 17, true, false, "实名认证成功。"},
        // An answer the kit cannot record switches nobody.
        {"with a token the kit cannot keep", "short", 4, 25, false, false, "无法完成实名认证，请稍后重试。"},
        {"with a type the kit does not know", "8f1e2d3c4b5a69788796a5b4c3d2e1f0", 9, 25, false, false,
         "无法完成实名认证，请稍后重试。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LimitTipDialog::forceClose(engine());
        h->run_seconds(4.5);
        LimitTipDialog::showLimitTipDialog(engine(), Type::TIME_LIMIT, 1, "温馨提示", "已禁用", recording());
        h->run_seconds(0.3);
        LimitTipDialog* deny = notice();
        click(deny->ll_auth_switch.get());
        h->run_seconds(0.3);
        ASSERT_TRUE(form());
        EXPECT_TRUE(form()->bt_close->object().active_self());
        EXPECT_FALSE(form()->bt_back->object().active_self());
        h->fake_http()->clear();
        const std::string token = secret(c.token);
        answer(registered(token, c.type, c.age));
        fill_and_submit(secret("王芳"), secret(made_up_id("310101", "19990101", "044")));
        EXPECT_EQ(toasts().back(), c.toast);
        h->run_seconds(0.3);
        EXPECT_EQ(static_cast<bool>(form()), !c.accepted) << "a refused switch keeps the form for another try";
        EXPECT_EQ(static_cast<bool>(notice()), !c.closes);
        if (!c.closes) {
            ASSERT_EQ(notice(), deny);
            EXPECT_TRUE(deny->ll_auth_switch->active_self()) << "set up again as it was";
        }
        UserData* user = AntiAddictionCore::getInstance(engine()).getCurrentUser();
        EXPECT_EQ(user != nullptr, c.accepted);
        if (user) EXPECT_EQ(user->token, token);
        EXPECT_TRUE(host->calls.empty()) << "no host call follows a switch";
        AntiAddictionCore::getInstance(engine()).forgetUser();
        LimitTipDialog::forceClose(engine());
        h->run_seconds(0.3);
    }
}

TEST_F(DialogsTest, ClosingTheSwitchFormReportsNoResult) {
    LimitTipDialog::showLimitTipDialog(engine(), Type::TIME_LIMIT, 1, "温馨提示", "已禁用", recording());
    h->run_seconds(0.3);
    click(notice()->ll_auth_switch.get());
    h->run_seconds(0.3);
    form()->et_name->set_text(secret("赵六"));
    // Unlike a ForceRealName form, this one closes without asking, even with a name typed in. The
    // notice under it stays, so the player is still denied.
    click(&form()->bt_close->object());
    EXPECT_EQ(toasts(), std::vector<std::string>{"无法完成实名认证，请确认网络情况并稍后重试。"});
    h->run_seconds(0.3);
    EXPECT_FALSE(form());
    EXPECT_TRUE(notice());
}

TEST_F(DialogsTest, TheFormQuotesTheLegalHintWordForWord) {
    RealNameDialog::openRealNameDialog(engine(), RealNameDialog::e_DialogStrictType::Cancelable, nullptr);
    h->run_seconds(0.3);
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->tv_tip->text(),
              "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止"
              "未成年人沉迷网络游戏的通知》，游戏用户账号需要实名注册和登录，请登记实名认证信息。");
}

TEST_F(DialogsTest, AFormThatMustBeFilledAsksBeforeClosing) {
    std::vector<std::string> results;
    RealNameDialog::openRealNameDialog(engine(), RealNameDialog::e_DialogStrictType::ForceRealName,
                                       std::make_shared<RealNameDialog::RealNameCallbackListener>(
                                           [&](bool ok, std::shared_ptr<RegisterResponseData> d) {
                                               // Records the flag together with the message, or
                                               // "null" when no data comes, so that a cancelled
                                               // form can be told from one closed without a reason.
                                               results.push_back(std::string(ok ? "ok:" : "no:") + (d ? d->msg : "null"));
                                           }));
    h->run_seconds(0.3);
    RealNameDialog* f = form();
    // Kept apart from the form so that the text can still be read while the form is on its way
    // out.
    eng::Ref<eng::InputField> name_field = f->et_name;
    name_field->set_text(secret("孙七"));
    click(&f->bt_close->object());
    h->run_seconds(0.3);
    eng::Object* alert = find("AAKCanvas/LayerAlertView/AlertDialog");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->get<AlertDialog>()->tv_message->text(), "确定不进行实名登记吗？");
    click("AAKCanvas/LayerAlertView/AlertDialog/Panel/bt_cancel");
    h->run_seconds(0.3);
    EXPECT_TRUE(form()) << "the other button leaves the form open";
    EXPECT_TRUE(results.empty());
    click(&form()->bt_close->object());
    h->run_seconds(0.3);
    click("AAKCanvas/LayerAlertView/AlertDialog/Panel/bt_confirm");
    // The result arrives within the click, before any frame runs, with isok false and a
    // cancellation message rather than null data. The earlier round with bt_cancel must have added
    // nothing.
    EXPECT_EQ(results, std::vector<std::string>{"no:用户已取消"});
    EXPECT_EQ(name_field->text(), "") << "the fields are emptied as the form goes";
    h->run_seconds(0.3);
    EXPECT_FALSE(form());
}

}  // namespace

namespace {

class ComposingTest : public aaktest::KitUiTest {};

TEST_F(ComposingTest, TheInputMethodsTextShowsBesideTheFieldUntilItIsCommitted) {
    using vxaddiction::RealNameDialog;
    RealNameDialog::openRealNameDialog(engine(), RealNameDialog::e_DialogStrictType::Cancelable, nullptr);
    h->run_seconds(0.3);
    RealNameDialog* form = RealNameDialog::current(engine());
    ASSERT_TRUE(form);
    auto& ui = engine().service<eng::UiSystem>();
    // Shows text the input method has not committed yet. That text stays out of the field itself:
    // after "li" and the commit, the name is just "李".
    eng::Object* chip = form->object().find_child("Panel/Composition");
    ui.input_composition("li");
    h->step();
    EXPECT_FALSE(chip->active_self()) << "no field is focused";
    form->et_name->focus();
    // The same input as before, now with a focused field, so focus alone makes the difference.
    ui.input_composition("li");
    h->step();
    ASSERT_TRUE(chip->active_self());
    EXPECT_EQ(chip->get<eng::Text>()->text(), "li");
    ui.input_text(secret("李"));
    h->step();
    EXPECT_FALSE(chip->active_self());
    EXPECT_EQ(form->et_name->text(), "李");
    ui.input_composition("si");
    // The pending "si" belonged to the name field; moving to the number field has to end it, or
    // the chip would stand beside the wrong field.
    form->et_identify->focus();
    h->step();
    EXPECT_FALSE(chip->active_self()) << "a focus change ends the composition";
}

}  // namespace
