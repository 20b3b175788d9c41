#include "antiaddiction/limit_tip_dialog.hpp"

#include "antiaddiction/aak_root.hpp"
#include "antiaddiction/anti_addiction_core.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/real_name_dialog.hpp"
#include "antiaddiction/server_records.hpp"
#include "antiaddiction/user_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace vxaddiction {

namespace {

// Gives null when the child or its component is missing; the code that uses these parts tests for
// that.
template <class T>
T* part(eng::Object& root, std::string_view path) {
    eng::Object* o = root.find_child(path);
    return o ? o->get<T>() : nullptr;
}

void set_shown(const eng::Ref<eng::Object>& o, bool on) {
    if (auto* obj = o.get()) obj->set_active(on);
}

void set_shown(eng::Button* b, bool on) {
    if (b) b->object().set_active(on);
}

// The text is set through the button's UIMarker; a button without one keeps its template label.
void set_label(eng::Button* b, const std::string& text) {
    if (!b) return;
    if (auto* marker = b->object().get<UIMarker>()) marker->setText(text);
}

}  // namespace

// An accountType of 0 is replaced by the type worked out from the age; any other value wins over
// the age, so (4, 10) is labelled an adult. A type outside 0 to 4 gives an empty label.
std::string LimitTipDialog::userTypeLabel(int accountType, int age) {
    const int type = accountType == 0 ? UserService::getUserTypeByAge(age) : accountType;
    switch (type) {
        case 0: return "未认证用户";
        case 1: return "8岁以下未成年用户";
        case 2: return "16岁以下未成年用户";
        case 3: return "18岁以下未成年用户";
        case 4: return "成年人用户";
    }
    return "";
}

// A notice already marked for destruction counts as gone, even if the reference still finds it.
LimitTipDialog* LimitTipDialog::current(eng::Engine& engine) {
    LimitTipDialog* d = KitContext::of(engine).limitTipDialogWeakReference.get();
    return d && !d->object().is_destroying() ? d : nullptr;
}

void LimitTipDialog::checkAAKCanvas(eng::Engine& engine) { AAKRoot::GetInstance(engine); }

void LimitTipDialog::showToast(eng::Engine& engine, const std::string& text) { AAKRoot::showToast(engine, text); }

// A visible notice that reports isForceShow() wins: the new request is dropped along with its
// listener. Another visible notice is dismissed to make room.
void LimitTipDialog::showLimitTipDialog(eng::Engine& engine, e_DialogType state, int restrictType,
                                        const std::string& title, const std::string& desc, Listener listener) {
    AAKRoot* root = AAKRoot::GetInstance(engine);
    if (!root || !root->LayerDialogView()) return;
    KitContext& kit = KitContext::of(engine);
    if (LimitTipDialog* open = current(engine); open && open->object().active_in_hierarchy()) {
        if (open->isForceShow()) return;
        open->dismiss(false);
        kit.limitTipDialogWeakReference.reset();
    }
    eng::Object* o = engine.resources().instantiate(engine, root->LimitTipDialogTemplate(), root->LayerDialogView());
    LimitTipDialog* dialog = o ? o->get<LimitTipDialog>() : nullptr;
    // If the template cannot be instantiated or lacks the component, nothing is shown, and the
    // earlier notice has already been closed.
    if (!dialog) return;
    o->set_name("LimitTipDialog_" + std::to_string(kit.next_instance_id++));
    o->set_active(true);
    // Setup comes before show, so the texts, buttons and click handlers are in place when the
    // notice appears.
    dialog->Setup(state, restrictType, title, desc, std::move(listener));
    dialog->show();
    kit.limitTipDialogWeakReference.reset();
    kit.limitTipDialogWeakReference = dialog;
    // Runs last, once the notice is active and recorded in the kit.
    root->UpdateLayers();
}

