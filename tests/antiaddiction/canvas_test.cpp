#include "antiaddiction/kit_ui_fixture.hpp"

namespace {

using namespace vxaddiction;
using aaktest::KitUiTest;
using Type = LimitTipDialog::e_DialogType;

class CanvasTest : public KitUiTest {};

TEST_F(CanvasTest, TheCanvasIsMadeOnDemandAgainAfterItWasDestroyed) {
    AAKRoot* first = root();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object().name(), "AAKCanvas");
    EXPECT_TRUE(first->object().persistent());
    EXPECT_FALSE(first->m_ShadowLayer->active_self());
    EXPECT_FALSE(first->m_PopCountTimeTipView->object().active_self());
    EXPECT_FALSE(first->m_LabelCountDown->object().active_self()) << "the countdown label starts hidden";
    EXPECT_GT(first->object().get<eng::Canvas>()->sort_order(), 1000) << "above the game";
    EXPECT_EQ(root(), first);

    // The new one may take the old one's address: the old one's Ref says it went.
    const eng::Ref<AAKRoot> first_ref = first;
    first->ByeBye();
    h->step();
    EXPECT_FALSE(first_ref);
    AAKRoot* second = root();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->object().name(), "AAKCanvas");
    EXPECT_FALSE(second->m_ShadowLayer->active_self());
    EXPECT_FALSE(second->m_PopCountTimeTipView->object().active_self());
    EXPECT_EQ(engine().world().find_components<AAKRoot>().size(), 1u);
}

TEST_F(CanvasTest, TheShadowStandsWhileANoticeOrFormIsOpenButNeverForAlertsAndToasts) {
    root()->showToastView("提示");
    root()->showAlertDialog("", "确定吗？", "确定", "", [] {}, nullptr);
    h->step();
    EXPECT_FALSE(shadow_on());

    auto listener = std::make_shared<LimitTipDialog::OnLimitDialogListener>(nullptr, nullptr);
    LimitTipDialog::showLimitTipDialog(engine(), Type::REAL_NAME_REGISTER, 1, "健康游戏提示", "请实名", listener);
    EXPECT_TRUE(shadow_on());
    // The alert stands over the notice: the player answers it first.
    click("AAKCanvas/LayerAlertView/AlertDialog/Panel/bt_confirm");
    h->run_seconds(0.3);
    EXPECT_TRUE(shadow_on()) << "the alert's going leaves the notice's";
    click(LimitTipDialog::current(engine())->bt_tip_confirm.get()->object().path());  // opens the form over it
    h->run_seconds(0.3);
    EXPECT_EQ(dialogs_standing(), 2u);
    EXPECT_TRUE(shadow_on());

    ASSERT_TRUE(RealNameDialog::current(engine()));
    RealNameDialog::current(engine())->dismiss(true);
    EXPECT_TRUE(shadow_on()) << "the prompt is still open";
    h->run_seconds(0.3);
    EXPECT_EQ(dialogs_standing(), 1u);
    LimitTipDialog::current(engine())->dismiss(true);
    h->run_seconds(0.3);
    EXPECT_FALSE(shadow_on()) << "off once the last one has gone";
    EXPECT_EQ(dialogs_standing(), 0u);
}

TEST_F(CanvasTest, DismissWithoutAnimationDuringTheFadeInDestroysAtOnceAndOnlyOnce) {
    LimitTipDialog::showLimitTipDialog(engine(), Type::DEFAULT, 0, "", "x", nullptr);
    LimitTipDialog* d = LimitTipDialog::current(engine());
    ASSERT_TRUE(d);
    // A Ref turns false once its object is destroyed, so it can still be asked after the last
    // frame below, when d no longer points to a live dialog.
    eng::Ref<eng::Object> obj(&d->object());
    h->step();
    const float alpha = d->CanvasGroup()->alpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    d->dismiss(false);
    // This call asks for a fade but comes too late: the single "dismiss:" line in the log is the
    // first call's, with withAnimation:False.
    d->dismiss(true);
    EXPECT_TRUE(obj->is_destroying());
    h->step();
    EXPECT_FALSE(obj);
    int dismiss_lines = 0;
    for (const auto& e : eng::Log::get().captured())
        if (e.text.rfind("dismiss:", 0) == 0) ++dismiss_lines;
    EXPECT_EQ(dismiss_lines, 1);
    EXPECT_TRUE(logged("withAnimation:False"));
    EXPECT_FALSE(shadow_on());
}

