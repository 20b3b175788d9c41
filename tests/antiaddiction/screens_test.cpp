// What a player sees of the kit, drawn to PNG files under
// <build>/test-screens/ to be looked at (and kept in docs/screens/).
#include "antiaddiction/kit_ui_fixture.hpp"

#ifdef MUSEUM_WITH_SDL
#include "engine/render/screenshot.hpp"

namespace {

using namespace vxaddiction;
using aaktest::KitUiTest;
using Type = LimitTipDialog::e_DialogType;
namespace fs = std::filesystem;

class KitScreens : public KitUiTest {
protected:
    // A calm sky with clouds in place of the game's screen.
    void game_behind() {
        eng::Object* g = engine().world().create("GameStandIn");
        g->add<eng::Canvas>()->set_sort_order(0);
        g->add<eng::RectTransform>();
        eng::Object* sky = g->create_child("Sky");
        sky->add<eng::RectTransform>()->stretch();
        sky->add<eng::Image>()->set_color({0.56f, 0.82f, 0.94f, 1});
        for (int i = 0; i < 3; ++i) {
            eng::Object* cloud = g->create_child("Cloud");
            cloud->add<eng::RectTransform>()->set_size({260, 130});
            // The clouds run down a diagonal: (-180, 380), (20, 80) and (220, -220) for i = 0, 1
            // and 2.
            cloud->set_local_position({-180.0f + 200.0f * static_cast<float>(i), 380.0f - 300.0f * static_cast<float>(i), 0});
            cloud->add<eng::Image>()->set_picture("UI/Kumo");
        }
    }
    // Draws the state the world is in at the call, so the caller must first run long enough for
    // the screen to appear. The folder is made here because a fresh build has none.
    void shoot(const std::string& name) {
        const fs::path out = fs::path(MUSEUM_BINARY_DIR) / "test-screens" / name;
        fs::create_directories(out.parent_path());
        ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), out.string()));
    }
};

TEST_F(KitScreens, TheRegistrationNotice) {
    game_behind();
    LimitTipDialog::showLimitTipDialog(engine(), Type::REAL_NAME_REGISTER, 1, "健康游戏提示",
                                       CommonConfig::getInstance(engine()).unidentifyMessage, nullptr);
    h->run_seconds(0.4);
    shoot("aak_registration_notice.png");
}

TEST_F(KitScreens, TheRealNameFormWithChineseTypedIn) {
    game_behind();
    LimitTipDialog::showLimitTipDialog(engine(), Type::REAL_NAME_REGISTER, 1, "健康游戏提示",
                                       CommonConfig::getInstance(engine()).unidentifyMessage, nullptr);
    h->run_seconds(0.3);
    // The form is reached as a player reaches it, through the notice's confirm button, so the
    // picture also depends on that step working.
    click(&LimitTipDialog::current(engine())->bt_tip_confirm->object());
    h->run_seconds(0.4);
    RealNameDialog* form = RealNameDialog::current(engine());
    ASSERT_TRUE(form);
    auto& ui = engine().service<eng::UiSystem>();
    // Typed text goes to the focused field, so each focus() must come before its input. The name
    // is filled last to leave its unfinished composition, "xiaoming", open after the committed
    // character when the picture is taken.
    form->et_identify->focus();
    ui.input_text(secret("11010520140503"));
    form->et_name->focus();
    ui.input_text(secret("张"));
    ui.input_composition("xiaoming");
    h->run_frames(2);
    // The form must hang under the kit's dialog layer, not merely exist somewhere in the world.
    EXPECT_TRUE(find("AAKCanvas/LayerDialogView")->get_in_children<RealNameDialog>());
    shoot("aak_real_name_form.png");
}

TEST_F(KitScreens, TheForcedLogoutNotice) {
    game_behind();
    const CommonConfig& config = CommonConfig::getInstance(engine());
    // The message is joined from two configured parts, so the picture shows the wording from
    // CommonConfig and not a copy kept in the test.
    LimitTipDialog::showLimitTipDialog(engine(), Type::TIME_LIMIT, 1, config.mentionTitle,
                                       config.mentionMessage + config.strictLimitMessage, nullptr);
    h->run_seconds(0.4);
    shoot("aak_forced_logout.png");
}

TEST_F(KitScreens, ACountdownAndAToastOverTheGame) {
    game_behind();
    // The countdown and the toast are raised together, to show in one picture whether they get in
    // each other's way.
    AAKRoot::updateCountDownTips(engine(), 540);
    root()->showToastView("实名认证成功，当前帐号为16岁以下未成年用户");
    h->run_seconds(0.4);
    shoot("aak_countdown_toast.png");
}

}  // namespace
#endif
