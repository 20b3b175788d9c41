#include "antiaddiction/real_name_dialog.hpp"

#include <algorithm>
#include <regex>

#include "antiaddiction/aak_root.hpp"
#include "antiaddiction/common_config.hpp"
#include "antiaddiction/http_service.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/user_service.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

namespace {

// A missing child gives null here, and the code below tests these references before use, so a
// template that lacks a part still opens.
template <class T>
T* part(eng::Object& root, std::string_view path) {
    eng::Object* o = root.find_child(path);
    return o ? o->get<T>() : nullptr;
}

// What the server's answer must carry for the kit to record a user: a
// token of 32 units and a known user type.
bool recordable(const RegisterResponseData& data) {
    return UserService::validateToken(data.token) && data.accountType >= 0 && data.accountType <= 4;
}

}  // namespace

bool UnitUtils::checkIdentify(const std::string& identify) {
    std::string text = identify;
    // Upper-casing first lets a typed x count as the check character X.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static const std::regex pattern("[1-8][0-9]{5}[0-9]{11}[0-9||X||x]");
    // The search is not anchored, so a match may start after the first character. With one letter
    // before a matching number the search succeeds, but text[0] is that letter and the digit loop
    // below refuses the text.
    if (!std::regex_search(text, pattern)) return false;
    if (text.size() < 18) {
        eng::log_warning("[AntiAddictionKit] checkIdentify: the number is too short");
        return false;
    }
    // Only digits may be weighed: anything else would index outside the table.
    for (std::size_t i = 0; i < 17; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // Each of the first 17 digits is multiplied by its weight, and the sum modulo 11 picks the
    // expected last character. Seventeen ones add up to 100; 100 % 11 is 1, the character at index
    // 1 is '0', so 111111111111111110 passes and the same digits ending in 1 do not.
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (std::size_t i = 0; i < 17; ++i) sum += (text[i] - '0') * weights[i];
    return text[17] == "10X98765432"[sum % 11];
}

int UnitUtils::getAgeByDate(const std::string& d, const eng::CivilTime& today) {
    if (d.size() != 8 || !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    const int y = std::stoi(d.substr(0, 4)), m = std::stoi(d.substr(4, 2)), day = std::stoi(d.substr(6, 2));
    if (m < 1 || m > 12 || day < 1) return -1;
    const std::int64_t month_days =
        (m == 12 ? eng::days_from_civil(y + 1, 1, 1) : eng::days_from_civil(y, m + 1, 1)) - eng::days_from_civil(y, m, 1);
    if (day > month_days) return -1;
    int age = today.year - y;
    if (today.month < m || (today.month == m && today.day < day)) --age;
    return age < 0 ? -1 : age;
}

int UnitUtils::getAgetFromIdentify(const std::string& identify, const eng::Clock& clock) {
    if (!checkIdentify(identify) || identify.size() < 14) return -1;
    return getAgeByDate(identify.substr(6, 8), clock.local_civil());
}

bool RealNameDialog::isValidName(const std::string& raw) {
    // Length is counted in code points, not bytes: one Chinese character takes three bytes in
    // UTF-8, so a byte count would let a one-character name through.
    const auto points = eng::utf8_code_points(eng::trim(raw));
    if (points.size() <= 1) return false;
    for (char32_t cp : points)
        if (!((cp >= 0x4E00 && cp <= 0x9FA5) || cp == 0x00B7)) return false;
    return true;
}

RealNameDialog* RealNameDialog::current(eng::Engine& engine) {
    RealNameDialog* d = KitContext::of(engine).realNameAndPhoneDialogWeakReference.get();
    // A form whose object is already being destroyed counts as none, so callers do not act on it
    // during its teardown.
    return d && !d->object().is_destroying() ? d : nullptr;
}

// Returns null when the kit's root, its dialog layer or the RealNameDialog component on the copied
// template is missing; in those cases no listener is called.
RealNameDialog* RealNameDialog::openRealNameDialog(eng::Engine& engine, e_DialogStrictType forceStrict,
                                                   std::shared_ptr<IRealNameCallbackListener> onResultListener,
                                                   std::shared_ptr<IBackPressListener> backPressListener) {
    AAKRoot* root = AAKRoot::GetInstance(engine);
    if (!root || !root->LayerDialogView()) return nullptr;
    eng::Object* o = engine.resources().instantiate(engine, root->RealNameDialogTemplate(), root->LayerDialogView());
    RealNameDialog* dialog = o ? o->get<RealNameDialog>() : nullptr;
    if (!dialog) return nullptr;
    // The counter gives each form its own object name: 7 yields "RealNameDialog_7" and the next
    // one ends in 8.
    o->set_name("RealNameDialog_" + std::to_string(KitContext::of(engine).next_instance_id++));
    o->set_active(true);
    dialog->strict = forceStrict;
    dialog->onResultListener = std::move(onResultListener);
    dialog->backPressListener = std::move(backPressListener);
    dialog->onCreate();
    dialog->show();
    // This comes last because current() must still find the previous form, which
    // saveDialogReference then dismisses.
    saveDialogReference(engine, dialog);
    return dialog;
}

// An older form is dismissed only if it is another one and still active. Saving the same form
// twice therefore does not close it, and an inactive older form is merely replaced in the
// reference.
void RealNameDialog::saveDialogReference(eng::Engine& engine, RealNameDialog* dialog) {
    KitContext& kit = KitContext::of(engine);
    if (RealNameDialog* old = current(engine); old && old != dialog && old->object().active_in_hierarchy())
        old->dismiss(false);
    kit.realNameAndPhoneDialogWeakReference = dialog;
}

// Gives an existing form new listeners and a new mode, then rewires its buttons through onCreate.
// Unlike openRealNameDialog, it neither shows the form nor records it as the current one.
void RealNameDialog::setup(e_DialogStrictType s, std::shared_ptr<IRealNameCallbackListener> listener,
                           std::shared_ptr<IBackPressListener> back) {
    strict = s;
    onResultListener = std::move(listener);
    backPressListener = std::move(back);
    onCreate();
}

// The paths must match the child names in the template, including the spelling "bt_sumbit";
// correcting it on one side alone would leave the submit button without a handler.
void RealNameDialog::on_dialog_created() {
    bt_sumbit = part<eng::Button>(object(), "Panel/bt_sumbit");
    bt_close = part<eng::Button>(object(), "Panel/bt_close");
    bt_back = part<eng::Button>(object(), "Panel/bt_back");
    tv_title = part<eng::Text>(object(), "Panel/tv_title");
    tv_tip = part<eng::Text>(object(), "Panel/tv_tip");
    et_name = part<eng::InputField>(object(), "Panel/et_name");
    et_identify = part<eng::InputField>(object(), "Panel/et_identify");
    m_waitLayer = object().find_child("Panel/m_waitLayer");
}

// Switched on in onSubmit and off again at the start of both answer handlers, so no outcome of a
// request leaves it showing.
void RealNameDialog::SetWait(bool on) {
    if (auto* w = m_waitLayer.get()) w->set_active(on);
}

void RealNameDialog::onCreate() {
    SetWait(false);
    // The handlers capture this reference instead of the raw pointer: once the form is gone it
    // yields null, and a late click does nothing.
    eng::Ref<RealNameDialog> self(this);
    if (auto* back = bt_back.get()) {
        if (backPressListener) {
            back->object().set_active(true);
            back->set_on_click([self] {
                RealNameDialog* d = self.get();
                if (!d) return;
                // The local shared_ptr keeps the listener alive even if onBack destroys the form
                // that holds it; the form is then fetched again before it is dismissed.
                if (auto listener = d->backPressListener) listener->onBack();
                if ((d = self.get())) d->dismiss(true);
            });
        } else {
            back->object().set_active(false);
        }
    }
    if (auto* close = bt_close.get()) {
        // The back button takes the place of the close button: a form with a back listener hides
        // close in every mode, and NotCancelable hides it even without one.
        const bool hidden = strict == e_DialogStrictType::NotCancelable || backPressListener;
        close->object().set_active(!hidden);
        if (!hidden)
            close->set_on_click([self] {
                if (RealNameDialog* d = self.get()) d->onClose();
            });
    }
    if (auto* submit = bt_sumbit.get())
        submit->set_on_click([self] {
            if (RealNameDialog* d = self.get()) d->onSubmitClicked();
        });
    if (auto* tip = tv_tip.get()) tip->set_text(kHint);
}

// The listener is held by a local copy for the length of the call, since it may destroy this form
// and its onResultListener field.
void RealNameDialog::callback(bool isok, std::shared_ptr<RegisterResponseData> data) {
    if (auto listener = onResultListener) listener->OnCallback(isok, std::move(data));
}

void RealNameDialog::onClose() {
    // Every mode but ForceRealName closes at once and reports failure with null data, so a result
    // listener has to accept null.
    if (strict != e_DialogStrictType::ForceRealName) {
        eng::Ref<RealNameDialog> self(this);
        callback(false, nullptr);
        if (RealNameDialog* d = self.get()) d->dismiss(true);
        return;
    }
    AAKRoot* root = AAKRoot::GetInstance(engine());
    if (!root) return;
    eng::Ref<RealNameDialog> self(this);
    // Under ForceRealName the player is asked first. The first function reports the cancellation
    // with a message in the data and then closes the form; the second is empty, so the form stays
    // as it is.
    root->showAlertDialog("", "确定不进行实名登记吗？", "不登记", "",
                          [self] {
                              RealNameDialog* d = self.get();
                              if (!d) return;
                              d->callback(false, RegisterResponseData::createErrorData("用户已取消"));
                              if ((d = self.get())) d->dismiss(true);
                          },
                          [] {});
}

void RealNameDialog::onSubmitClicked() {
    // A missing field reads as an empty text, which isValidName refuses, so nothing is sent.
    const std::string name = eng::trim(et_name ? et_name->text() : std::string());
    const std::string identify = eng::trim(et_identify ? et_identify->text() : std::string());
    if (isValidName(name) && UnitUtils::checkIdentify(identify)) {
        onSubmit(name, identify);
        return;
    }
    AAKRoot::showToast(engine(), "请输入有效姓名");
}

void RealNameDialog::onSubmit(const std::string& name, const std::string& identify) {
    SetWait(true);
    eng::Engine& e = engine();
    eng::Ref<RealNameDialog> self(this);
    const int deletions = KitContext::of(e).deletions;
    HttpService::postHttpRegister(
        e, identify, name, CommonConfig::getInstance(e).bundleId,
        std::make_shared<SrvRegisterListener>(
            [self, deletions, &e](std::shared_ptr<RegisterResponseData> data) {
                RealNameDialog* d = self.get();
                if (!d) return;
                // Data deleted since this was sent: nothing of the answer is kept.
                if (KitContext::of(e).deletions != deletions) d->onRegisterFailure("an answer for deleted data");
                else d->onRegisterAnswer(data);
            },
            [self](const std::string& message) {
                if (RealNameDialog* d = self.get()) d->onRegisterFailure(message);
            }),
        std::make_shared<SrvMessageListener>([&e](const StringMap& map) { CommonConfig::getInstance(e).updateFromMaps(map); }));
}

// A null or refused answer is reported but leaves the form open for another try; only a recorded
// success dismisses it.
void RealNameDialog::onRegisterAnswer(const std::shared_ptr<RegisterResponseData>& data) {
    SetWait(false);
    if (!data) {
        eng::log_info("postHttpRegister no response result");
        callback(false, nullptr);
        return;
    }
    // An answer the kit cannot record (no proper token, an unknown type) is
    // a refusal, never a success with nobody logged in.
    if (!data->isok || !recordable(*data)) {
        eng::log_info("postHttpRegister not valid id");
        // The record is shared, so the opener reads isok as false too. An answer with isok true
        // but account type 7, for instance, reaches it as a refusal.
        if (data->isok) data->isok = false;
        callback(false, data);
        return;
    }
    eng::log_info("postHttpRegister isok");
    eng::Ref<RealNameDialog> self(this);
    callback(true, data);
    if (RealNameDialog* d = self.get()) d->dismiss(true);
}

// The message goes to the log only; the opener gets null data, and the form stays open with what
// was typed.
void RealNameDialog::onRegisterFailure(const std::string& message) {
    SetWait(false);
    eng::log_error("RealNameDialog: postHttpRegister :" + message);
    callback(false, nullptr);
}

void RealNameDialog::on_dismiss() {
    // Identity data stays on screen no longer than the form.
    if (auto* f = et_name.get()) f->set_text("");
    if (auto* f = et_identify.get()) f->set_text("");
    if (auto* ui = engine().find_service<eng::UiSystem>()) {
        eng::InputField* focused = ui->focus_holder();
        // Focus is dropped only if one of this form's fields holds it, so a field elsewhere keeps
        // its own.
        if (focused && (focused == et_name.get() || focused == et_identify.get())) ui->set_focused_field(nullptr);
    }
}

// Shows the input method's unfinished text beside the field being typed into, and hides the label
// when there is none or the focus is elsewhere.
void RealNameDialog::on_update(const eng::FrameTime&) {
    eng::Object* composing = object().find_child("Panel/Composition");
    if (!composing) return;
    auto* ui = engine().find_service<eng::UiSystem>();
    eng::InputField* focused = ui ? ui->focused_field() : nullptr;
    const bool ours = focused && (focused == et_name.get() || focused == et_identify.get());
    const std::string text = ours ? ui->composition() : std::string();
    if (text.empty()) {
        composing->set_active(false);
        return;
    }
    // On the caption line of the field being typed into, at its right end.
    const eng::Vec3 at = focused->object().local_position();
    // The label and both fields are children of Panel, so their local positions share one origin.
    // A field at (0, 40) puts the label at (130, 96).
    composing->set_local_position({at.x + 130, at.y + 56, 0});
    if (auto* label = composing->get<eng::Text>()) label->set_text(text);
    composing->set_active(true);
}

}  // namespace vxaddiction
