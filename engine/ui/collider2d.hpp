#pragma once
// 2D colliders for touch picking and trigger contacts, as Box2D fixtures in
// the engine's Physics2D world (physics2d.hpp). A collider follows its
// object's world position, rotation z and scale (x and y) whenever the world
// is queried. Colliders never push each other: nothing is simulated.
#include <cstdint>

#include "engine/core/object.hpp"

class b2Body;

namespace eng {

class Physics2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool is_trigger() const { return m_trigger; }
    void set_trigger(bool on) { m_trigger = on; }
    Vec2 offset() const { return m_offset; }
    void set_offset(Vec2 o) { m_offset = o; }
    // The centre in world units.
    Vec2 world_center() const;
    // Order of creation (ties in point queries).
    std::uint64_t serial() const { return m_serial; }

protected:
    Collider2D();
    void on_enable() override;
    void on_disable() override;
    void on_late_update(const FrameTime& t) override;
    void on_destroy() override;

private:
    friend class Physics2D;
    bool m_trigger = false;
    Vec2 m_offset{0, 0};
    std::uint64_t m_serial = 0;
    Physics2D* m_physics = nullptr;
    b2Body* m_body = nullptr;
    // The shape the fixture was made for, to rebuild it only on change.
    float m_built[6] = {0, 0, 0, 0, 0, 0};
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return m_size; }
    void set_size(Vec2 s) { m_size = s; }

private:
    Vec2 m_size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void set_radius(float r) { m_radius = r; }

private:
    float m_radius = 0.5f;
};

}  // namespace eng