// Does not ask isForceShow(), so it also closes a notice that showLimitTipDialog would leave
// standing.
void LimitTipDialog::forceClose(eng::Engine& engine) {
    KitContext& kit = KitContext::of(engine);
    if (LimitTipDialog* open = current(engine)) {
        open->dismiss(false);
        kit.limitTipDialogWeakReference.reset();
    }
    if (AAKRoot* root = AAKRoot::Live(engine)) root->UpdateLayers();
}

// The paths must match the template's child names. A part that is not found stays empty, and later
// steps skip it.
void LimitTipDialog::on_dialog_created() {
    bt_tip_confirm = part<eng::Button>(object(), "Panel/bt_tip_confirm");
    bt_tip_quit = part<eng::Button>(object(), "Panel/bt_tip_quit");
    tv_content = part<eng::Text>(object(), "Panel/tv_content");
    tv_title = part<eng::Text>(object(), "Panel/tv_title");
    tv_real_tip = part<eng::Text>(object(), "Panel/tv_real_tip");
    ll_bubble_popup = object().find_child("Panel/ll_bubble_popup");
    ll_auth_switch = object().find_child("Panel/ll_auth_switch");
    ll_auth_tip = object().find_child("Panel/ll_auth_tip");
}

void LimitTipDialog::Setup(e_DialogType state, int restrict, const std::string& t, const std::string& desc,
                           Listener listener) {
    // All fields are stored before onCreate, which reads them to fill the texts and pick the
    // buttons.
    restrictType = restrict;
    dialogType = state;
    onResultListener = std::move(listener);
    title = t;
    content = desc;
    onCreate();
}

void LimitTipDialog::onCreate() {
    eng::Ref<LimitTipDialog> self(this);
    // Wraps a method as a click handler that holds a Ref instead of a bare this, so a click that
    // arrives after the notice is gone does nothing.
    auto call = [self](void (LimitTipDialog::*method)()) {
        return [self, method] {
            if (LimitTipDialog* d = self.get()) (d->*method)();
        };
    };
    if (auto* b = bt_tip_confirm.get()) b->set_on_click(call(&LimitTipDialog::onComfirm_Clicked));
    if (auto* b = bt_tip_quit.get()) b->set_on_click(call(&LimitTipDialog::onQuit_Clicked));
    if (auto* t = tv_title.get()) t->set_text(title.empty() ? "健康游戏提示" : title);
    if (auto* t = tv_content.get()) t->set_text(content);
    set_shown(ll_bubble_popup, false);
    set_shown(ll_auth_switch, false);
    if (auto* link = ll_auth_switch.get())
        if (auto* listener = link->get<ViewClickListener>())
            listener->OnViewClicked = call(&LimitTipDialog::onSwitchAccount_Clicked);
    // Has to follow the hiding above, because one of the time-limit cases shows the switch-account
    // link again.
    setupByRestrictType();
}

