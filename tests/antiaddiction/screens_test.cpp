// What a player sees of the kit, drawn to PNG files under
// <build>/test-screens/ to be looked at (and kept in docs/screens/), and
// probed where each part is laid out: a card's colour, a text's glyphs, a
// button drawn, nothing of a part that must be hidden.
#include "antiaddiction/kit_ui_fixture.hpp"

#ifdef MUSEUM_WITH_SDL
#include "engine/render/screenshot.hpp"
#include "screen_probe.hpp"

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
            cloud->set_local_position({-180.0f + 200.0f * static_cast<float>(i), 380.0f - 300.0f * static_cast<float>(i), 0});
            cloud->add<eng::Image>()->set_picture("UI/Kumo");
        }
    }
    void shoot(const std::string& name) {
        const fs::path out = dir() / name;
        fs::create_directories(out.parent_path());
        ASSERT_TRUE(eng::screenshot(eng::build_frame(engine()), out.string()));
    }
    static fs::path dir() { return fs::path(MUSEUM_BINARY_DIR) / "test-screens"; }

    // What each part of a screen must show: its text's glyphs, its own
    // drawing (a button, an icon), or nothing at all.
    enum class Shows { Glyphs, Drawing, Nothing };
    struct Part {
        const char* path;  // under the screen's object
        Shows shows;
        int pixels = 20;
    };
    void expect_parts(eng::Object& screen, std::initializer_list<Part> parts) {
        for (const Part& p : parts) {
            SCOPED_TRACE(p.path);
            eng::Object* o = screen.find_child(p.path);
            ASSERT_TRUE(o);
            auto* text = o->get<eng::Text>();
            switch (p.shows) {
                case Shows::Glyphs:
                    ASSERT_TRUE(text);
                    EXPECT_TRUE(probe::glyphs_in_its_box(engine(), *text, dir(), p.pixels));
                    break;
                case Shows::Drawing: EXPECT_TRUE(probe::draws_in_its_box(engine(), *o, dir(), p.pixels)); break;
                case Shows::Nothing:
                    if (o->active_self() && text)
                        EXPECT_TRUE(probe::hidden_from_its_box(engine(), *text, dir(), p.pixels));
                    else
                        EXPECT_TRUE(probe::hidden_from_its_box(engine(), *o, dir(), p.pixels));
                    break;
            }
        }
    }
    // The card under the screen's texts keeps its cream at its heart.
    void expect_card(const std::string& shot, eng::Object& card) {
        const rendertest::Image img(dir() / shot);
        ASSERT_TRUE(img.ok());
        EXPECT_TRUE(probe::shows_colour(img, card, kCream, 0.5f));
    }
    static constexpr eng::Color kCream = eng::Color::rgb(0xFFF6E5), kInk = eng::Color::rgb(0x4A3B35),
                                kDeepTeal = eng::Color::rgb(0x1F6F78);
};

TEST_F(KitScreens, TheRegistrationNotice) {
    game_behind();
    LimitTipDialog::showLimitTipDialog(engine(), Type::REAL_NAME_REGISTER, 1, "健康游戏提示",
                                       CommonConfig::getInstance(engine()).unidentifyMessage, nullptr);
    h->run_seconds(0.4);
    shoot("aak_registration_notice.png");
    eng::Object& notice = LimitTipDialog::current(engine())->object();
    expect_card("aak_registration_notice.png", *notice.find_child("Panel"));
    expect_parts(notice, {{"Panel/Icon", Shows::Drawing},
                          {"Panel/tv_title", Shows::Glyphs, 200},
                          {"Panel/tv_content", Shows::Glyphs, 2000},
                          {"Panel/ll_auth_tip", Shows::Glyphs, 200},
                          {"Panel/tv_real_tip", Shows::Glyphs, 200},
                          {"Panel/bt_tip_confirm", Shows::Drawing, 2000},
                          {"Panel/bt_tip_confirm/Text", Shows::Glyphs, 200},
                          {"Panel/bt_tip_quit", Shows::Drawing, 2000},
                          {"Panel/bt_tip_quit/Text", Shows::Glyphs, 200},
                          {"Panel/ll_auth_switch", Shows::Nothing},
                          {"Panel/ll_bubble_popup", Shows::Nothing}});
    // The game behind is dimmed while the notice asks.
    EXPECT_TRUE(probe::draws_in_its_box(engine(), *root()->m_ShadowLayer, dir(), 10000));
}

