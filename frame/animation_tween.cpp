/*
 * Runs two scale tweens in turn, the second started by the first one's completion callback if the
 * object still exists.
 */
#include "frame/animation_tween.hpp"

namespace frame {

eng::TweenPtr Animation_Tween::Poyon_Start(eng::Object& obj, float scale_big, float scale_small, float time) {
    eng::TweenPtr up = eng::do_scale(obj, scale_big, time);
    up->set_ease(eng::Ease::Linear).on_complete([target = obj.ref(), scale_small, time] {
        if (eng::Object* o = target.get()) eng::do_scale(*o, scale_small, time);
    });
    return up;
}

}  // namespace frame
