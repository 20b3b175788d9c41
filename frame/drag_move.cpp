/*
 * Moves an object with the finger by holding the gap between them constant, and brings it home by
 * glide or jump. Touch-down stores the depth and the gap that later drag events use; home is the
 * position on the first frame.
 */
#include "frame/drag_move.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/rigidbody2d.hpp"
#include "engine/ui/sprite_renderer.hpp"

namespace frame {

void Drag_Move::on_start() {
    // The touch area takes the sprite's size; without a sprite the collider keeps its own default.
    auto* box = object().add<eng::BoxCollider2D>();
    if (auto* sprite = object().get<eng::SpriteRenderer>()) box->set_size(sprite->size());
    object().add<eng::Rigidbody2D>();
    _target = object().world_position();
}

void Drag_Move::Syoki_Set(eng::Object* obj, std::string on, std::string up, std::string re) {
    _send_obj = obj;
    _message_on = std::move(on);
    _message_up = std::move(up);
    _message_return = std::move(re);
}

eng::Vec3 Drag_Move::pointer_world(eng::Vec2 screen) const {
    eng::Camera* cam = eng::Camera::main(engine());
    // Without a main camera, screen units serve as world units, here and in on_touch_down alike.
    eng::Vec3 p = cam ? cam->screen_to_world(screen) : eng::Vec3{screen.x, screen.y, 0};
    p.z = _screenPoint.z;  // the depth the object was picked at
    return p;
}

void Drag_Move::tell(const std::string& message) {
    if (eng::Object* to = _send_obj.get(); to && !message.empty()) to->send(message);
}

void Drag_Move::on_touch_down(const eng::TouchEvent& e) {
    if (!_move_chk) return;
    const eng::Vec3 here = object().world_position();
    eng::Camera* cam = eng::Camera::main(engine());
    const eng::Vec2 screen = cam ? cam->world_to_screen(here) : here.xy();
    // Stored before pointer_world is called, which reads this depth.
    _screenPoint = {screen.x, screen.y, here.z};
    // Keeps the object from jumping to the finger: object at x 3, finger at 2.5 gives 0.5, so a
    // finger at 4 puts it at 4.5.
    _offset = here - pointer_world(e.position);
    tell(_message_on);
}

void Drag_Move::on_touch_drag(const eng::TouchEvent& e) {
    if (!_move_chk) return;
    object().set_world_position(pointer_world(e.position) + _offset);
}

void Drag_Move::on_touch_up(const eng::TouchEvent&) {
    if (!_move_chk) return;
    tell(_message_up);
}

void Drag_Move::Return_Move() {
    const eng::Vec3 d = _target - object().world_position();
    // Time grows with distance, so the speed is constant: 10 units take 0.5 s.
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The callback holds a Ref, so if this component is gone when the glide ends, no message is
    // sent.
    eng::Ref<Drag_Move> self = this;
    eng::do_move(object(), _target, distance * kReturnSecondsPerUnit)
        ->set_ease(eng::Ease::Linear)
        .on_complete([self] {
            if (Drag_Move* me = self.get()) me->tell(me->_message_return);
        });
}

void Drag_Move::Return_Target() { object().set_world_position(_target); }

}  // namespace frame
