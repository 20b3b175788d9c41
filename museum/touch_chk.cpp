#include "museum/touch_chk.hpp"

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/physics2d.hpp"
#include "engine/util/log.hpp"
#include "museum/kyaku_pre.hpp"

namespace museum {

void Touch_Chk::on_update(const eng::FrameTime&) {
    const auto& touches = engine().input().touches();
    if (touches.empty()) return;
    // The editor's mouse probes only on the frame its button goes down; a
    // device probes on every frame a finger touches.
    if (engine().device().is_editor() && touches.front().phase != eng::TouchPhase::Began) return;
    TouchAct(touches.front().position);
}

void Touch_Chk::TouchAct(eng::Vec2 pos) {
    std::vector<eng::Ref<eng::Object>> hits;
    for (eng::Collider2D* c : engine().service<eng::Physics2D>().pick(pos)) hits.emplace_back(&c->object());
    // A receiver may hide or remove another one; each is looked at once.
    for (auto& h : hits) {
        eng::Object* o = h.get();
        if (!o || o->is_destroying()) continue;
        eng::log_debug("[Touch_Chk] " + o->name());
        o->send(kMessageHit);
    }
}

}  // namespace museum