// Runs at setup and again after an account switch that leaves the notice open, so it sets states
// outright instead of toggling them. Where forceQuitOnDismiss becomes true, the quit button ends
// the game instead of calling the listener.
void LimitTipDialog::setupByRestrictType() {
    eng::Button* confirm = bt_tip_confirm.get();
    eng::Button* quit = bt_tip_quit.get();
    set_shown(ll_bubble_popup, false);
    switch (dialogType) {
        case e_DialogType::DEFAULT:
            set_shown(confirm, true), set_label(confirm, "确定");
            set_shown(quit, false);
            set_shown(ll_auth_tip, false), set_shown(ll_auth_switch, false);
            forceQuitOnDismiss = false;
            break;
        case e_DialogType::REAL_NAME_REGISTER:
            set_shown(confirm, true), set_label(confirm, "开始实名认证");
            set_shown(quit, true), set_label(quit, "退出游戏");
            set_shown(ll_auth_tip, true), set_shown(ll_auth_switch, false);
            forceQuitOnDismiss = true;
            break;
        case e_DialogType::TIME_LIMIT:
            if (restrictType == 1) {
                set_shown(confirm, false);
                set_shown(quit, true);  // its template label
                set_shown(ll_auth_tip, false), set_shown(ll_auth_switch, true);
                forceQuitOnDismiss = true;
            } else {
                // With confirm hidden, the quit button is the only one left and serves as an
                // acknowledgement. The authentication tip appears for restrictType 2 alone.
                set_shown(confirm, false);
                set_shown(quit, true), set_label(quit, "我已了解");
                set_shown(ll_auth_tip, restrictType == 2), set_shown(ll_auth_switch, false);
            }
            break;
        case e_DialogType::PAYMENT_LIMIT:
            set_shown(confirm, true), set_label(confirm, "关闭");
            set_shown(quit, true);  // its template label
            set_shown(ll_auth_tip, false), set_shown(ll_auth_switch, false);
            forceQuitOnDismiss = false;
            break;
        case e_DialogType::LOGIN_RETRY:
            set_shown(confirm, true), set_label(confirm, "重试");
            set_shown(quit, true), set_label(quit, "退出");
            set_shown(ll_auth_switch, false);
            forceQuitOnDismiss = false;
            break;
    }
    // The layout reads which buttons are active, so it must come after the switch.
    layoutButtons();
}

// Two visible buttons sit at x 128 (confirm) and -128 (quit); a single one is centred at 0.
// active_self is used so that the result does not depend on whether a parent is hidden.
void LimitTipDialog::layoutButtons() {
    eng::Button* confirm = bt_tip_confirm.get();
    eng::Button* quit = bt_tip_quit.get();
    const bool both = confirm && quit && confirm->object().active_self() && quit->object().active_self();
    auto place = [](eng::Button* b, float x) {
        if (!b) return;
        eng::Vec3 p = b->object().local_position();
        b->object().set_local_position({x, p.y, p.z});
    };
    place(confirm, both ? 128.0f : 0.0f);
    place(quit, both ? -128.0f : 0.0f);
}

void LimitTipDialog::onComfirm_Clicked() {
    eng::Engine& e = engine();
    if (dialogType == e_DialogType::REAL_NAME_REGISTER) {
        eng::Ref<LimitTipDialog> self(this);
        const e_DialogType type = dialogType;
        const int restrict = restrictType;
        const std::string t = title, c = content;
        Listener listener = onResultListener;
        RealNameDialog::openRealNameDialog(
            e, RealNameDialog::e_DialogStrictType::Cancelable,
            std::make_shared<RealNameDialog::RealNameCallbackListener>(
                [&e, self](bool isok, std::shared_ptr<RegisterResponseData> data) {
                    // The form outlives a prompt that a new login replaced: its
                    // result goes to the registration prompt open now.
                    LimitTipDialog* d = current(e);
                    if (!d || d->dialogType != e_DialogType::REAL_NAME_REGISTER) d = self.get();
                    if (d) {
                        d->onRegisterResult(isok, data);
                    } else if (isok && data) {
                        // No prompt at all: the server's token is still the player's.
                        AntiAddictionCore::getInstance(e).resetUserInfo(data->token, data->accountType, data->age);
                    }
                }),
            std::make_shared<RealNameDialog::BackPressListener>([&e, type, restrict, t, c, listener] {
                // The prompt is still open under the form: this request is ignored.
                showLimitTipDialog(e, type, restrict, t, c, listener);
            }));
        return;
    }
    Listener listener = onResultListener;
    const bool quit = dialogType == e_DialogType::TIME_LIMIT && restrictType == 1;
    eng::Ref<LimitTipDialog> self(this);
    if (listener) listener->onPositiveButtonClicked();
    if (quit) AntiAddictionCore::getInstance(e).requestQuit();
    if (LimitTipDialog* d = self.get()) d->dismiss(true);
}

