#include "engine/ui/collider2d.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/physics2d.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

Collider2D::Collider2D() {
    m_physics = &engine().service<Physics2D>();
    engine().service<UiSystem>();  // world touches are routed by the UI layer
    m_serial = m_physics->m_next_serial++;
}

Collider2D::~Collider2D() {
    if (m_body && m_physics) m_physics->remove(*this);
}

// m_physics is cleared if the physics service goes first (engine teardown).
void Collider2D::on_enable() {
    if (m_physics) m_physics->add(*this);
}
void Collider2D::on_disable() {
    if (m_physics) m_physics->remove(*this);
}
void Collider2D::on_destroy() {
    if (m_physics) m_physics->remove(*this);
}
void Collider2D::on_late_update(const FrameTime& t) {
    if (m_physics) m_physics->late_step(t.frame);
}

Vec2 Collider2D::world_center() const { return object().to_world({m_offset.x, m_offset.y, 0}).xy(); }

}  // namespace eng
