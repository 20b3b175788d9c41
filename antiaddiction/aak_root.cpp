/*
 * Owns the life of the kit canvas and switches its layers. GetInstance finds or builds the one
 * canvas that KitContext refers to, and the other methods instantiate toasts and alerts into its
 * layers or show and hide its parts. Missing layers and templates are tolerated throughout by
 * doing nothing. When the kit is finished, the canvas is destroyed at once or, if toasts are still
 * up, marked as leaving and cut off from KitContext while a routine waits for them.
 */
#include "antiaddiction/aak_root.hpp"

#include "antiaddiction/aak_canvas_template.hpp"
#include "antiaddiction/base_dialog.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/simple_views.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"

namespace vxaddiction {

// Whole minutes are rounded down: 179 and 121 both give 2 minutes, while 120 is still shown as 120
// seconds.
std::string count_down_text(int n) {
    if (n > 120) return "距防沉迷下线还剩:" + std::to_string(n / 60) + "分钟";
    return "距防沉迷下线还剩:" + std::to_string(n) + "秒";
}

// A canvas that is leaving or being destroyed counts as gone, even if something still refers to
// it.
AAKRoot* AAKRoot::Live(eng::Engine& engine) {
    AAKRoot* root = KitContext::of(engine).root.get();
    return root && !root->m_leaving && !root->object().is_destroying() ? root : nullptr;
}

// Tries three sources in turn: the remembered root, an active one already in the world, and a new
// one from the template. Leaving canvases are passed over in the first two, so a new canvas can
// stand beside an old one that is finishing its toasts. The result is null only when the template
// cannot be instantiated, or yields no AAKRoot.
AAKRoot* AAKRoot::GetInstance(eng::Engine& engine) {
    KitContext& kit = KitContext::of(engine);
    if (AAKRoot* live = Live(engine)) return live;
    for (AAKRoot* found : engine.world().find_components<AAKRoot>())
        if (!found->m_leaving && found->is_active_and_enabled()) {
            found->object().set_persistent();
            kit.root = found;
            return found;
        }
    register_aak_templates(engine.resources());
    eng::Object* canvas = engine.resources().instantiate(engine, kTemplate);
    if (!canvas) return nullptr;
    canvas->set_name(kTemplate);
    kit.root = canvas->get<AAKRoot>();
    return kit.root.get();
}

// Records itself in KitContext, so a canvas that did not come from GetInstance is known as well.
void AAKRoot::on_create() {
    object().set_persistent();
    KitContext::of(engine()).root = this;
    if (auto* shadow = m_ShadowLayer.get()) shadow->set_active(false);
    if (auto* bubble = m_PopCountTimeTipView.get()) bubble->object().set_active(false);
}

void AAKRoot::showProgressLayer(bool b) {
    if (b) eng::log_warning("showProgressLayer");
    if (auto* layer = m_ProgressWaitLayer.get()) layer->set_active(b);
}

// Recomputes the shadow from the dialogs present instead of counting openings and closings, so
// repeated calls do no harm. It has to be called after a dialog opens, starts dismissing or goes.
void AAKRoot::UpdateLayers() {
    eng::Object* dialogs = m_LayerDialogView.get();
    if (!dialogs) return;
    bool open = false;
    if (dialogs->child_count() > 0)
        for (BaseDialog* d : dialogs->get_all_in_children<BaseDialog>(false))
            if (!d->IsDismissing()) open = true;
    if (auto* shadow = m_ShadowLayer.get()) shadow->set_active(open);
}

void AAKRoot::showToastView(const std::string& text) {
    eng::Object* layer = m_LayerToastView.get();
    if (!layer) return;
    eng::Object* o = engine().resources().instantiate(engine(), m_ToastViewTemplate, layer);
    if (!o) return;
    o->set_name("ToastView");
    o->set_local_position({0, 0, 0});
    auto* toast = o->get<ToastView>();
    if (!toast) return;
    toast->setup(text);
    if (auto* group = toast->CanvasGroup()) group->set_alpha(0);
    toast->show();
}

void AAKRoot::showToast(eng::Engine& engine, const std::string& text) {
    if (AAKRoot* root = GetInstance(engine)) root->showToastView(text);
}

// If the layer, the template or its AlertDialog is lacking, the method returns and neither
// callback runs.
void AAKRoot::showAlertDialog(const std::string& title, const std::string& message, const std::string& bt1,
                              const std::string& bt2, std::function<void()> onPositiveClicked,
                              std::function<void()> onNegativeClicked) {
    eng::Object* layer = m_LayerAlertView.get();
    if (!layer) return;
    eng::Object* o = engine().resources().instantiate(engine(), m_AlertDialogTemplate, layer);
    if (!o) return;
    o->set_name("AlertDialog");
    auto* alert = o->get<AlertDialog>();
    if (!alert) return;
    alert->setup(title, message, bt1, bt2, std::move(onPositiveClicked), std::move(onNegativeClicked));
    alert->show();
}

// An empty showDesc hides the bubble whatever v holds. Otherwise the bubble is made active before
// it receives its text.
void AAKRoot::updatePopupTip(const std::string& v, const std::string& showDesc) {
    PopCountTimeTipView* bubble = m_PopCountTimeTipView.get();
    if (!bubble) return;
    if (!bubble->object().active_self()) bubble->object().set_active(true);
    if (showDesc.empty()) {
        bubble->object().set_active(false);
        return;
    }
    bubble->updatePopupTip(v, showDesc);
}

void AAKRoot::popupTipAnimate() {
    if (auto* bubble = m_PopCountTimeTipView.get()) bubble->popupTipAnimate();
}

void AAKRoot::dismissCountTimePop() {
    if (auto* bubble = m_PopCountTimeTipView.get()) bubble->object().set_active(false);
}

// Goes through GetInstance, so a call can build the canvas. At n <= 0 the text is left as it was
// and only hidden.
void AAKRoot::updateCountDownTips(eng::Engine& engine, int n) {
    eng::log_info("updateCountDownTips:" + std::to_string(n));
    AAKRoot* root = GetInstance(engine);
    eng::Text* label = root ? root->m_LabelCountDown.get() : nullptr;
    if (!label) return;
    if (n <= 0) {
        label->object().set_active(false);
        return;
    }
    label->set_text(count_down_text(n));
    label->object().set_active(true);
}

void AAKRoot::ShadowOn() {
    if (auto* shadow = m_ShadowLayer.get()) shadow->set_active(true);
}

void AAKRoot::ShadowOff() {
    if (auto* shadow = m_ShadowLayer.get()) shadow->set_active(false);
}

// Only moves the dialog into the layer; the shadow is not touched here.
void AAKRoot::AddView(BaseDialog* dialog) {
    if (dialog && m_LayerDialogView) dialog->object().set_parent(m_LayerDialogView.get());
}

void AAKRoot::ByeBye() { object().destroy(); }

// With no toast left the canvas goes at once. Otherwise all but the toast layer is hidden, and the
// leaving mark together with the reset reference makes GetInstance pass this canvas over.
void AAKRoot::ByeByeAfterToasts() {
    eng::Object* toasts = m_LayerToastView.get();
    if (!toasts || toasts->child_count() == 0) {
        ByeBye();
        return;
    }
    // Only the toasts stay up; nothing else of the kit answers any more.
    for (eng::Ref<eng::Object> layer : {m_ShadowLayer, m_ProgressWaitLayer, m_LayerDialogView, m_LayerAlertView})
        if (layer) layer->set_active(false);
    if (auto* bubble = m_PopCountTimeTipView.get()) bubble->object().set_active(false);
    if (auto* label = m_LabelCountDown.get()) label->object().set_active(false);
    m_leaving = true;
    start_routine(bye_after_toasts());
    // A later GetInstance makes a fresh canvas; this one only finishes its toasts.
    KitContext::of(engine()).root.reset();
}

// Looks once per frame, the first time without waiting. Toasts already being destroyed do not
// count as standing, and a toast layer that has vanished ends the wait too, so the canvas cannot
// be held up by either.
eng::Routine AAKRoot::bye_after_toasts() {
    // Checked in the body, not in a wait condition: the layer's Ref lives in
    // this frame only.
    for (;;) {
        eng::Object* toasts = m_LayerToastView.get();
        bool standing = false;
        for (std::size_t i = 0; toasts && i < toasts->child_count(); ++i)
            if (!toasts->child(i)->is_destroying()) standing = true;
        if (!standing) break;
        co_await eng::next_frame();
    }
    object().destroy();
}

}  // namespace vxaddiction
