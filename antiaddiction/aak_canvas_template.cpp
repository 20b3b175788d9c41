#include "antiaddiction/aak_canvas_template.hpp"

#include <string>

#include "antiaddiction/aak_root.hpp"
#include "antiaddiction/base_dialog.hpp"
#include "antiaddiction/limit_tip_dialog.hpp"
#include "antiaddiction/real_name_dialog.hpp"
#include "antiaddiction/simple_views.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace vxaddiction {

namespace {

// The kit's look: calm and official, in the game's palette (the kit is a
// module of its own, so it names the few colours it uses itself).
constexpr eng::Color kInk = eng::Color::bytes(74, 59, 53);
constexpr eng::Color kCream = eng::Color::bytes(255, 246, 229);
constexpr eng::Color kDeepTeal = eng::Color::bytes(31, 111, 120);
constexpr eng::Color kTeal = eng::Color::bytes(63, 167, 160);
// Quieter than ink for fine print and hints, and still over 5:1 on cream.
constexpr eng::Color kMuted = kDeepTeal;
constexpr eng::Color kShadow = kInk.with_alpha(0.6f);

constexpr float kPanelBorders[4] = {36, 44, 36, 36};
constexpr float kButtonBorders[4] = {28, 32, 28, 28};

// Uses the default anchors and pivot. A caller that needs others, like the countdown chip, changes
// the RectTransform afterwards.
eng::Object* node(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 at = {0, 0}) {
    eng::Object* o = parent.create_child(std::move(name));
    o->add<eng::RectTransform>()->set_size(size);
    o->set_local_position({at.x, at.y, 0});
    return o;
}

eng::Object* stretched(eng::Object& parent, std::string name) {
    eng::Object* o = parent.create_child(std::move(name));
    o->add<eng::RectTransform>()->stretch();
    return o;
}

// With null borders none are set here, and the caller can set its own on the returned image.
// catches decides whether the picture takes taps or lets them through, so pure decoration passes
// false.
eng::Image* picture(eng::Object& o, const char* path, const float* borders = nullptr, bool catches = true) {
    auto* image = o.add<eng::Image>();
    image->set_picture(path);
    if (borders) image->set_borders(borders[0], borders[1], borders[2], borders[3]);
    image->set_raycast_target(catches);
    return image;
}

eng::Image* colour(eng::Object& o, eng::Color c, bool catches = true) {
    auto* image = o.add<eng::Image>();
    image->set_color(c);
    image->set_raycast_target(catches);
    return image;
}

// Server and template texts are shown as they are: never as markup.
eng::Text* label(eng::Object& o, const std::string& text, float size, eng::Color c,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool bold = false) {
    auto* t = o.add<eng::Text>();
    t->set_rich_text(false);
    t->set_text(text);
    t->set_font_size(size);
    t->set_color(c);
    t->set_alignment(align);
    t->set_bold(bold);
    // Text takes no taps, so a label on a button leaves the hit to the button's picture. A text
    // that must be tapped itself has to turn this on again, as ll_auth_switch does.
    t->set_raycast_target(false);
    return t;
}

// A rounded button with a label its UIMarker names.
eng::Button* button(eng::Object& parent, std::string name, eng::Vec2 size, eng::Vec2 at, bool primary,
                    const std::string& text) {
    eng::Object* o = node(parent, std::move(name), size, at);
    picture(*o, primary ? "AAK/Button_Primary" : "AAK/Button_Secondary", kButtonBorders);
    auto* b = o->add<eng::Button>();
    // The text box is 24 narrower and 16 less high than the button and sits 3 above its centre: a
    // 228 by 78 button leaves 204 by 62 for its caption.
    eng::Object* l = node(*o, "Text", {size.x - 24, size.y - 16}, {0, 3});
    auto* t = label(*l, text, 25, primary ? kCream : kDeepTeal, eng::TextAnchor::MiddleCenter, true);
    t->set_best_fit(true, 14, 25);
    o->add<UIMarker>()->m_Labeltext = t;
    return b;
}

// Common base of the three dialogs: the root fills the layer it is put in, and the CanvasGroup
// gives the whole dialog a single alpha.
eng::Object* dialog_root(eng::Object& root) {
    root.add<eng::RectTransform>()->stretch();
    root.add<eng::CanvasGroup>();
    return &root;
}

eng::Object* panel(eng::Object& root, eng::Vec2 size) {
    eng::Object* p = node(root, "Panel", size);
    picture(*p, "UI/Panel", kPanelBorders);
    return p;
}

// top is the centre of the title, and the rule lies 32 below it. With top 198 the 46 high title
// spans 175 to 221 and the rule sits at 166.
void title_block(eng::Object& panel, float top, const std::string& text) {
    label(*node(panel, "tv_title", {480, 46}, {0, top}), text, 31, kDeepTeal, eng::TextAnchor::MiddleCenter, true);
    colour(*node(panel, "Rule", {470, 3}, {0, top - 32}), kTeal.with_alpha(0.55f), false);
}

// y is the centre of the input box; the caption stands 56 above it. For y 70 the 70 high box spans
// 35 to 105 and its 32 high caption 110 to 142. The next field, at -70, has its caption reaching
// up to 2, clear of the first box.
eng::InputField* field(eng::Object& panel, std::string name, float y, const std::string& caption,
                       const std::string& hint, int limit) {
    label(*node(panel, name + "_label", {500, 32}, {0, y + 56}), caption, 22, kInk, eng::TextAnchor::MiddleLeft,
          true);
    eng::Object* o = node(panel, name, {500, 70}, {0, y});
    picture(*o, "AAK/Field", nullptr);
    o->get<eng::Image>()->set_borders(18, 18, 18, 18);
    auto* f = o->add<eng::InputField>();
    f->character_limit = limit;
    auto* text = label(*node(*o, "Text", {460, 56}), "", 26, kInk, eng::TextAnchor::MiddleLeft);
    // The box is one line high, so a long entry must stay on one line instead of wrapping.
    text->set_wrap(false);
    auto* hint_text = label(*node(*o, "Placeholder", {460, 56}), hint, 22, kMuted, eng::TextAnchor::MiddleLeft);
    hint_text->set_wrap(false);
    f->set_text_component(text);
    f->set_placeholder(hint_text);
    return f;
}

// Turns the wait ring on real time.
class Spin : public eng::Component {
    // Unscaled time keeps the ring turning while game time is slowed or stopped. The step follows
    // the frame length, so the speed is the same at any frame rate: a 0.02 s frame turns it by 6.
    void on_update(const eng::FrameTime& t) override {
        eng::Vec3 r = object().local_rotation();
        r.z -= 300 * t.unscaled_delta;
        object().set_local_rotation(r);
    }
};

// Shared by the canvas's wait layer and the one inside the real-name dialog. The spinner takes no
// taps; the card and the tinted layer behind it do that.
void wait_card(eng::Object& o, const std::string& text) {
    eng::Object* card = node(o, "Card", {360, 200});
    picture(*card, "UI/Panel", kPanelBorders);
    node(*card, "Spinner", {72, 72}, {0, 30})->add<Spin>();
    picture(*card->find_child("Spinner"), "AAK/Spinner", nullptr, false);
    label(*node(*card, "Text", {320, 40}, {0, -50}), text, 22, kInk);
}

void build_canvas(eng::Engine&, eng::Object& root) {
    auto* aak = root.add<AAKRoot>();
    auto* canvas = root.add<eng::Canvas>();
    canvas->set_sort_order(AAKRoot::kSortOrder);
    root.add<eng::RectTransform>();

    eng::Object* shadow = stretched(root, "ShadowLayer");
    colour(*shadow, kShadow);
    eng::Object* dialogs = stretched(root, "LayerDialogView");
    eng::Object* alerts = stretched(root, "LayerAlertView");
    // Under the top corner buttons and the countdown, above any dialog's buttons.
    eng::Object* toasts = stretched(root, "LayerToastView");
    toasts->set_local_position({0, 190, 0});

    eng::Object* bubble = node(root, "PopCountTimeTipView", {580, 112}, {0, 330});
    picture(*bubble, "AAK/Bubble", nullptr)->set_borders(30, 34, 30, 30);
    bubble->add<eng::CanvasGroup>();
    bubble->add<eng::Button>();
    auto* tip = bubble->add<PopCountTimeTipView>();
    tip->m_title = label(*node(*bubble, "m_title", {500, 92}, {14, 2}), "", 19, kInk, eng::TextAnchor::MiddleLeft);

    // The countdown chip, top right, below the game's corner buttons (skip,
    // hint) so it never covers them; hidden until the last ten minutes.
    eng::Object* count = node(root, "LabelCountDown", {340, 58});
    auto* count_rect = count->get<eng::RectTransform>();
    count_rect->set_anchors({1, 1}, {1, 1});
    count_rect->set_pivot({1, 1});
    count_rect->set_anchored_position({-16, -120});
    picture(*count, "AAK/Chip", nullptr, false)->set_borders(26, 26, 26, 26);
    auto* count_text = label(*count, "", 21, kCream, eng::TextAnchor::MiddleCenter, true);
    count->set_active(false);

    eng::Object* wait = stretched(root, "ProgressWaitLayer");
    colour(*wait, kInk.with_alpha(0.45f));
    wait_card(*wait, "正在连接账户服务器……");
    wait->set_active(false);

    aak->m_ShadowLayer = shadow;
    aak->m_ProgressWaitLayer = wait;
    aak->m_LayerDialogView = dialogs;
    aak->m_LayerAlertView = alerts;
    aak->m_LayerToastView = toasts;
    aak->m_LimitTipDialogTemplate = kLimitTipDialogTemplate;
    aak->m_RealNameDialogTemplate = kRealNameDialogTemplate;
    aak->m_AlertDialogTemplate = kAlertDialogTemplate;
    aak->m_ToastViewTemplate = kToastViewTemplate;
    aak->m_PopCountTimeTipView = tip;
    aak->m_LabelCountDown = count_text;
}

void build_limit_tip(eng::Engine&, eng::Object& root) {
    dialog_root(root);
    // Tall enough below the buttons for the two lines of health advice.
    eng::Object* p = panel(root, {560, 664});
    picture(*node(*p, "Icon", {64, 64}, {0, 252}), "AAK/Shield", nullptr, false);
    title_block(*p, 198, "健康游戏提示");
    auto* content = label(*node(*p, "tv_content", {480, 236}, {0, 32}), "", 25, kInk, eng::TextAnchor::UpperLeft);
    content->set_best_fit(true, 15, 25);
    content->set_line_spacing(1.15f);
    label(*node(*p, "ll_auth_tip", {480, 30}, {0, -112}), "实名信息仅用于防沉迷认证，我们将严格保密。", 18, kDeepTeal);
    eng::Object* link = node(*p, "ll_auth_switch", {320, 44}, {0, -150});
    label(*link, "已成年？切换成年账号 ›", 21, kDeepTeal, eng::TextAnchor::MiddleCenter, true);
    link->get<eng::Text>()->set_raycast_target(true);
    link->add<eng::Button>();
    link->add<ViewClickListener>();
    eng::Object* bubble = node(*p, "ll_bubble_popup", {300, 56}, {120, 290});
    picture(*bubble, "AAK/Bubble", nullptr, false)->set_borders(30, 34, 30, 30);
    label(*node(*bubble, "Text", {260, 40}), "完成认证即可开始游戏", 17, kInk);
    button(*p, "bt_tip_quit", {228, 78}, {-128, -212}, false, "退出游戏");
    button(*p, "bt_tip_confirm", {228, 78}, {128, -212}, true, "确定");
    label(*node(*p, "tv_real_tip", {500, 40}, {0, -284}),
          "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。", 15,
          kMuted);
    root.add<LimitTipDialog>();
}

void build_real_name(eng::Engine&, eng::Object& root) {
    dialog_root(root);
    eng::Object* p = panel(root, {580, 780});
    title_block(*p, 336, "实名认证");
    button(*p, "bt_back", {124, 56}, {-210, 336}, false, "‹ 返回");
    eng::Object* close = node(*p, "bt_close", {60, 60}, {238, 338});
    picture(*close, "UI/Close");
    close->add<eng::Button>();
    auto* tip = label(*node(*p, "tv_tip", {500, 120}, {0, 225}), RealNameDialog::kHint, 18, kInk,
                      eng::TextAnchor::UpperLeft);
    tip->set_line_spacing(1.1f);
    field(*p, "et_name", 70, "姓名", "请输入身份证上的姓名", 20);
    field(*p, "et_identify", -70, "身份证号", "请输入18位身份证号码", 24);
    // What the input method is composing, beside the field it will go into.
    eng::Object* composing = node(*p, "Composition", {240, 44}, {0, 0});
    picture(*composing, "AAK/Chip", nullptr, false)->set_borders(26, 26, 26, 26);
    label(*composing, "", 20, kCream);
    composing->set_active(false);
    // Deep teal: the lighter teal reads 2.7:1 on the card, too faint for a line this small.
    label(*node(*p, "Privacy", {500, 30}, {0, -160}), "您的实名信息仅用于防沉迷认证，不会用于其他用途。", 17,
          kDeepTeal);
    button(*p, "bt_sumbit", {330, 84}, {0, -250}, true, "提交认证");
    label(*node(*p, "Footnote", {500, 26}, {0, -340}), "实名信息提交后不可自行修改，请如实填写。", 15, kMuted);
    eng::Object* wait = stretched(*p, "m_waitLayer");
    colour(*wait, kCream.with_alpha(0.75f));
    wait_card(*wait, "正在提交，请稍候……");
    root.add<RealNameDialog>();
}

void build_alert(eng::Engine&, eng::Object& root) {
    dialog_root(root);
    // An alert brings its own backdrop because the shared shadow follows the dialog layer only and
    // stays off for an alert standing alone.
    colour(*stretched(root, "Backdrop"), kInk.with_alpha(0.35f));
    eng::Object* p = panel(root, {500, 330});
    label(*node(*p, "tv_title", {440, 44}, {0, 112}), "", 28, kDeepTeal, eng::TextAnchor::MiddleCenter, true);
    label(*node(*p, "tv_message", {440, 120}, {0, 30}), "", 24, kInk);
    button(*p, "bt_cancel", {196, 76}, {-112, -100}, false, "取消");
    button(*p, "bt_confirm", {196, 76}, {112, -100}, true, "确定");
    root.add<AlertDialog>();
}

// Unlike the dialogs, a toast has a fixed size and does not fill its layer. Neither picture nor
// text takes taps, so the game under it stays playable.
void build_toast(eng::Engine&, eng::Object& root) {
    root.add<eng::RectTransform>()->set_size({540, 96});
    picture(root, "AAK/Toast", nullptr, false)->set_borders(26, 26, 26, 26);
    root.add<eng::CanvasGroup>();
    auto* text = label(*node(root, "tv_title", {500, 84}), "", 22, kCream);
    text->set_best_fit(true, 14, 22);
    root.add<ToastView>();
}

}  // namespace

void register_aak_templates(eng::Resources& resources) {
    // The canvas name stands for all five: once it is registered, a further call changes nothing.
    // GetInstance relies on this, as it calls here each time it has to build a canvas.
    if (resources.has_template(AAKRoot::kTemplate)) return;
    resources.register_template(AAKRoot::kTemplate, build_canvas);
    resources.register_template(kLimitTipDialogTemplate, build_limit_tip);
    resources.register_template(kRealNameDialogTemplate, build_real_name);
    resources.register_template(kAlertDialogTemplate, build_alert);
    resources.register_template(kToastViewTemplate, build_toast);
}

}  // namespace vxaddiction
