#pragma once
// A slider: a value between min and max shown by a fill rect (its right
// anchor follows the value) and an optional handle. Touches on it set the
// value from the finger's place along its rect, left to right.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/touch_receiver.hpp"

namespace eng {

class RectTransform;

class Slider : public TouchReceiver {
public:
    Slider();

    float value() const { return m_value; }
    // Clamped to [min, max] (and rounded with whole numbers); reports a change.
    void set_value(float v);
    float min_value() const { return m_min; }
    float max_value() const { return m_max; }
    void set_range(float min, float max);
    bool whole_numbers = false;
    bool interactable = true;
    // Own switch and every CanvasGroup above.
    bool is_interactable() const;
    // 0..1 between min and max.
    float normalized_value() const;
    void set_normalized_value(float t) { set_value(m_min + (m_max - m_min) * clamp01(t)); }

    RectTransform* fill_rect() const;
    void set_fill_rect(RectTransform* fill);
    RectTransform* handle_rect() const;
    void set_handle_rect(RectTransform* handle);
    Signal<float>& on_value_changed() { return m_changed; }

protected:
    void on_touch_down(const TouchEvent& e) override;
    void on_touch_drag(const TouchEvent& e) override;

private:
    void place();
    void value_from_screen(Vec2 screen);
    float m_value = 0, m_min = 0, m_max = 1;
    Ref<RectTransform> m_fill, m_handle;
    Signal<float> m_changed;
};

}  // namespace eng
