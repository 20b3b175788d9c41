/*
 * Moves a content rect through its anchored position in answer to drags, leftover velocity, an
 * edge spring and attached scrollbars. Touch handlers place the content straight away; the late
 * update runs spring and inertia, measures the drag's velocity and finds moves to report by
 * comparing with m_prev_position. Both work on bounds taken in the viewport's local space, where
 * offset_for tells how far the content must shift to cover the view again. Scrollbars are written
 * silently from here and call back through scrollbar_moved, so a change does not circle between
 * the two.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

namespace {

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    // Keeps the division below finite when the smooth time is 0.
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    // Approximates exp(-x), so the step stays stable even for a long frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target: the result snaps onto it and the velocity ends at
    // 0, so the spring does not swing back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// Resistance of a pull `over` past the edge of a view `size` long.
float rubber_delta(float over, float size) {
    // The result keeps the sign of `over` and nears `size` without reaching it: in a view 100
    // long, a pull of 100 gives about 35.5. The early return avoids dividing by a zero size.
    if (size <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

ScrollRect::ScrollRect() { set_touch_events(kTouchDrag); }

RectTransform* ScrollRect::content() const { return m_content.get(); }
void ScrollRect::set_content(RectTransform* content) { m_content = content; }

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.get()) return v;
    return object().get<RectTransform>();
}
void ScrollRect::set_viewport(RectTransform* viewport) { m_viewport = viewport; }

Vec2 ScrollRect::content_position() const {
    RectTransform* c = content();
    return c ? c->anchored_position() : Vec2{};
}

// An axis that is switched off keeps its present coordinate, whatever the caller passes.
void ScrollRect::set_content_position(Vec2 p) {
    RectTransform* c = content();
    if (!c) return;
    const Vec2 now = c->anchored_position();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    c->set_anchored_position(p);
}

Rect ScrollRect::view_bounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    auto place = ui_place(v->object());
    return place ? place->rect : Rect{};
}

Rect ScrollRect::content_bounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    auto cp = ui_place(c->object());
    auto vp = ui_place(v->object());
    if (!cp || !vp) return {};
    // Going through the screen and back into the viewport's space takes the content's own scale
    // and rotation into account.
    Rect b = bounds_of(vp->to_screen.inverse() * cp->to_screen, cp->rect);
    // Content smaller than the view behaves as if view-sized around its pivot,
    // so a short list stays at its top.
    const Rect view = vp->rect;
    const Vec2 pivot = c->pivot();
    if (b.w < view.w) {
        b.x -= (view.w - b.w) * pivot.x;
        b.w = view.w;
    }
    // With a view from -150 to 150 and content 100 high at its top (y 50, pivot y 1), y becomes
    // -150 and the height 300, so the top edge stays at 150.
    if (b.h < view.h) {
        b.y -= (view.h - b.h) * pivot.y;
        b.h = view.h;
    }
    return b;
}

namespace {
// `delta` is a move not yet made, so a position can be tested before it is set. Content at least
// as long as the view can leave a gap on one side only, hence the else branches. Content from -100
// to 300 in a view from -150 to 150 gives -50, which closes the gap at the bottom.
Vec2 offset_for(const Rect& content, const Rect& view, Vec2 delta, bool horizontal, bool vertical) {
    Vec2 off;
    const float x0 = content.x + delta.x, x1 = x0 + content.w;
    const float y0 = content.y + delta.y, y1 = y0 + content.h;
    if (horizontal) {
        if (x0 > view.x) off.x = view.x - x0;
        else if (x1 < view.x + view.w) off.x = view.x + view.w - x1;
    }
    if (vertical) {
        if (y1 < view.y + view.h) off.y = view.y + view.h - y1;
        else if (y0 > view.y) off.y = view.y - y0;
    }
    // Bounds go through float transforms; a hair's breadth is in bounds.
    if (std::abs(off.x) < 1e-3f) off.x = 0;
    if (std::abs(off.y) < 1e-3f) off.y = 0;
    return off;
}
}  // namespace

Vec2 ScrollRect::out_of_bounds() const {
    if (movement == Movement::Unrestricted) return {};
    return offset_for(content_bounds(), view_bounds(), {}, horizontal, vertical);
}

Vec2 ScrollRect::normalized_position() const {
    const Rect c = content_bounds(), v = view_bounds();
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        // Without any scroll range there is nothing to divide by, so the value is just one end or
        // the other.
        if (csize <= vsize) return vmin > cmin ? 1.0f : 0.0f;
        // Content 400 long starting at -250, in a view 300 long starting at -150, gives 100 / 100
        // = 1: the far edges meet.
        return (vmin - cmin) / (csize - vsize);
    };
    return {axis(c.x, c.w, v.x, v.w), axis(c.y, c.h, v.y, v.h)};
}

void ScrollRect::set_normalized_position(Vec2 p) {
    // An axis given no number keeps its place (a NaN would stick to the content for good).
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        const Vec2 now = normalized_position();
        if (!std::isfinite(p.x)) p.x = now.x;
        if (!std::isfinite(p.y)) p.y = now.y;
    }
    const Rect c = content_bounds(), v = view_bounds();
    // This is normalized_position solved for the content's start: for p.y 1, content 400 and view
    // 300 starting at -150, the start must be -250, so content now at -150 moves by -100.
    const Vec2 delta{v.x - p.x * (c.w - v.w) - c.x, v.y - p.y * (c.h - v.h) - c.y};
    const bool h = horizontal, ve = vertical;
    horizontal = vertical = true;  // set both axes, whatever drags may move
    set_content_position(content_position() + delta);
    horizontal = h, vertical = ve;
    update_scrollbars();
    // Recording the new position here keeps the late update from reporting the same move again, or
    // from taking the jump for drag speed.
    m_prev_position = content_position();
    m_have_prev = true;
    m_changed.emit(normalized_position());
}

void ScrollRect::set_horizontal_normalized_position(float x) { set_normalized_position({x, normalized_position().y}); }
void ScrollRect::set_vertical_normalized_position(float y) { set_normalized_position({normalized_position().x, y}); }

Vec2 ScrollRect::screen_to_view(Vec2 screen) const {
    RectTransform* v = viewport();
    auto place = v ? ui_place(v->object()) : std::nullopt;
    return place ? place->to_screen.inverse().apply(screen) : screen;
}

void ScrollRect::on_touch_begin_drag(const TouchEvent& e) {
    if (!content()) return;
    m_velocity = {0, 0};
    m_dragging = true;
    // Both start points are kept for the whole drag. Each later position is computed from them and
    // not from the last one, so the edge resistance does not build up from event to event.
    m_drag_start_pointer = screen_to_view(e.position);
    m_drag_start_content = content_position();
}

void ScrollRect::on_touch_drag(const TouchEvent& e) {
    if (!m_dragging || !content()) return;
    Vec2 position = m_drag_start_content + (screen_to_view(e.position) - m_drag_start_pointer);
    if (!horizontal) position.x = content_position().x;
    if (!vertical) position.y = content_position().y;
    if (movement != Movement::Unrestricted) {
        const Vec2 off =
            offset_for(content_bounds(), view_bounds(), position - content_position(), horizontal, vertical);
        // This puts the content exactly at the edge, which is final for Clamped. Elastic then
        // gives back part of the pull: with off -100 in a view 100 long, the content ends about
        // 35.5 past the edge.
        position = position + off;
        if (movement == Movement::Elastic) {
            const Rect v = view_bounds();
            if (off.x != 0) position.x -= rubber_delta(off.x, v.w);
            if (off.y != 0) position.y -= rubber_delta(off.y, v.h);
        }
    }
    set_content_position(position);
}

// The velocity is kept on purpose of the release: the late update carries the content on with it.
void ScrollRect::on_touch_end_drag(const TouchEvent&) { m_dragging = false; }

void ScrollRect::on_disable() {
    m_dragging = false;
    m_velocity = {0, 0};
}

void ScrollRect::on_late_update(const FrameTime& t) {
    if (!content()) return;
    const float dt = t.unscaled_delta;
    if (dt <= 0) return;
    // Taken before anything moves, so the spring on each axis aims at the edge as it stood at the
    // start of this step.
    const Vec2 off = out_of_bounds();
    if (!m_dragging && (off.x != 0 || off.y != 0 || m_velocity.x != 0 || m_velocity.y != 0)) {
        Vec2 position = content_position();
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&m_velocity.x, &m_velocity.y};
        const float offs[2] = {off.x, off.y};
        // The axes are independent: one can spring back while the other still glides.
        for (int axis = 0; axis < 2; ++axis) {
            if (movement == Movement::Elastic && offs[axis] != 0) {
                const float target = *pos[axis] + offs[axis];
                *pos[axis] = smooth_damp(*pos[axis], target, *vel[axis], elasticity, dt);
                if (std::abs(*vel[axis]) < 1) *vel[axis] = 0;
                // The spring only nears its end; settle on it once invisible.
                if (std::abs(target - *pos[axis]) < 0.05f) *pos[axis] = target, *vel[axis] = 0;
            } else if (inertia) {
                *vel[axis] *= std::pow(deceleration_rate, dt);
                if (std::abs(*vel[axis]) < 1) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        // The glide may have carried the position past an edge, so the proposed place is corrected
        // before it is set.
        if (movement == Movement::Clamped)
            position = position + offset_for(content_bounds(), view_bounds(), position - content_position(),
                                              horizontal, vertical);
        set_content_position(position);
    }
    if (m_dragging && inertia && m_have_prev) {
        // Blends towards the speed of this frame, by a sixth at 60 frames per second. A finger
        // that rests before lifting thus lets the velocity die down instead of throwing the
        // content.
        const Vec2 now = (content_position() - m_prev_position) * (1 / dt);
        m_velocity = lerp(m_velocity, now, std::min(1.0f, dt * 10));
    }
    const Vec2 position = content_position();
    // The first pass only records where the content is and sets the bars; a change is reported
    // from the second position on.
    if (!m_have_prev || !(position == m_prev_position)) {
        const bool report = m_have_prev;
        m_prev_position = position;
        m_have_prev = true;
        update_scrollbars();
        if (report) m_changed.emit(normalized_position());
    }
}

void ScrollRect::attach_scrollbar(Ref<Scrollbar>& slot, Scrollbar* bar, bool vertical_bar) {
    // The old bar is released before the new one is bound, so attaching the same bar again still
    // ends with this list as its owner.
    if (Scrollbar* old = slot.get()) old->m_owner = nullptr;
    slot = bar;
    if (bar) {
        // A bar moved here from another list stops following that one.
        if (ScrollRect* before = bar->m_owner.get(); before && before != this) {
            if (before->m_vbar == bar) before->m_vbar = nullptr;
            if (before->m_hbar == bar) before->m_hbar = nullptr;
        }
        bar->m_owner = this;
        bar->direction = vertical_bar ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight;
    }
    update_scrollbars();
}

void ScrollRect::set_vertical_scrollbar(Scrollbar* bar) { attach_scrollbar(m_vbar, bar, true); }
void ScrollRect::set_horizontal_scrollbar(Scrollbar* bar) { attach_scrollbar(m_hbar, bar, false); }

Scrollbar* ScrollRect::vertical_scrollbar() const { return m_vbar.get(); }
Scrollbar* ScrollRect::horizontal_scrollbar() const { return m_hbar.get(); }

void ScrollRect::set_scrollbar_visible(Scrollbar* bar, bool visible) {
    if (bar) bar->object().set_active(visible);
}

void ScrollRect::update_scrollbars() {
    if (!content()) return;
    const Rect c = content_bounds(), v = view_bounds();
    const Vec2 off = out_of_bounds();
    const Vec2 n = normalized_position();
    if (Scrollbar* b = m_hbar.get()) {
        // A pull past the edge shortens the handle: view 300, content 400 and an overshoot of 60
        // give 240 / 400 = 0.6 instead of 0.75.
        b->set_size(c.w > 0 ? clamp01((v.w - std::abs(off.x)) / c.w) : 1);
        // The silent setter matters: set_value would call scrollbar_moved and move the content
        // again.
        b->set_value_silently(n.x);
    }
    if (Scrollbar* b = m_vbar.get()) {
        b->set_size(c.h > 0 ? clamp01((v.h - std::abs(off.y)) / c.h) : 1);
        b->set_value_silently(n.y);
    }
}

void ScrollRect::scrollbar_moved(const Scrollbar* bar, float value) {
    Vec2 n = normalized_position();
    if (bar == m_hbar.get()) n.x = value;
    if (bar == m_vbar.get()) n.y = value;
    // Without this, leftover velocity would carry the content away from where the bar put it.
    stop_movement();
    set_normalized_position(n);
}

}  // namespace eng
