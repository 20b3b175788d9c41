#pragma once
// Font_Tween_1: the title-style text animation. Each character of the label
// flips up from lying flat, rests, then drops 40 units and fades out, one
// after the other.
#include "engine/core/object.hpp"
#include "frame/font_tween_animator.hpp"

namespace frame {

class Font_Tween_1 : public eng::Component {
public:
    static constexpr float kPlaySeconds = 2.5f;
    static constexpr float kFallOffset = -40;

    // Over the label of its own object, made when the component is.
    FontTweenAnimator tmpAnimator;

    Font_Tween_1();
    // Initialize() then Play(2.5). A label without characters does nothing.
    void Start_Set();
    // Every character flat (90° about x), in place, opaque.
    void Initialize();
    // Over `d`: each character turns up for 0.99 d / 2, rests 0.99 d / 4, falls
    // and fades for 0.99 d / 4, starting 0.01 d after the one before.
    void Play(float d);
};

}  // namespace frame
