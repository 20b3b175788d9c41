#pragma once
// font_test: a check of the per-character animation on a label. On its first
// frame the label turns black and each character swings in from edge-on,
// rests a second and blinks pale yellow twice, 0.07 s after the one before.
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "frame/font_tween_animator.hpp"

namespace frame {

class font_test : public eng::Component {
public:
    // Nothing reads it.
    eng::Ref<eng::Object> test;

    const FontTweenAnimator& animator() const { return m_animator; }

protected:
    void on_start() override;

private:
    FontTweenAnimator m_animator;
};

}  // namespace frame
