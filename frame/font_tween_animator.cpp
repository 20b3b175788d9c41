/*
 * Imitates 3D rotation of single characters on flat text by scaling them with the cosine of their
 * tilt. The angles are kept in a State, since a scale cannot be turned back into an angle.
 * Rotation tweens share that State with the animator and write through it, while move, fade and
 * tint act on the label directly.
 */
#include "frame/font_tween_animator.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/engine.hpp"

namespace frame {

namespace {
float cos_deg(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180.0f); }
}  // namespace

// Shared ownership lets a running rotation tween keep its angles after the animator that made it
// is gone.
FontTweenAnimator::FontTweenAnimator(eng::TextGraphic* text) : m_state(std::make_shared<State>()) {
    m_state->text = text;
}

std::size_t FontTweenAnimator::char_count() const {
    eng::TextGraphic* t = text();
    return t ? t->char_count() : 0;
}

void FontTweenAnimator::State::apply(std::size_t i) {
    eng::TextGraphic* t = text.get();
    // A lost label or an index without a stored angle is skipped quietly.
    if (!t || i >= rotations.size()) return;
    eng::CharEffect& e = t->char_effect(i);
    const eng::Vec3 r = rotations[i];
    // Tilt about y narrows the width, tilt about x the height: 60 degrees gives 0.5, 90 about 0
    // (edge-on), 180 gives -1 (mirrored).
    e.scale = {cos_deg(r.y), cos_deg(r.x)};
    e.rotation = r.z;
}

eng::Vec3 FontTweenAnimator::rotation(std::size_t i) const {
    return i < m_state->rotations.size() ? m_state->rotations[i] : eng::Vec3{0, 0, 0};
}

void FontTweenAnimator::set_rotation(std::size_t i, eng::Vec3 euler) {
    // The list grows on demand, with zero angles in any gap. The angle is stored even when there
    // is no label to show it.
    if (i >= m_state->rotations.size()) m_state->rotations.resize(i + 1, eng::Vec3{0, 0, 0});
    m_state->rotations[i] = euler;
    m_state->apply(i);
}

void FontTweenAnimator::set_offset(std::size_t i, eng::Vec2 offset) {
    if (eng::TextGraphic* t = text()) t->char_effect(i).offset = offset;
}

void FontTweenAnimator::set_alpha(std::size_t i, float alpha) {
    if (eng::TextGraphic* t = text()) t->char_effect(i).alpha = alpha;
}

eng::TweenPtr FontTweenAnimator::rotate(std::size_t i, eng::Vec3 euler_to, float duration) {
    eng::TextGraphic* t = text();
    if (!t) return nullptr;
    std::shared_ptr<State> state = m_state;
    // The list must reach i before the tween runs, because both lambdas index it unchecked.
    if (i >= state->rotations.size()) state->rotations.resize(i + 1, eng::Vec3{0, 0, 0});
    return eng::do_value<eng::Vec3>(
        *t, [state, i] { return state->rotations[i]; },
        [state, i](const eng::Vec3& r) {
            state->rotations[i] = r;
            state->apply(i);
        },
        euler_to, duration);
}

eng::TweenPtr FontTweenAnimator::move(std::size_t i, eng::Vec2 offset_to, float duration) {
    eng::TextGraphic* t = text();
    return t ? eng::do_char_offset(*t, i, offset_to, duration) : nullptr;
}

eng::TweenPtr FontTweenAnimator::fade(std::size_t i, float alpha_to, float duration) {
    eng::TextGraphic* t = text();
    return t ? eng::do_char_fade(*t, i, alpha_to, duration) : nullptr;
}

eng::TweenPtr FontTweenAnimator::tint(std::size_t i, eng::Color to, float duration) {
    eng::TextGraphic* t = text();
    return t ? eng::do_char_color(*t, i, to, duration) : nullptr;
}

// Null without a label, like the tween makers above. Loops bounded by char_count() never meet that
// null, as the count is then 0.
eng::SequencePtr FontTweenAnimator::sequence() const {
    eng::TextGraphic* t = text();
    return t ? eng::make_sequence(t->engine(), &t->object()) : nullptr;
}

}  // namespace frame
