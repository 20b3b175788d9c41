/*
 * Fills and drives three small views: a two-button alert, a toast and a tip bubble. The dialogs
 * look up their child parts when created, so setup can then write texts and click handlers into
 * them. Handlers, fades and timers hold an eng::Ref to their view and test it on each use, because
 * the view can be gone by the time they run. The toast and the bubble share one pattern: fade in,
 * wait in real time in a routine, then leave.
 */
#include "antiaddiction/simple_views.hpp"

#include "antiaddiction/aak_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace vxaddiction {

namespace {

// Null when the child is missing or has no T, so callers test each part before use.
template <class T>
T* part(eng::Object& root, std::string_view path) {
    eng::Object* o = root.find_child(path);
    return o ? o->get<T>() : nullptr;
}

}  // namespace

void AlertDialog::on_dialog_created() {
    tv_title = part<eng::Text>(object(), "Panel/tv_title");
    tv_message = part<eng::Text>(object(), "Panel/tv_message");
    bt_confirm = part<eng::Button>(object(), "Panel/bt_confirm");
    bt_cancel = part<eng::Button>(object(), "Panel/bt_cancel");
}

void AlertDialog::setup(const std::string& title, const std::string& message, const std::string& bt1,
                        const std::string& bt2, std::function<void()> onPositiveClicked,
                        std::function<void()> onNegativeClicked) {
    m_title = title, m_message = message, m_bt1 = bt1, m_bt2 = bt2;
    m_onPositiveClicked = std::move(onPositiveClicked);
    m_onNegativeClicked = std::move(onNegativeClicked);
    // Tests the member because the parameter has been moved from and its state is no longer
    // specified.
    if (!m_onNegativeClicked)
        if (auto* b = bt_cancel.get()) b->object().set_active(false);
    if (auto* t = tv_title.get()) t->set_text(title);
    if (auto* t = tv_message.get()) t->set_text(message);
    if (auto* b = bt_confirm.get())
        if (auto* marker = b->object().get<UIMarker>()) marker->setText(bt1);
    eng::Ref<AlertDialog> self(this);
    if (auto* b = bt_confirm.get())
        b->set_on_click([self] {
            if (AlertDialog* d = self.get()) {
                // Runs a copy, so the function being called survives if the action destroys the
                // dialog or calls setup again.
                if (auto action = d->m_onPositiveClicked) action();
                // The action may have destroyed the dialog, so the reference is read again before
                // dismissing.
                if ((d = self.get())) d->dismiss(true);
            }
        });
    if (auto* b = bt_cancel.get())
        b->set_on_click([self] {
            if (AlertDialog* d = self.get()) {
                if (auto action = d->m_onNegativeClicked) action();
                if ((d = self.get())) d->dismiss(true);
            }
        });
}

void ToastView::on_dialog_created() { tv_title = part<eng::Text>(object(), "tv_title"); }

void ToastView::setup(const std::string& title) {
    m_title = title;
    if (auto* t = tv_title.get()) t->set_text(title);
}

void ToastView::show() {
    object().set_active(true);
    object().set_as_last_sibling();
    eng::Ref<ToastView> self(this);
    FadeInAsync([self] {
        ToastView* t = self.get();
        if (!t) return;
        t->object().set_active(true);
        if (auto* group = t->CanvasGroup()) group->set_interactable(true);
        // The toast is a parameter, not a capture: a coroutine keeps its parameters in its own
        // frame, while captures would die with this temporary lambda during the wait.
        t->start_routine([](eng::Ref<ToastView> toast) -> eng::Routine {
            co_await eng::wait_real_seconds(kShowSeconds);
            if (ToastView* v = toast.get()) v->dismiss(true);
        }(self));
    });
    if (AAKRoot* root = object().get_in_parent<AAKRoot>()) root->UpdateLayers();
}

eng::CanvasGroup* PopCountTimeTipView::CanvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = object().get<eng::CanvasGroup>();
    return m_CanvasGroup.get();
}

void PopCountTimeTipView::on_create() {
    m_TweenRunner.Init(object().get_in_parent<AAKRoot>());
    if (auto* group = CanvasGroup()) group->set_alpha(0);
    eng::Ref<PopCountTimeTipView> self(this);
    if (auto* button = object().get<eng::Button>())
        button->set_on_click([self] {
            if (auto* v = self.get()) v->object().set_active(false);
        });
}

void PopCountTimeTipView::updatePopupTip(const std::string& v, const std::string& showDesc) {
    if (auto* t = m_title.get()) t->set_text(v + " : " + showDesc);
}

// Without a canvas group nothing happens and onComplete is not called. If alpha already equals the
// target, onComplete runs at once, before this call returns.
void PopCountTimeTipView::Fade(float to, std::function<void()> onComplete) {
    eng::CanvasGroup* group = CanvasGroup();
    if (!group) return;
    if (group->alpha() == to) {
        if (onComplete) onComplete();
        m_TweenRunner.StopTween();
        return;
    }
    eng::Ref<eng::CanvasGroup> target(group);
    m_TweenRunner.StartTween({group->alpha(), to, 0.2f, true,
                              [target](float a) {
                                  if (auto* g = target.get()) g->set_alpha(a);
                              }},
                             std::move(onComplete));
}

void PopCountTimeTipView::popupTipAnimate() {
    // Starting from 0 makes Fade(1) run a real tween even when the bubble is already showing:
    // alpha 1 would match the target and end at once.
    if (auto* group = CanvasGroup()) group->set_alpha(0);
    object().set_active(true);
    eng::Ref<PopCountTimeTipView> self(this);
    Fade(1, [self] {
        PopCountTimeTipView* v = self.get();
        if (!v) return;
        v->object().set_active(true);
        if (auto* group = v->CanvasGroup()) group->set_interactable(true);
        // The timer runs on the AAKRoot, not on the bubble; with no such parent the bubble is not
        // faded out.
        if (AAKRoot* root = v->object().get_in_parent<AAKRoot>())
            root->start_routine([](eng::Ref<PopCountTimeTipView> bubble) -> eng::Routine {
                co_await eng::wait_real_seconds(kShowSeconds);
                if (PopCountTimeTipView* b = bubble.get()) {
                    // Input goes off before the fade-out; the end of the next fade-in turns it on
                    // again.
                    if (auto* group = b->CanvasGroup()) group->set_interactable(false);
                    b->Fade(0, [] {});
                }
            }(self));
    });
}

}  // namespace vxaddiction
