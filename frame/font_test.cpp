/*
 * Gives each character its own sequence with a delay that grows with its index, so the effect runs
 * along the label: character 3 starts at 0.21 s.
 */
#include "frame/font_test.hpp"

namespace frame {

void font_test::on_start() {
    m_animator = FontTweenAnimator(object().get<eng::TextGraphic>());
    eng::TextGraphic* label = m_animator.text();
    if (!label) return;
    label->set_color(eng::Color::black());
    for (std::size_t i = 0; i < m_animator.char_count(); ++i) {
        m_animator.set_rotation(i, {0, 90, 0});
        eng::SequencePtr seq = m_animator.sequence();
        seq->append(m_animator.rotate(i, {0, 0, 0}, 0.4f));
        seq->append_interval(1);
        eng::TweenPtr blink = m_animator.tint(i, {1, 1, 0.8f, 1}, 0.2f);
        // Two Yoyo loops are one trip out and one back, so the colour returns to black.
        blink->set_loops(2, eng::LoopType::Yoyo);
        seq->append(blink);
        seq->set_delay(0.07f * static_cast<float>(i));
    }
}

}  // namespace frame
