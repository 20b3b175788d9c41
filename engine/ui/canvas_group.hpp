#pragma once
// Alpha and touch switches for a whole UI subtree. Alphas of nested groups
// multiply; interactable off makes every button, slider and field below
// ignore touches (they still catch them); blocks_raycasts off lets touches
// pass through every graphic below to what lies under them. A group that
// ignores parent groups starts the chain afresh.
#include "engine/core/object.hpp"

namespace eng {

class CanvasGroup : public Component {
public:
    static constexpr std::uint32_t kKindBits = kind_bit::kCanvasGroup;
    float alpha() const { return m_alpha; }
    void set_alpha(float a) { m_alpha = clamp01(a); }
    bool interactable() const { return m_interactable; }
    void set_interactable(bool on) { m_interactable = on; }
    bool blocks_raycasts() const { return m_blocks_raycasts; }
    void set_blocks_raycasts(bool on) { m_blocks_raycasts = on; }
    bool ignore_parent_groups() const { return m_ignore_parent; }
    void set_ignore_parent_groups(bool on) { m_ignore_parent = on; }

    // The combined state of the groups at and above an object.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocks_raycasts = true;
    };
    static State state_of(const Object& object);
    // One group's part folded into the state above it.
    static State combine(const State& above, const CanvasGroup* group);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocks_raycasts = true;
    bool m_ignore_parent = false;
};

}  // namespace eng
