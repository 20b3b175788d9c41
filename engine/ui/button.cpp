/*
 * Turns touch callbacks into a pressed flag and a click. Down and enter set the flag if the button
 * is interactable, up and exit clear it, and the tint is worked out from it on request. Touches
 * and code share click() as the one path to the handler and message.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace eng {

Button::Button() { set_touch_events(kTouchDown | kTouchUp | kTouchClick | kTouchEnter | kTouchExit); }

void Button::set_message(Object* target, std::string name, int argument) {
    m_message_target = target;
    m_message = target ? std::move(name) : std::string();
    m_argument = argument;
}

bool Button::is_interactable() const { return m_interactable && CanvasGroup::state_of(object()).interactable; }

Graphic* Button::target_graphic() const {
    // Falls back to the object's own Image when no target is set or the reference has become null.
    if (Graphic* g = m_target.get()) return g;
    return object().get<Image>();
}

Color Button::current_tint() const {
    // Disabled wins over pressed, so a button switched off while held changes tint at once.
    if (!is_interactable()) return disabled_tint;
    return m_pressed ? pressed_tint : normal_tint;
}

void Button::click() {
    if (!is_interactable() || !is_active_and_enabled()) return;
    // Copies: the handler may replace itself or destroy this button.
    auto handler = m_on_click;
    Ref<Object> target = m_message_target;
    const std::string name = m_message;
    const int argument = m_argument;
    if (handler) handler();
    // Only locals are used after the handler has run. The target is read through its reference
    // here, so one the handler destroyed is skipped.
    if (Object* t = target.get(); t && !name.empty()) t->send(name, argument);
}

void Button::on_touch_down(const TouchEvent&) { m_pressed = is_interactable(); }
void Button::on_touch_up(const TouchEvent&) { m_pressed = false; }
void Button::on_touch_enter(const TouchEvent&) { m_pressed = is_interactable(); }
void Button::on_touch_exit(const TouchEvent&) { m_pressed = false; }
void Button::on_touch_click(const TouchEvent&) { click(); }

}  // namespace eng