void LimitTipDialog::onQuit_Clicked() {
    eng::Engine& e = engine();
    // In this case the listener is not told and the notice stays up while the quit request is
    // handled.
    if (forceQuitOnDismiss) {
        AntiAddictionCore::getInstance(e).requestQuit();
        return;
    }
    Listener listener = onResultListener;
    eng::Ref<LimitTipDialog> self(this);
    if (listener) listener->onNegativeButtonClicked();
    if (LimitTipDialog* d = self.get()) d->dismiss(true);
}

// Opens the form with no back handler, so backing out runs nothing of this class. The outcome goes
// to onSwitchResult, not to the notice's listener.
void LimitTipDialog::onSwitchAccount_Clicked() {
    eng::Ref<LimitTipDialog> self(this);
    RealNameDialog::openRealNameDialog(engine(), RealNameDialog::e_DialogStrictType::ByApi,
                                       std::make_shared<RealNameDialog::RealNameCallbackListener>(
                                           [self](bool isok, std::shared_ptr<RegisterResponseData> data) {
                                               if (LimitTipDialog* d = self.get()) d->onSwitchResult(isok, data);
                                           }),
                                       nullptr);
}

void LimitTipDialog::onRegisterResult(bool isok, const std::shared_ptr<RegisterResponseData>& data) {
    eng::Engine& e = engine();
    AntiAddictionCore& core = AntiAddictionCore::getInstance(e);
    if (isok && data) {
        // Saving comes before resetUserInfo, so it runs while the previous user is still the
        // current one. It is skipped when there is none.
        if (core.getCurrentUser()) core.saveUserInfo();
        core.syncServerTime(data->srvTime);
        core.resetUserInfo(data->token, data->accountType, data->age);
        AAKRoot::showToast(e, "实名认证成功，当前帐号为" + userTypeLabel(data->accountType, data->age));
        // The listener may close the notice, so it is looked up again before the dismiss.
        eng::Ref<LimitTipDialog> self(this);
        if (Listener listener = onResultListener) listener->onPositiveButtonClicked();
        if (LimitTipDialog* d = self.get()) d->dismiss(true);
        return;
    }
    // Null data means there is no server record to explain the failure, so the network text is
    // shown. The notice stays open and the player can try again.
    if (!data) {
        AAKRoot::showToast(e, "无法完成实名认证，请确认网络情况并稍后重试。");
        return;
    }
    // The server did answer but refused: its own message is preferred, with a fixed text when that
    // is empty.
    AAKRoot::showToast(e, data->msg.empty() ? "无法完成实名认证，请检查证件号。" : data->msg);
}

void LimitTipDialog::onSwitchResult(bool isok, const std::shared_ptr<RegisterResponseData>& data) {
    eng::Engine& e = engine();
    if (isok && data) {
        AntiAddictionCore::getInstance(e).resetUserInfo(data->token, data->accountType, data->age);
        // The same fallback as in userTypeLabel, so the decision and the label shown agree on the
        // type.
        const int type = data->accountType == 0 ? UserService::getUserTypeByAge(data->age) : data->accountType;
        // Both tests must hold: an accountType of 4 with an age of 0 or 17 goes to the other
        // branch. There the notice stays up and its buttons are laid out again for the unchanged
        // dialogType and restrictType.
        if (type == 4 && data->age >= 18) {
            AAKRoot::showToast(e, "实名认证成功，\n当前帐号为" + userTypeLabel(data->accountType, data->age));
            dismiss(true);
        } else {
            AAKRoot::showToast(e, "实名认证成功。");
            setupByRestrictType();
        }
        return;
    }
    if (!data) {
        AAKRoot::showToast(e, "无法完成实名认证，请确认网络情况并稍后重试。");
        return;
    }
    AAKRoot::showToast(e, data->msg.empty() ? "无法完成实名认证，请稍后重试。" : data->msg);
}

}  // namespace vxaddiction
