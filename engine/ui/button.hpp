#pragma once
// A clickable UI element. A click (touch_receiver.hpp) runs the click
// handler, then sends the bound message; either may be unset. Setting the
// handler replaces it (list cells re-bind their buttons as they recycle).
// The target graphic (the Image on the same object unless set) is tinted:
// normal, pressed while the finger is down on it, disabled when not
// interactable (itself or through a CanvasGroup).
#include <functional>
#include <string>

#include "engine/core/graphic.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/touch_receiver.hpp"

namespace eng {

class Button : public TouchReceiver {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kButton;
    Button();

    void set_on_click(std::function<void()> handler) { m_on_click = std::move(handler); }
    const std::function<void()>& on_click() const { return m_on_click; }
    void clear_on_click() { m_on_click = nullptr; }
    // On click, `target.send(name, argument)`; a null target clears it.
    void set_message(Object* target, std::string name, int argument = 0);
    const std::string& message_name() const { return m_message; }
    int message_argument() const { return m_argument; }

    bool interactable() const { return m_interactable; }
    void set_interactable(bool on) { m_interactable = on; }
    // Own switch and every CanvasGroup above.
    bool is_interactable() const;
    bool pressed() const { return m_pressed; }

    Graphic* target_graphic() const;
    void set_target_graphic(Graphic* g) { m_target = g; }
    Color normal_tint = Color::white();
    Color pressed_tint{0.78f, 0.78f, 0.78f, 1};
    Color disabled_tint{0.78f, 0.78f, 0.78f, 0.5f};
    // The tint the frame builder multiplies into the target graphic.
    Color current_tint() const;

    // Runs the click as a touch would (handler, then message), if interactable.
    void click();

protected:
    void on_touch_down(const TouchEvent&) override;
    void on_touch_up(const TouchEvent&) override;
    void on_touch_click(const TouchEvent&) override;
    void on_touch_enter(const TouchEvent&) override;
    void on_touch_exit(const TouchEvent&) override;
    void on_disable() override { m_pressed = false; }

private:
    std::function<void()> m_on_click;
    Ref<Object> m_message_target;
    std::string m_message;
    int m_argument = 0;
    bool m_interactable = true;
    bool m_pressed = false;
    Ref<Graphic> m_target;
};

}  // namespace eng