TEST_F(CanvasTest, ToastsStackAndEachGoesAboutFourSecondsAfterItsStartEvenWithTheGamePaused) {
    // Scale 0 stops scaled game time, so the toasts below can run out only on a clock that ignores
    // it.
    engine().set_time_scale(0);
    root()->showToastView("一");
    h->run_seconds(1.0);
    root()->showToastView("二");
    h->run_seconds(1.0);
    root()->showToastView("三");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"一", "二", "三"})) << "the newest on top";
    h->run_seconds(1.85);  // 3.85 s after the first
    EXPECT_EQ(toasts().size(), 3u);
    // The starts lie 1 s apart, so at this point the toasts are 4.15, 3.15 and 2.15 s old and just
    // the first has gone. Each further second removes one more.
    h->run_seconds(0.3);  // 4.15 s
    EXPECT_EQ(toasts(), (std::vector<std::string>{"二", "三"}));
    h->run_seconds(1.0);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"三"}));
    h->run_seconds(1.0);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(CanvasTest, FadesAtTheirEdges) {
    // Already at the target: the completion at once, no routine.
    LimitTipDialog::showLimitTipDialog(engine(), Type::DEFAULT, 0, "", "x", nullptr);
    LimitTipDialog* d = LimitTipDialog::current(engine());
    h->run_seconds(0.3);
    ASSERT_EQ(d->CanvasGroup()->alpha(), 1.0f);
    EXPECT_TRUE(d->CanvasGroup()->interactable());
    const auto routines = engine().world().routine_count();
    int done = 0;
    d->FadeInAsync([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine().world().routine_count(), routines);

    // Out always starts from 1, whatever the alpha now.
    d->CanvasGroup()->set_alpha(0.4f);
    d->FadeOutAsync([&] { ++done; });
    h->step();
    EXPECT_GT(d->CanvasGroup()->alpha(), 0.8f);
    h->run_seconds(0.25);
    EXPECT_EQ(d->CanvasGroup()->alpha(), 0.0f);
    EXPECT_EQ(done, 2);
    d->FadeOutAsync([&] { ++done; });
    EXPECT_EQ(done, 3) << "already at 0";

    // No canvas group: no fade and no completion ever.
    eng::Object* bare = root()->LayerDialogView()->create_child("Bare");
    auto* plain = bare->add<AlertDialog>();
    bare->set_active(true);
    plain->FadeInAsync([&] { ++done; });
    h->run_seconds(0.5);
    EXPECT_EQ(done, 3);
}

TEST_F(CanvasTest, TheTweenRunnerNeedsAnActiveContainer) {
    int changed = 0, completed = 0;
    FloatTween tween{0, 1, 0.2f, true, [&](float) { ++changed; }};
    TweenRunner none;
    // Without Init the tween is dropped: neither the value callback nor the completion runs, which
    // leaves completed at 0 for the next part.
    none.StartTween(tween, [&] { ++completed; });
    h->run_seconds(0.3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(logged("the routine container is not configured"));

    eng::Object* holder = engine().world().create("Holder");
    auto* container = holder->add<eng::RectTransform>();
    holder->set_active(false);
    TweenRunner idle;
    idle.Init(container);
    float last = -1;
    idle.StartTween({0, 1, 0.2f, true, [&](float v) { last = v; }}, [&] { ++completed; });
    EXPECT_EQ(last, 1.0f) << "jumps to the end";
    EXPECT_EQ(completed, 1);

    holder->set_active(true);
    TweenRunner live;
    live.Init(container);
    std::vector<float> values;
    live.StartTween({2, 4, 0.2f, true, [&](float v) { values.push_back(v); }}, [&] { ++completed; });
    // The first tween's completion is lost with it, so completed goes from 1 to 2 and not to 3.
    // The values seen may include some from 2 upwards, but the last one belongs to the run from 0
    // to 1.
    live.StartTween({0, 1, 0.2f, true, [&](float v) { values.push_back(v); }}, [&] { ++completed; });  // stops the first
    h->run_seconds(0.4);
    EXPECT_EQ(completed, 2);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0f);
}

}  // namespace

namespace {
class CanvasLeaving : public aaktest::KitUiTest {};
TEST_F(CanvasLeaving, GoesAfterItsToasts) {
    root()->showToastView("一");
    h->run_seconds(0.5);
    vxaddiction::AAKRoot* old = root();
    // The toast is 0.5 s old here. At 1.5 s the canvas still stands for it, at 5.5 s both are
    // gone.
    old->ByeByeAfterToasts();
    h->run_seconds(1.0);
    EXPECT_EQ(engine().world().find_components<vxaddiction::AAKRoot>(true).size(), 1u);
    h->run_seconds(4.0);
    EXPECT_TRUE(engine().world().find_components<vxaddiction::AAKRoot>(true).empty());
}
}  // namespace
