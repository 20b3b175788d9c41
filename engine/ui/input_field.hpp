#pragma once
// A one-line text input. A click focuses it (UiSystem::focused_field); while
// focused, the window backend feeds typed text (its input method's committed
// UTF-8) and editing keys through UiSystem::input_text / input_key. The text
// keeps at most `character_limit` characters (0: no limit). Enter, a touch
// elsewhere, or focusing another field ends editing and reports the text.
// The shown label is the Text given (the text, or the placeholder when empty).
#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/touch_receiver.hpp"

namespace eng {

class Text;

class InputField : public TouchReceiver {
public:
    InputField();

    const std::string& text() const { return m_text; }
    // Cut to the character limit; reports a value change.
    void set_text(std::string text);
    int character_limit = 0;
    bool interactable = true;
    // Own switch and every CanvasGroup above.
    bool is_interactable() const;

    Text* text_component() const;
    void set_text_component(Text* t);
    Text* placeholder() const;
    void set_placeholder(Text* t);

    bool focused() const;
    void focus();
    // Ends editing (reports on_end_edit) if focused.
    void end_edit();

    Signal<const std::string&>& on_value_changed() { return m_changed; }
    Signal<const std::string&>& on_end_edit() { return m_end_edit; }

    // Editing, as the UI system forwards it to the focused field.
    void insert(std::string_view utf8);
    void backspace();

protected:
    void on_touch_click(const TouchEvent& e) override;
    void on_disable() override;

private:
    friend class UiSystem;
    void show();
    void edit_ended() { m_end_edit.emit(m_text); }
    std::string m_text;
    Ref<Text> m_label, m_placeholder;
    Signal<const std::string&> m_changed, m_end_edit;
};

}  // namespace eng
