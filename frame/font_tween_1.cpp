/*
 * Plays one sequence per character over the whole label; Initialize must come before Play, which
 * starts from the pose it sets.
 */
#include "frame/font_tween_1.hpp"

namespace frame {

// The label must already be on the object when this component is made.
Font_Tween_1::Font_Tween_1() : tmpAnimator(object().get<eng::TextGraphic>()) {}

void Font_Tween_1::Start_Set() {
    Initialize();
    Play(kPlaySeconds);
}

void Font_Tween_1::Initialize() {
    for (std::size_t i = 0; i < tmpAnimator.char_count(); ++i) {
        tmpAnimator.set_rotation(i, {90, 0, 0});
        tmpAnimator.set_offset(i, {0, 0});
        tmpAnimator.set_alpha(i, 1);
    }
}

void Font_Tween_1::Play(float d) {
    const float dd = 0.99f * d;
    for (std::size_t i = 0; i < tmpAnimator.char_count(); ++i) {
        eng::SequencePtr seq = tmpAnimator.sequence();
        // From 90 to 360 degrees the height scale, a cosine, passes -1 at 180 before ending at 1.
        seq->append(tmpAnimator.rotate(i, {360, 0, 0}, dd / 2));
        seq->append_interval(dd / 4);
        seq->append(tmpAnimator.move(i, {0, kFallOffset}, dd / 4));
        seq->join(tmpAnimator.fade(i, 0, dd / 4));
        // With d at 2.5, character 10 starts at 0.25 s.
        seq->set_delay(0.01f * d * static_cast<float>(i));
    }
}

}  // namespace frame
