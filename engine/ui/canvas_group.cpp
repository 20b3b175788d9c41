/*
 * Folds the chain of groups above an object into one alpha and two switches, computed afresh on
 * each call.
 */
#include "engine/ui/canvas_group.hpp"

#include <vector>

namespace eng {

CanvasGroup::State CanvasGroup::combine(const State& above, const CanvasGroup* g) {
    // A missing or disabled group changes nothing, not even through its ignore-parent flag.
    if (!g || !g->is_active_and_enabled()) return above;
    const State base = g->m_ignore_parent ? State{} : above;
    return {base.alpha * g->m_alpha, base.interactable && g->m_interactable,
            base.blocks_raycasts && g->m_blocks_raycasts};
}

CanvasGroup::State CanvasGroup::state_of(const Object& object) {
    std::vector<const CanvasGroup*> groups;
    for (const Object* o = &object; o; o = o->parent())
        if (auto* g = o->get<CanvasGroup>()) groups.push_back(g);
    State s;
    // Goes from the root down, because a group that ignores its parents must discard what was
    // gathered above it.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = combine(s, *it);
    return s;
}

}  // namespace eng
