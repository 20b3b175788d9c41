/*
 * Writes a pose number to the animators of an actor's body and shadow, passing over either one
 * that is missing.
 */
#include "story/actors.hpp"

namespace story {

void Tark_Actor::on_create() {
    if (!_animator) _animator = object().get<eng::Animator>();
}

void Tark_Actor::Animator_Set(int nam) {
    if (!_animator) _animator = object().get<eng::Animator>();
    m_pose = nam;
    if (_animator) _animator->set_integer(kPoseParameter, nam);
    if (_kage_animator) _kage_animator->set_integer(kPoseParameter, nam);
}

}  // namespace story
