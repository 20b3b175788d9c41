/*
 * Holds one line of text and mirrors it into a label and a placeholder. Typing and backspacing
 * build a whole new string and pass it to set_text(), which cuts it, stops if nothing changed,
 * refreshes both labels and then emits the change. Focus is kept by the UiSystem, so the field
 * asks there instead of holding a flag of its own.
 */
#include "engine/ui/input_field.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/util/codec.hpp"

namespace eng {

InputField::InputField() { set_touch_events(kTouchClick); }

namespace {
// Counts code points, not bytes: with a limit of 3, "añbc" becomes "añb", which is four bytes
// long.
std::string limit_chars(std::string text, int limit) {
    if (limit <= 0) return text;
    auto cps = utf8_code_points(text);
    if (cps.size() <= static_cast<std::size_t>(limit)) return text;
    std::string out;
    for (int i = 0; i < limit; ++i) out += code_point_to_utf8(cps[static_cast<std::size_t>(i)]);
    return out;
}
}  // namespace

void InputField::set_text(std::string text) {
    text = limit_chars(std::move(text), character_limit);
    // Equal text emits nothing, so a change handler may set the same text again without looping.
    if (text == m_text) return;
    m_text = std::move(text);
    show();
    m_changed.emit(m_text);
}

Text* InputField::text_component() const { return m_label.get(); }
Text* InputField::placeholder() const { return m_placeholder.get(); }
void InputField::set_text_component(Text* t) {
    m_label = t;
    show();
}
void InputField::set_placeholder(Text* t) {
    m_placeholder = t;
    show();
}

void InputField::show() {
    if (Text* label = m_label.get()) {
        label->set_rich_text(false);
        label->set_text(m_text);
    }
    if (Text* p = m_placeholder.get()) p->set_enabled(m_text.empty());
}

bool InputField::is_interactable() const { return interactable && CanvasGroup::state_of(object()).interactable; }

bool InputField::focused() const {
    auto* ui = engine().find_service<UiSystem>();
    return ui && ui->focused_field() == this;
}

void InputField::focus() {
    if (is_interactable() && is_active_and_enabled()) engine().service<UiSystem>().set_focused_field(this);
}

void InputField::end_edit() {
    auto* ui = engine().find_service<UiSystem>();
    // Only the holder clears the focus, so disabling one field leaves the editing of another
    // alone.
    if (ui && ui->focus_holder() == this) ui->set_focused_field(nullptr);
}

void InputField::insert(std::string_view utf8) {
    std::string typed;
    // A line break ends a one-line field instead of entering it.
    for (char c : utf8)
        if (c != '\n' && c != '\r') typed += c;
    set_text(m_text + typed);
}

void InputField::backspace() {
    // Works on code points, since dropping the last byte could cut a character in half.
    auto cps = utf8_code_points(m_text);
    if (cps.empty()) return;
    cps.pop_back();
    std::string out;
    for (char32_t cp : cps) out += code_point_to_utf8(cp);
    set_text(out);
}

void InputField::on_touch_click(const TouchEvent&) { focus(); }

void InputField::on_disable() { end_edit(); }

}  // namespace eng
