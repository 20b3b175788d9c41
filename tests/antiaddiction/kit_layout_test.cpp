// Where the kit's countdown and toasts stand over the game: never on the
// game's top-right corner button (the story's skip, the round's hint) nor on
// a dialog's buttons.
#include "antiaddiction/kit_ui_fixture.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace {

using namespace vxaddiction;
using aaktest::KitUiTest;
using Type = LimitTipDialog::e_DialogType;

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

eng::Rect screen_rect(eng::Object& o) { return eng::ui_screen_rect(o).value_or(eng::Rect{}); }

TEST_F(KitUiTest, CountdownAndToastsKeepClearOfTheCornerButtonAndDialogButtons) {
    // The game's corner button, placed as the story places its skip button.
    eng::Object* game = engine().world().create("Game");
    game->add<eng::Canvas>()->set_sort_order(0);
    game->add<eng::RectTransform>();
    eng::Object* corner = game->create_child("Corner");
    auto* r = corner->add<eng::RectTransform>();
    r->set_anchors({1, 1}, {1, 1});
    r->set_pivot({1, 1});
    r->set_size({112, 88});
    r->set_anchored_position({-20, -20});

    const CommonConfig& config = CommonConfig::getInstance(engine());
    LimitTipDialog::showLimitTipDialog(engine(), Type::TIME_LIMIT, 1, config.mentionTitle, config.mentionMessage,
                                       nullptr);
    AAKRoot::updateCountDownTips(engine(), 540);
    root()->showToastView("实名认证成功，当前帐号为16岁以下未成年用户");
    h->run_seconds(0.4);

    LimitTipDialog* dialog = LimitTipDialog::current(engine());
    ASSERT_TRUE(dialog);
    eng::Object* countdown = &root()->m_LabelCountDown->object();
    eng::Object* toast = root()->m_LayerToastView->child(0);
    ASSERT_TRUE(countdown->active_in_hierarchy());
    ASSERT_TRUE(toast);
    const eng::Rect keep_clear[] = {screen_rect(*corner), screen_rect(dialog->bt_tip_confirm->object()),
                                    screen_rect(dialog->bt_tip_quit->object())};
    for (eng::Object* o : {countdown, toast}) {
        SCOPED_TRACE(o->name());
        const eng::Rect mine = screen_rect(*o);
        for (const eng::Rect& other : keep_clear)
            EXPECT_FALSE(overlap(mine, other)) << mine.x << "," << mine.y << " " << mine.w << "x" << mine.h << " over "
                                               << other.x << "," << other.y << " " << other.w << "x" << other.h;
    }
}

}  // namespace
