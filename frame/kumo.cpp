/*
 * Keeps a cloud moving by a chain of tweens: move_start() starts one flight, and its completion
 * puts the cloud at the re-entry marker and calls move_start() again. _hou is read anew for each
 * flight.
 */
#include "frame/kumo.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/sprite_renderer.hpp"

namespace frame {

void Kumo::on_start() {
    _spriteRenderer = object().get<eng::SpriteRenderer>();
    move_start();
}

// The x the cloud heads for (toward) or re-enters at (!toward).
float Kumo::marker_x(bool toward) const {
    const eng::Object* marker = nullptr;
    if (_hou == 1) marker = toward ? _target_left.get() : _target_right.get();
    else if (_hou == 0) marker = toward ? _target_right.get() : _target_left.get();
    return marker ? marker->local_position().x : 0;
}

void Kumo::move_start() {
    const eng::Vec3 here = object().local_position();
    _target = {marker_x(true), here.y};
    const float factor = engine().random().range_float(5, 8);
    const float dx = _target.x - here.x, dy = _target.y - here.y;
    // Used as the tween's duration in seconds: the distance times 5 to 8, which keeps the drift
    // equally slow on long and short paths. A path of 4 units with factor 6 takes 24 seconds.
    _move_speed = factor * std::sqrt(dx * dx + dy * dy);
    if (eng::SpriteRenderer* sprite = _spriteRenderer.get()) sprite->set_flip_x(std::fmod(factor, 2.0f) != 0);

    // The callback holds a Ref instead of this, so a cloud that is gone by then ends the chain.
    eng::Ref<Kumo> self = this;
    eng::do_local_move(object(), {_target.x, _target.y, 0}, _move_speed)->on_complete([self] {
        Kumo* me = self.get();
        if (!me) return;
        const float y_right = me->_target_right ? me->_target_right->local_position().y : 0;
        const float y_left = me->_target_left ? me->_target_left->local_position().y : 0;
        const float lo = std::min(y_right, y_left), hi = std::max(y_right, y_left);
        me->object().set_local_position({me->marker_x(false), me->engine().random().range_float(lo, hi), 0});
        me->move_start();
    });
}

}  // namespace frame
