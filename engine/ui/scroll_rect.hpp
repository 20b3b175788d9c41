#pragma once
// A scroll view: a content rect moved by drags inside a viewport rect (the
// ScrollRect's own object unless set). The content is a child of the
// viewport and moves by its local position (its anchored position). Normalized position: x 0 = content's left edge at the viewport's
// left, 1 = right edge at right; y 0 = bottom edge at bottom, 1 = top at top.
//
// Elastic movement lets a drag pull the content past its edges with growing
// resistance; released, it springs back with a smooth damp of `elasticity`
// seconds. Inertia keeps a released content moving, the velocity falling by
// the factor `deceleration_rate` per second, stopping below 1 pixel/second.
// All of this runs in the late phase of a frame, on unscaled time (a paused
// game still scrolls). The viewport clips the content unless set otherwise.
// Value changes are reported once per frame in which the position moved,
// and at once on set_normalized_position.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/touch_receiver.hpp"

namespace eng {

class RectTransform;
class Scrollbar;

class ScrollRect : public TouchReceiver {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kScrollRect;
    enum class Movement { Unrestricted, Elastic, Clamped };
    ScrollRect();

    RectTransform* content() const;
    void set_content(RectTransform* content);
    // The viewport (own RectTransform by default).
    RectTransform* viewport() const;
    void set_viewport(RectTransform* viewport);

    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float deceleration_rate = 0.135f;
    bool clip_to_viewport = true;

    Vec2 normalized_position() const;
    void set_normalized_position(Vec2 p);
    float horizontal_normalized_position() const { return normalized_position().x; }
    float vertical_normalized_position() const { return normalized_position().y; }
    void set_horizontal_normalized_position(float x);
    void set_vertical_normalized_position(float y);

    // Canvas units per second.
    Vec2 velocity() const { return m_velocity; }
    void set_velocity(Vec2 v) { m_velocity = v; }
    void stop_movement() { m_velocity = {0, 0}; }
    bool dragging() const { return m_dragging; }

    Signal<Vec2>& on_value_changed() { return m_changed; }

    // Attach (or with null, detach) a scrollbar: an attached one follows the
    // content and moves it when dragged. Showing and hiding is its object's
    // active flag (set_scrollbar_visible).
    void set_vertical_scrollbar(Scrollbar* bar);
    void set_horizontal_scrollbar(Scrollbar* bar);
    Scrollbar* vertical_scrollbar() const;
    Scrollbar* horizontal_scrollbar() const;
    static void set_scrollbar_visible(Scrollbar* bar, bool visible);

    // The content's rect and the viewport's, both in the viewport's local space.
    Rect content_bounds() const;
    Rect view_bounds() const;
    // How far the content must move to lie inside (0 when it does).
    Vec2 out_of_bounds() const;

protected:
    void on_touch_begin_drag(const TouchEvent& e) override;
    void on_touch_drag(const TouchEvent& e) override;
    void on_touch_end_drag(const TouchEvent& e) override;
    void on_late_update(const FrameTime& t) override;
    void on_disable() override;

private:
    friend class Scrollbar;
    Vec2 content_position() const;
    void set_content_position(Vec2 p);
    Vec2 screen_to_view(Vec2 screen) const;
    void scrollbar_moved(const Scrollbar* bar, float value);
    void attach_scrollbar(Ref<Scrollbar>& slot, Scrollbar* bar, bool vertical_bar);
    void update_scrollbars();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Ref<Scrollbar> m_vbar, m_hbar;
    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_drag_start_pointer;
    Vec2 m_drag_start_content;
    Vec2 m_prev_position;
    bool m_have_prev = false;
    Signal<Vec2> m_changed;
};

}  // namespace eng
