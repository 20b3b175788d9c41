#pragma once
// FontTweenAnimator: per-character turns, moves, fades and tints of one text
// label, for the text animations. A character's turn is kept as Euler
// degrees (x: a flip forward, y: a turn sideways, z: in the screen's plane)
// and drawn flat: a flip about x squeezes the glyph's height by cos x, a turn
// about y its width by cos y. Turns interpolate the angles themselves, so
// 90° to 360° is a three-quarter turn, never the short way round.
//
// Its state outlives it in the tweens it makes, which die with the label.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/graphic.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/tween.hpp"

namespace frame {

class FontTweenAnimator {
public:
    explicit FontTweenAnimator(eng::TextGraphic* text = nullptr);

    eng::TextGraphic* text() const { return m_state->text.get(); }
    // Shown characters of the label (0 without one).
    std::size_t char_count() const;

    eng::Vec3 rotation(std::size_t i) const;
    void set_rotation(std::size_t i, eng::Vec3 euler);
    void set_offset(std::size_t i, eng::Vec2 offset);
    void set_alpha(std::size_t i, float alpha);

    // Tweens of character i; null without a label.
    eng::TweenPtr rotate(std::size_t i, eng::Vec3 euler_to, float duration);
    eng::TweenPtr move(std::size_t i, eng::Vec2 offset_to, float duration);
    eng::TweenPtr fade(std::size_t i, float alpha_to, float duration);
    eng::TweenPtr tint(std::size_t i, eng::Color to, float duration);
    // A sequence that dies with the label.
    eng::SequencePtr sequence() const;

private:
    struct State {
        eng::Ref<eng::TextGraphic> text;
        std::vector<eng::Vec3> rotations;
        void apply(std::size_t i);
    };
    std::shared_ptr<State> m_state;
};

}  // namespace frame
