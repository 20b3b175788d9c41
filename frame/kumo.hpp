#pragma once
// Kumo: a cloud that drifts from one marker to the other for ever, at 1/8 to
// 1/5 of a world unit a second, and re-enters at a random height between
// the markers. _hou picks the way: 1 towards the left marker, 0 towards the
// right one (else towards x 0).
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class SpriteRenderer;
}

namespace frame {

class Kumo : public eng::Component {
public:
    eng::Ref<eng::Object> _target_left;
    eng::Ref<eng::Object> _target_right;
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::Vec2 _target{0, 0};
    int _hou = 0;
    float _move_speed = 0;

protected:
    void on_start() override;

private:
    void move_start();
    float marker_x(bool toward) const;
};

}  // namespace frame
