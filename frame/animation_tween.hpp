#pragma once
// Animation_Tween: the one scale bounce every screen shares. Callers pass
// (1.2, 1, 0.1): a tap-sized "boing" of 0.2 s.
#include "engine/core/tween.hpp"

namespace frame {

class Animation_Tween {
public:
    // Scales `obj` uniformly to `scale_big` over `time` (linear), then back to
    // `scale_small` over `time` (default ease). Returns the first tween; both
    // die with the object.
    static eng::TweenPtr Poyon_Start(eng::Object& obj, float scale_big, float scale_small, float time);
};

}  // namespace frame
