#pragma once
// The engine's 2D physics service: one Box2D world per engine holding every
// enabled collider (collider2d.hpp), used for point queries, rays and
// trigger contacts. Installed on first use (engine.service<Physics2D>()).
//
// Order of query results: nearest the camera first (ascending world z), then
// the collider created first.
//
// Trigger contacts: a pair is in contact while the two colliders overlap, at
// least one is a trigger and at least one has a Rigidbody2D on its object or
// a parent of it. Once a frame, in the late phase (after updates, routines
// and tweens), each object of a pair gets "OnTriggerEnter2D" in the first
// frame of the contact, "OnTriggerStay2D" in every later one, and
// "OnTriggerExit2D" in the first frame it is gone (or at once, to the other
// side, when a collider is disabled or destroyed); the argument is the name
// of the other collider's object (a string). A frame reports its exits, then
// its stays, then its enters, each in the order the contacts began.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"

class b2World;

namespace eng {

class Collider2D;

inline constexpr const char* kTriggerEnter = "OnTriggerEnter2D";
inline constexpr const char* kTriggerStay = "OnTriggerStay2D";
inline constexpr const char* kTriggerExit = "OnTriggerExit2D";

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
};

class Physics2D {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Every enabled collider containing the world point, in the order above.
    std::vector<Collider2D*> overlap_point(Vec2 world);
    Collider2D* overlap_point_first(Vec2 world);
    // The first collider along a ray of `distance` (nearest first). A ray
    // with no direction (the camera's view of a 2D world) is a point query.
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance);
    // The colliders under a screen point, through the main camera.
    std::vector<Collider2D*> pick(Vec2 screen);

    // Bodies follow their objects; queries do this themselves.
    void sync();
    // Once a frame (the first collider's late hook calls it): trigger
    // contacts and held world touches.
    void late_step(std::uint64_t frame);

    std::size_t collider_count() const { return m_colliders.size(); }

private:
    friend class Collider2D;
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void rebuild(Collider2D& c);
    void update_contacts();

    struct Contact {
        Ref<Collider2D> a, b;
    };
    Engine& m_engine;
    std::unique_ptr<b2World> m_world;
    std::vector<Collider2D*> m_colliders;
    std::vector<Contact> m_contacts;
    std::uint64_t m_last_frame = 0;
    std::uint64_t m_next_serial = 1;
};

}  // namespace eng
