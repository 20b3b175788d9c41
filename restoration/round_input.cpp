#include "restoration/round_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/physics2d.hpp"
#include "engine/ui/rigidbody2d.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/util/log.hpp"
#include "restoration/bijyutu_chk_manager.hpp"

namespace restoration {

namespace {

// Gives null both when no object carries the label and when the labelled object lacks the
// component.
Bijyutu_Chk_Manager* find_controller(const eng::World& world) {
    eng::Object* o = world.find_by_label(kChkManagerLabel);
    return o ? o->get<Bijyutu_Chk_Manager>() : nullptr;
}

}  // namespace

// ---- Hit_Eria ----

void Hit_Eria::Hit_OK() {
    if (auto* c = object().get<eng::Collider2D>()) {
        // Off at once (the point queries forget it now), gone at the frame's end.
        c->set_enabled(false);
        c->destroy();
    }
}

// Asks only whether a collider component is present, not whether it is enabled.
bool Hit_Eria::has_collider() const { return object().get<eng::Collider2D>() != nullptr; }

// ---- Tap_Hit ----

void Tap_Hit::on_start() {
    // A probe that is already looking keeps looking.
    if (_hit_chk) return;
    // Between taps the probe stays inactive; Hit_Start wakes it.
    object().set_active(false);
}

void Tap_Hit::Syoki_Set(int hai) {
    _hai = hai;
    _bijyutu_Chk_Manager = find_controller(world());
}

// The flag goes up before the object wakes, so an on_start that first runs at this point leaves
// the probe active.
void Tap_Hit::Hit_Start() {
    _hit_nam = -1;
    _hit_chk = true;
    object().set_active(true);
    start_routine(wait_verdict());
}

// Takes the first collider that belongs to a Hit_Eria. Others are passed over, such as the box
// that covers the whole viewing area. Clearing _hit_chk makes the waiting routine end without
// reporting a miss.
void Tap_Hit::on_late_update(const eng::FrameTime&) {
    if (!_hit_chk) return;
    const eng::Vec3 at = object().world_position();
    for (eng::Collider2D* c : engine().service<eng::Physics2D>().overlap_point({at.x, at.y})) {
        auto* area = c->object().get<Hit_Eria>();
        if (!area) continue;
        _hit_chk = false;
        _hit_nam = area->_nam;
        // The controller gets the position in the probe's parent space, not in world space; a miss
        // reports it the same way.
        const eng::Vec3 p = object().local_position();
        if (auto* chk = _bijyutu_Chk_Manager.get()) chk->Tap_Chk_OK({p.x, p.y}, _hit_nam, area);
        object().set_active(false);
        return;
    }
}

// Delivers the miss if no late update has found an area within the wait. A hit clears _hit_chk
// first, so a tap does not get both verdicts.
eng::Routine Tap_Hit::wait_verdict() {
    co_await eng::wait_seconds(kWaitSeconds);
    if (!_hit_chk) co_return;
    _hit_chk = false;
    const eng::Vec3 p = object().local_position();
    if (auto* chk = _bijyutu_Chk_Manager.get()) chk->Tap_Chk_NG({p.x, p.y});
    object().set_active(false);
}

// ---- Bijyutu_Drag_Move ----

Bijyutu_Drag_Move::Bijyutu_Drag_Move() {
    set_touch_events(eng::kTouchDown | eng::kTouchDrag | eng::kTouchExit | eng::kTouchUp);
}

// Prepares a copy for input: `my` is the picture this root moves and `other` the one that follows.
// Without a sprite the size counts as 0. A picture of 10 by 8 in the 8.5 by 6.8 area gives half
// sizes 5 and 4 and a _yohakuX of -0.75; the margin is negative when the picture is wider than the
// area.
void Bijyutu_Drag_Move::Syoki_Set(eng::Object* my, eng::Object* other, int hai) {
    auto* chk = find_controller(world());
    _bijyutu_Chk_Manager = chk;
    _obj_my = my;
    _obj_other = other;
    if (auto* probe = _tap_hit.get()) probe->Syoki_Set(hai);

    // On the root, which the pinch never scales: the collider always covers the viewing area.
    object().add<eng::BoxCollider2D>()->set_size(_eria);
    object().add<eng::Rigidbody2D>()->set_kinematic(true);

    eng::Vec2 size{0, 0};
    if (my)
        if (auto* sprite = my->get<eng::SpriteRenderer>()) size = sprite->size();
    _yohakuX = (_eria.x - size.x) / 2;
    _yohakuY = (_eria.y - size.y) / 2;
    _sprite_x = size.x / 2;
    _sprite_y = size.y / 2;
    _start_chk = true;
    _eriaX = _eria.x / 2;
    _eriaY = _eria.y / 2;

    // The two lists run in parallel: entry i of nams is the number of entry i of hits.
    std::vector<Hit_Eria*> hits;
    std::vector<int> nams;
    if (eng::Object* group = _hit_aria_gloop.get())
        for (std::size_t i = 0; i < group->child_count(); ++i)
            if (auto* area = group->child(i)->get<Hit_Eria>()) {
                hits.push_back(area);
                nams.push_back(area->_nam);
            }
    if (chk) chk->Down_List_Hit_Eria(hits, nams);
}

// Ends touch on this copy and removes its hit areas, while the picture itself stays.
void Bijyutu_Drag_Move::Syoki_Destroy() {
    set_enabled(false);
    if (eng::Object* group = _hit_aria_gloop.get()) group->destroy();
    _hit_aria_gloop = nullptr;
}

// Keeps the picture's edges from leaving a gap in the area. With a half width of 5, scale 1 allows
// |4.25 - 5| = 0.75 either way and scale 2 allows 5.75. The absolute value keeps the range valid
// for a picture smaller than the area, which may then move until it touches the edge.
eng::Vec2 Bijyutu_Drag_Move::clamp_position(eng::Vec2 candidate, float scale) const {
    // The y extent uses the x scale too: the pinch keeps both scales equal.
    const float w = scale * _sprite_x, h = scale * _sprite_y;
    const float rx = std::abs(_eriaX - w), ry = std::abs(_eriaY - h);
    return {std::clamp(candidate.x, -rx, rx), std::clamp(candidate.y, -ry, ry)};
}

// Both limits are inclusive: 9 pixels across and 6 down make 15 and still count, 10 and 6 do not.
// The time grows only in on_touch_drag, so holding without drag events adds nothing.
bool Bijyutu_Drag_Move::is_tap(float drag_seconds, eng::Vec2 pressed, eng::Vec2 released) {
    if (drag_seconds > kTimeMax) return false;
    return std::abs(pressed.x - released.x) + std::abs(pressed.y - released.y) <= kDragMax;
}

// A missing controller counts as blocked.
bool Bijyutu_Drag_Move::input_blocked() const {
    auto* chk = _bijyutu_Chk_Manager.get();
    return !chk || chk->_move_chk;
}

eng::Vec2 Bijyutu_Drag_Move::screen_of(const eng::Object& o) const {
    eng::Camera* cam = eng::Camera::main(engine());
    const eng::Vec3 world = o.world_position();
    return cam ? cam->world_to_screen(world) : eng::Vec2{world.x, world.y};
}

eng::Vec3 Bijyutu_Drag_Move::local_point(eng::Vec2 screen) const {
    eng::Camera* cam = eng::Camera::main(engine());
    const eng::Vec3 world = cam ? cam->screen_to_world(screen) : eng::Vec3{screen.x, screen.y, 0};
    return object().to_local(world);
}

void Bijyutu_Drag_Move::on_touch_down(const eng::TouchEvent& e) {
    if (input_blocked()) return;
    // A second finger neither takes the pan over nor taps while the first is down.
    if (_move_chk && e.touch_id != m_touch) return;
    m_touch = e.touch_id;
    m_pressed = true;
    _old_x = e.position.x;
    _old_y = e.position.y;
    _time_cnt = 0;
    eng::Object* my = _obj_my.get();
    if (!my) return;
    const eng::Vec3 p = my->local_position();
    const eng::Vec2 screen = screen_of(object());
    _screenPoint = {screen.x, screen.y, p.z};
    const eng::Vec3 at = local_point(e.position);
    _offset = {p.x - at.x, p.y - at.y, 0};
    // The router hands the press to the collider under the finger, which is this one.
    _move_chk = true;
}

void Bijyutu_Drag_Move::on_touch_drag(const eng::TouchEvent& e) {
    if (!_move_chk || e.touch_id != m_touch) return;
    _time_cnt += engine().time().delta;
    eng::Object* my = _obj_my.get();
    if (!my) return;
    const eng::Vec3 at = local_point(e.position);
    const eng::Vec2 p = clamp_position({at.x + _offset.x, at.y + _offset.y}, my->local_scale().x);
    my->set_local_position({p.x, p.y, _screenPoint.z});
    if (eng::Object* other = _obj_other.get()) other->set_local_position({p.x, p.y, _screenPoint.z});
}

void Bijyutu_Drag_Move::on_touch_exit(const eng::TouchEvent& e) {
    if (e.touch_id == m_touch) _move_chk = false;
}

void Bijyutu_Drag_Move::on_disable() {
    // A finger lifted while the copy is hidden sends no release here: forget the press.
    _move_chk = false;
    m_pressed = false;
}

void Bijyutu_Drag_Move::on_touch_up(const eng::TouchEvent& e) {
    if (e.touch_id != m_touch) return;
    _move_chk = false;
    // A press made while input was blocked judges nothing.
    if (!m_pressed) return;
    m_pressed = false;
    if (input_blocked()) return;
    if (!is_tap(_time_cnt, {_old_x, _old_y}, e.position)) return;
    Tap_Hit* probe = _tap_hit.get();
    if (!probe) return;
    eng::Camera* cam = eng::Camera::main(engine());
    const eng::Vec3 world = cam ? cam->screen_to_world(e.position) : eng::Vec3{e.position.x, e.position.y, 0};
    const eng::Vec3 local = probe->object().parent() ? probe->object().parent()->to_local(world) : world;
    probe->object().set_local_position({local.x, local.y, probe->object().local_position().z});
    probe->Hit_Start();
}

// ---- Pinchi_InOut_Manager ----

void Pinchi_InOut_Manager::Syoki_Set(eng::Object* top, eng::Object* down) {
    _top_obj = top;
    _down_obj = down;
}

// The top picture's scale is the source for both, which keeps them equal. From scale 1, a
// difference of -40 at speed 0.005 gives 1.2.
void Pinchi_InOut_Manager::Zoom(float deltaMagnitudeDiff, float speed) {
    eng::Object* top = _top_obj.get();
    if (!top) return;
    const float scale = std::clamp(top->local_scale().x - deltaMagnitudeDiff * speed, _scale_min, _scale_max);
    top->set_local_scale({scale, scale, 0});
    if (eng::Object* down = _down_obj.get()) down->set_local_scale({scale, scale, 0});
}

void Pinchi_InOut_Manager::on_update(const eng::FrameTime&) {
    if (!_top_obj.get()) return;
    // Two fingers, or the desktop's wheel (a notch up spreads).
    if (const float spread = engine().service<eng::UiSystem>().pinch_this_frame(); spread != 0)
        Zoom(-spread, _mouseZoomSpeed);
}

}  // namespace restoration
