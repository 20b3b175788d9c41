/*
 * Carries a kit dialog from hidden template to fade-in, dismissal and destruction. show and
 * dismiss both go through Fade, which hands a FloatTween to the dialog's TweenRunner; the runner
 * plays it as a routine on the kit canvas and calls the completion at the end. Because that
 * routine does not belong to the dialog, the callbacks hold Refs and test them before use. The two
 * small view helpers at the end set a button label and pass on taps.
 */
#include "antiaddiction/base_dialog.hpp"

#include <algorithm>

#include "antiaddiction/aak_root.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

namespace {

constexpr float kFadeSeconds = 0.2f;

// The tween is taken by value so that it lives in the routine's own frame. With a 0.2 s duration
// and 0.15 s frames the steps are 0.75 and then 1 (0.30 / 0.2, clamped); completion follows one
// frame later. A zero duration skips the loop, so the division never sees it.
eng::Routine run_tween(eng::World& world, FloatTween tween, std::function<void()> onComplete) {
    if (!tween.onChange) co_return;
    float elapsed = 0;
    while (elapsed < tween.duration) {
        const eng::FrameTime& t = world.time();
        elapsed += tween.ignoreTimeScale ? t.unscaled_delta : t.delta;
        tween.TweenValue(std::clamp(elapsed / tween.duration, 0.0f, 1.0f));
        co_await eng::next_frame();
    }
    tween.TweenValue(1);
    if (onComplete) onComplete();
}

}  // namespace

void FloatTween::TweenValue(float percentage) const {
    if (!onChange) return;
    onChange(startValue + (targetValue - startValue) * std::clamp(percentage, 0.0f, 1.0f));
}

void TweenRunner::StartTween(FloatTween tween, std::function<void()> onComplete) {
    eng::Component* container = m_CoroutineContainer.get();
    if (!container) {
        eng::log_warning("[AntiAddictionKit] TweenRunner: the routine container is not configured");
        return;
    }
    // One tween at a time: a stopped tween never reaches its completion, so a dismissal during the
    // fade-in keeps show's callback from making the dialog interactable again.
    StopTween();
    if (container->object().active_in_hierarchy()) {
        m_Tween = container->start_routine(run_tween(container->world(), std::move(tween), std::move(onComplete)));
    } else {
        tween.TweenValue(1);
        if (onComplete) onComplete();
    }
}

void TweenRunner::StopTween() {
    if (eng::Component* container = m_CoroutineContainer.get(); container && m_Tween.valid())
        container->stop_routine(m_Tween);
    m_Tween = {};
}

eng::CanvasGroup* BaseDialog::CanvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = object().get<eng::CanvasGroup>();
    return m_CanvasGroup.get();
}

namespace {

// The canvas a dialog stands on (a dialog never reaches for another one).
AAKRoot* own_root(eng::Object& o) {
    if (AAKRoot* root = o.get_in_parent<AAKRoot>()) return root;
    return AAKRoot::GetInstance(o.engine());
}

}  // namespace

void BaseDialog::on_create() {
    // The canvas runs the fades because the dialog turns itself inactive at the end of this
    // method.
    m_TweenRunner.Init(own_root(object()));
    if (auto* group = CanvasGroup()) group->set_alpha(0);
    on_dialog_created();
    // Made from a template, a dialog stays hidden until show().
    object().set_active(false);
}

// The routine belongs to the canvas and would otherwise go on after the dialog is gone.
void BaseDialog::on_destroy() { m_TweenRunner.StopTween(); }

void BaseDialog::show() {
    object().set_active(true);
    object().set_as_last_sibling();
    eng::Ref<BaseDialog> self(this);
    FadeInAsync([self] {
        if (BaseDialog* d = self.get())
            if (auto* group = d->CanvasGroup()) {
                group->set_interactable(true);
                group->set_alpha(1);
            }
    });
    if (AAKRoot* root = own_root(object())) root->UpdateLayers();
}

void BaseDialog::dismiss(bool withAnimation) {
    if (m_IsDismissing) return;
    eng::log_info("dismiss:" + object().name() + "withAnimation:" + flag_text(withAnimation));
    m_IsDismissing = true;
    on_dismiss();
    // Input is cut before the fade starts, so the buttons do not respond while the dialog is
    // disappearing.
    if (auto* group = CanvasGroup()) group->set_interactable(false);
    // Looked up now because finish needs the canvas after the dialog, the starting point of the
    // lookup, has been destroyed.
    eng::Ref<AAKRoot> canvas(own_root(object()));
    auto finish = [canvas](eng::Object* o) {
        if (o) o->destroy();
        if (AAKRoot* root = canvas.get()) root->UpdateLayers();
    };
    if (withAnimation) {
        eng::Ref<eng::Object> self(&object());
        FadeOutAsync([self, finish] { finish(self.get()); });
    } else {
        finish(&object());
    }
}

void BaseDialog::Fade(float from, float to, std::function<void()> onComplete) {
    eng::CanvasGroup* group = CanvasGroup();
    if (!group) return;
    // Compares the present alpha, not from: a dialog already at alpha 0 is dismissed at once,
    // without a fade.
    if (group->alpha() == to) {
        if (onComplete) onComplete();
        m_TweenRunner.StopTween();
        return;
    }
    eng::Ref<eng::CanvasGroup> target(group);
    FloatTween tween{from, to, kFadeSeconds, true, [target](float a) {
                         if (auto* g = target.get()) g->set_alpha(a);
                     }};
    m_TweenRunner.StartTween(std::move(tween), std::move(onComplete));
}

void BaseDialog::FadeInAsync(std::function<void()> onComplete) {
    object().set_active(true);
    eng::CanvasGroup* group = CanvasGroup();
    Fade(group ? group->alpha() : 0, 1, std::move(onComplete));
}

void BaseDialog::FadeOutAsync(std::function<void()> onComplete) {
    object().set_active(true);
    // Out always from fully shown, as the dialog was when it was dismissed.
    Fade(1, 0, std::move(onComplete));
}

void UIMarker::setText(const std::string& t) {
    if (auto* label = m_Labeltext.get()) label->set_text(t);
}

// The Button must already be on the object when this component is created, or no tap is connected.
// OnViewClicked is read at each tap, so it may be set or changed later.
void ViewClickListener::on_create() {
    eng::Ref<ViewClickListener> self(this);
    if (auto* button = object().get<eng::Button>())
        button->set_on_click([self] {
            if (auto* l = self.get()) l->FireClick();
        });
}

}  // namespace vxaddiction
