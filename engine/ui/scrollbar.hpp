#pragma once
// A scrollbar: a handle inside its own rect (or the handle's parent rect).
// `size` is the handle's share of the bar (the viewport's share of the
// content), `value` 0..1 its place (bottom-to-top or left-to-right).
// Dragging the handle changes the value and moves an attached scroll view.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/touch_receiver.hpp"

namespace eng {

class RectTransform;
class ScrollRect;

class Scrollbar : public TouchReceiver {
public:
    enum class Direction { LeftToRight, BottomToTop };
    Scrollbar();

    float value() const { return m_value; }
    void set_value(float v);
    float size() const { return m_size; }
    void set_size(float s);
    Direction direction = Direction::BottomToTop;
    bool interactable = true;
    // Own switch and every CanvasGroup above.
    bool is_interactable() const;

    // The handle; its anchors are set from value and size.
    RectTransform* handle() const;
    void set_handle(RectTransform* handle);
    Signal<float>& on_value_changed() { return m_changed; }

protected:
    void on_touch_down(const TouchEvent& e) override;
    void on_touch_drag(const TouchEvent& e) override;

private:
    friend class ScrollRect;
    void set_value_silently(float v);
    void place_handle();
    void value_from_screen(Vec2 screen);

    float m_value = 0;
    float m_size = 0.2f;
    Ref<RectTransform> m_handle;
    Ref<ScrollRect> m_owner;
    Signal<float> m_changed;
};

}  // namespace eng
