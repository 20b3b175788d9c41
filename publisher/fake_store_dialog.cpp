/*
 * Builds the stub shop dialog from code and turns a press on one of its two buttons into one
 * payment callback. The registered template makes the object tree first and adds the component
 * last, so the component can look its labels and buttons up by path. A purchase then goes through
 * ButItem, which fills in the message, stores both callbacks and wires the buttons. Either button
 * ends in answer, which closes the dialog and calls the chosen callback.
 */
#include "publisher/fake_store_dialog.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frame/palette.hpp"
#include "frame/screen_kit.hpp"

namespace veltrix {

namespace {
constexpr int kDialogSortOrder = 960;

// Gives null both when the path names no child and when the child lacks a T, so callers test a
// single pointer.
template <class T>
T* part(eng::Object& root, const char* path) {
    eng::Object* o = root.find_child(path);
    return o ? o->get<T>() : nullptr;
}
}  // namespace

void FakeStoreDialog::on_create() { find_parts(); }

// The paths repeat the names given to the children in register_fake_store_dialog; a rename there
// must be made here too, or the part is silently left out.
void FakeStoreDialog::find_parts() {
    mDialogTitle = part<eng::Text>(object(), "DialogPanel/DialogTitle");
    mDialogMessage = part<eng::Text>(object(), "DialogPanel/DialogMessage");
    mButtonOK = part<eng::Button>(object(), "DialogPanel/ButtonOK");
    mButtonCancel = part<eng::Button>(object(), "DialogPanel/ButtonCancel");
}

void FakeStoreDialog::SetTitle(const std::string& title) {
    if (eng::Text* t = mDialogTitle.get()) t->set_text(title);
}

// Looks the parts up again, so the call does not depend on on_create having run before it. A
// missing label or button is skipped.
void FakeStoreDialog::ButItem(const std::string& currentProductID, PaymentCallback success, PaymentCallback fail) {
    find_parts();
    std::string message = "Buy {@@purchase_id} ?";
    // The placeholder starts at index 4 and is 15 characters long, so the id "coins_100" gives
    // "Buy coins_100 ?". The find cannot fail, because the literal above contains the placeholder.
    message.replace(message.find("{@@purchase_id}"), std::string("{@@purchase_id}").size(), currentProductID);
    if (eng::Text* t = mDialogMessage.get()) t->set_text(message);
    t_successCallback = std::move(success);
    t_failCallback = std::move(fail);
    // The handlers go through a checked ref rather than a bare this, so a click that comes after
    // the dialog is gone does nothing.
    const eng::Ref<FakeStoreDialog> self(this);
    if (eng::Button* ok = mButtonOK.get())
        ok->set_on_click([self] {
            if (FakeStoreDialog* d = self.get()) d->answer(true);
        });
    if (eng::Button* cancel = mButtonCancel.get())
        cancel->set_on_click([self] {
            if (FakeStoreDialog* d = self.get()) d->answer(false);
        });
}

void FakeStoreDialog::answer(bool ok) {
    // One answer per dialog, even if both buttons are hit in one frame.
    if (m_answered) return;
    m_answered = true;
    // Copied to a local before the object is destroyed, so the call below does not rely on the
    // dialog's own members. An empty callback is allowed and skipped.
    PaymentCallback cb = ok ? t_successCallback : t_failCallback;
    object().destroy();
    if (cb) cb(PaymentCallbackMsg());
}

void register_fake_store_dialog(eng::Engine& engine) {
    namespace kit = frame::kit;
    namespace palette = frame::palette;
    engine.resources().register_template(kFakeStoreDialogTemplate, [](eng::Engine&, eng::Object& root) {
        root.add<eng::Canvas>()->set_sort_order(kDialogSortOrder);
        eng::Object* shade = root.create_child("Backdrop");
        shade->add<eng::RectTransform>()->stretch();
        auto* img = shade->add<eng::Image>();
        img->set_color(palette::Backdrop);
        // Makes the full-screen shade take the touches that miss the panel.
        img->set_raycast_target(true);
        eng::Object& panel = kit::panel(root, "DialogPanel", {520, 380})->object();
        kit::LabelStyle title;
        title.size = 36;
        title.bold = true;
        title.color = palette::DeepTeal;
        kit::label(panel, "DialogTitle", "Store", {440, 60}, {0, 130}, title);
        kit::LabelStyle message;
        message.size = 28;
        message.best_fit = true;
        kit::label(panel, "DialogMessage", "", {440, 120}, {0, 20}, message);
        kit::ButtonStyle cancel;
        cancel.picture = "UI/Button_White";
        cancel.tint = palette::Sand;
        cancel.label.color = palette::Ink;
        cancel.label.size = 28;
        // Both buttons are created without a handler; ButItem sets it. Their positions lie 230
        // apart and each is 200 wide, which leaves a gap of 30.
        kit::button(panel, "ButtonCancel", "Cancel", {200, 84}, {-115, -120}, nullptr, cancel);
        kit::ButtonStyle ok;
        ok.picture = "UI/Button_White";
        ok.label.size = 28;
        kit::button(panel, "ButtonOK", "OK", {200, 84}, {115, -120}, nullptr, ok);
        // Added after the children, so that find_parts has something to find when on_create runs.
        root.add<FakeStoreDialog>();
    });
}

}  // namespace veltrix