TEST_F(KitScreens, TheRealNameFormWithChineseTypedIn) {
    game_behind();
    LimitTipDialog::showLimitTipDialog(engine(), Type::REAL_NAME_REGISTER, 1, "健康游戏提示",
                                       CommonConfig::getInstance(engine()).unidentifyMessage, nullptr);
    h->run_seconds(0.3);
    click(&LimitTipDialog::current(engine())->bt_tip_confirm->object());
    h->run_seconds(0.4);
    RealNameDialog* form = RealNameDialog::current(engine());
    ASSERT_TRUE(form);
    auto& ui = engine().service<eng::UiSystem>();
    form->et_identify->focus();
    ui.input_text(secret("11010520140503"));
    form->et_name->focus();
    ui.input_text(secret("张"));
    ui.input_composition("xiaoming");
    h->run_frames(2);
    EXPECT_TRUE(find("AAKCanvas/LayerDialogView")->get_in_children<RealNameDialog>());
    shoot("aak_real_name_form.png");
    expect_card("aak_real_name_form.png", *form->object().find_child("Panel"));
    expect_parts(form->object(), {{"Panel/tv_title", Shows::Glyphs, 200},
                                  {"Panel/tv_tip", Shows::Glyphs, 1000},
                                  {"Panel/et_name/Text", Shows::Glyphs},
                                  {"Panel/et_name/Placeholder", Shows::Nothing},
                                  {"Panel/et_identify/Text", Shows::Glyphs, 200},
                                  {"Panel/et_identify/Placeholder", Shows::Nothing},
                                  {"Panel/Composition", Shows::Glyphs, 100},
                                  {"Panel/bt_sumbit", Shows::Drawing, 2000},
                                  {"Panel/bt_sumbit/Text", Shows::Glyphs, 200},
                                  {"Panel/bt_back", Shows::Drawing, 500},
                                  {"Panel/bt_close", Shows::Nothing, 200},  // opened from the prompt, it has a way back instead
                                  {"Panel/m_waitLayer", Shows::Nothing, 10000}});
}

TEST_F(KitScreens, TheForcedLogoutNotice) {
    game_behind();
    const CommonConfig& config = CommonConfig::getInstance(engine());
    LimitTipDialog::showLimitTipDialog(engine(), Type::TIME_LIMIT, 1, config.mentionTitle,
                                       config.mentionMessage + config.strictLimitMessage, nullptr);
    h->run_seconds(0.4);
    shoot("aak_forced_logout.png");
    // One way out, the quit button, with the link for adults above it.
    eng::Object& notice = LimitTipDialog::current(engine())->object();
    expect_card("aak_forced_logout.png", *notice.find_child("Panel"));
    expect_parts(notice, {{"Panel/tv_title", Shows::Glyphs, 200},
                          {"Panel/tv_content", Shows::Glyphs, 2000},
                          {"Panel/ll_auth_switch", Shows::Glyphs, 200},
                          {"Panel/bt_tip_quit", Shows::Drawing, 2000},
                          {"Panel/bt_tip_quit/Text", Shows::Glyphs, 200},
                          {"Panel/bt_tip_confirm", Shows::Nothing, 2000},
                          {"Panel/ll_auth_tip", Shows::Nothing},
                          {"Panel/ll_bubble_popup", Shows::Nothing}});
}

TEST_F(KitScreens, ACountdownAndAToastOverTheGame) {
    game_behind();
    AAKRoot::updateCountDownTips(engine(), 540);
    root()->showToastView("实名认证成功，当前帐号为16岁以下未成年用户");
    h->run_seconds(0.4);
    shoot("aak_countdown_toast.png");
    const rendertest::Image img(dir() / "aak_countdown_toast.png");
    ASSERT_TRUE(img.ok());
    eng::Text& count = *root()->m_LabelCountDown;
    EXPECT_TRUE(probe::shows_colour(img, count.object(), kDeepTeal, 0.4f));
    EXPECT_TRUE(probe::glyphs_in_its_box(engine(), count, dir(), 200));
    ASSERT_EQ(root()->m_LayerToastView->child_count(), 1u);
    eng::Object& toast = *root()->m_LayerToastView->child(0);
    EXPECT_TRUE(probe::shows_colour(img, toast, kInk, 0.4f));
    EXPECT_TRUE(probe::glyphs_in_its_box(engine(), *toast.find_child("tv_title")->get<eng::Text>(), dir(), 500));
    // No notice stands, so the game is not dimmed.
    EXPECT_TRUE(probe::hidden_from_its_box(engine(), *root()->m_ShadowLayer, dir(), 10000));
}

}  // namespace
#endif
