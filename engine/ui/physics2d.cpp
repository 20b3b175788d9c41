#include "engine/ui/physics2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/camera.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/rigidbody2d.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {

namespace {
constexpr float kMinExtent = 0.0005f;  // Box2D wants shapes with some area

// Reads back the pointer that add() put into the body, so a collider must go through remove()
// before it dies.
Collider2D* collider_of(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetBody()->GetUserData().pointer); }

// Nearest the camera first, then the older collider.
bool query_order(const Collider2D* a, const Collider2D* b) {
    // The serial settles equal depths, so the result does not depend on the order in which Box2D
    // reports fixtures.
    const float za = a->object().world_position().z, zb = b->object().world_position().z;
    if (za != zb) return za < zb;
    return a->serial() < b->serial();
}
}  // namespace

Physics2D::Physics2D(Engine& engine) : m_engine(engine), m_world(std::make_unique<b2World>(b2Vec2(0, 0))) {}

Physics2D::~Physics2D() {
    // The bodies die with the world, so colliders that outlive it must not keep pointers to them.
    for (Collider2D* c : m_colliders) c->m_body = nullptr, c->m_physics = nullptr;
}

void Physics2D::add(Collider2D& c) {
    if (c.m_body) return;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.m_body = m_world->CreateBody(&def);
    // Scales enter the key as absolute values, so -1 can match none and the first rebuild() gets
    // past its comparison.
    std::fill(std::begin(c.m_built), std::end(c.m_built), -1.0f);
    m_colliders.push_back(&c);
    rebuild(c);
}

void Physics2D::remove(Collider2D& c) {
    if (!c.m_body) return;
    m_world->DestroyBody(c.m_body);
    c.m_body = nullptr;
    std::erase(m_colliders, &c);
    // Its contacts end now: the other side hears the exit.
    std::vector<Contact> ended;
    // Ended contacts are taken out before any message is sent, so a handler may remove further
    // colliders without disturbing this pass.
    std::erase_if(m_contacts, [&](const Contact& k) {
        const bool mine = k.a.raw() == &c || k.b.raw() == &c;
        if (mine) ended.push_back(k);
        return mine;
    });
    for (const Contact& k : ended) {
        Collider2D* other = k.a.raw() == &c ? k.b.get() : k.a.get();
        if (other && !other->is_destroying()) other->object().send(kTriggerExit, c.object().name());
    }
}

void Physics2D::rebuild(Collider2D& c) {
    const Vec3 s = c.object().world_scale();
    const float sx = std::abs(s.x), sy = std::abs(s.y);
    // These six numbers are the key of the current fixture: while they equal m_built, the fixture
    // is kept.
    float shape[6] = {0, sx, sy, c.m_offset.x, c.m_offset.y, c.m_trigger ? 1.0f : 0.0f};
    auto* box = dynamic_cast<BoxCollider2D*>(&c);
    auto* circle = dynamic_cast<CircleCollider2D*>(&c);
    if (box) shape[0] = box->size().x * 1000 + box->size().y;  // any change rebuilds
    if (circle) shape[0] = -circle->radius();
    if (std::equal(std::begin(shape), std::end(shape), std::begin(c.m_built))) return;
    std::copy(std::begin(shape), std::end(shape), std::begin(c.m_built));
    while (b2Fixture* f = c.m_body->GetFixtureList()) c.m_body->DestroyFixture(f);
    b2FixtureDef def;
    def.isSensor = true;  // nothing pushes anything: colliders only pick and touch
    // Only scale and offset go into the shape. Position and rotation come from the body, so a
    // moving object needs no new fixture.
    const b2Vec2 center(c.m_offset.x * s.x, c.m_offset.y * s.y);
    if (box) {
        b2PolygonShape poly;
        // SetAsBox takes half-extents: a width of 2 at scale 3 gives 3.
        poly.SetAsBox(std::max(kMinExtent, box->size().x * sx / 2), std::max(kMinExtent, box->size().y * sy / 2),
                      center, 0);
        def.shape = &poly;
        c.m_body->CreateFixture(&def);
    } else if (circle) {
        b2CircleShape round;
        // A circle stays round under uneven scale by following the larger axis: radius 0.5 at
        // scale 2 by 3 gives 1.5.
        round.m_radius = std::max(kMinExtent, circle->radius() * std::max(sx, sy));
        round.m_p = center;
        def.shape = &round;
        c.m_body->CreateFixture(&def);
    }
}

void Physics2D::sync() {
    for (Collider2D* c : m_colliders) {
        const Vec3 p = c->object().world_position();
        const float angle = c->object().world_rotation_z() * 3.14159265f / 180.0f;
        const Vec3 s = c->object().world_scale();
        const Vec2 o = c->offset();
        if (!std::isfinite(p.x + p.y + angle + s.x + s.y + o.x + o.y)) {
            // Nowhere: no shape, so it is found by nothing and spoils no other
            // query; rebuilt once its object has a place again.
            while (b2Fixture* f = c->m_body->GetFixtureList()) c->m_body->DestroyFixture(f);
            // Without forgetting the key, rebuild() would find it unchanged later and leave the
            // body without a fixture.
            std::fill(std::begin(c->m_built), std::end(c->m_built), -1.0f);
            continue;
        }
        const b2Transform& now = c->m_body->GetTransform();
        // SetTransform also updates the broad phase, so it runs only on a difference. The angle
        // needs a tolerance because Box2D keeps it as sine and cosine.
        if (now.p.x != p.x || now.p.y != p.y || std::abs(now.q.GetAngle() - angle) > 1e-6f)
            c->m_body->SetTransform(b2Vec2(p.x, p.y), angle);
        rebuild(*c);
    }
}

std::vector<Collider2D*> Physics2D::overlap_point(Vec2 world) {
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) return {};
    sync();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = collider_of(f);
            // The box query compares bounds only; TestPoint rejects, say, a point in the empty
            // corner of a circle's bounding box.
            if (c->is_active_and_enabled() && f->TestPoint(point)) {
                if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            }
            return true;
        }
    } q;
    q.point = b2Vec2(world.x, world.y);
    b2AABB box;
    box.lowerBound = q.point - b2Vec2(0.0001f, 0.0001f);
    box.upperBound = q.point + b2Vec2(0.0001f, 0.0001f);
    m_world->QueryAABB(&q, box);
    std::sort(q.found.begin(), q.found.end(), query_order);
    return q.found;
}

Collider2D* Physics2D::overlap_point_first(Vec2 world) {
    auto all = overlap_point(world);
    return all.empty() ? nullptr : all.front();
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
    const float len = direction.length();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(len) || !std::isfinite(distance))
        return std::nullopt;
    if (len < 1e-6f) {
        Collider2D* c = overlap_point_first(origin);
        if (!c) return std::nullopt;
        return RaycastHit2D{c, origin, 0};
    }
    sync();
    struct Ray : b2RayCastCallback {
        std::optional<RaycastHit2D> best;
        // Hit fractions run from 0 to 1, so 2 loses to the first hit.
        float best_fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
            Collider2D* c = collider_of(f);
            if (!c->is_active_and_enabled()) return -1;  // ignore it, go on
            // Fixtures arrive in no fixed order, so equal fractions are settled by query_order as
            // in the point query.
            if (fraction < best_fraction || (fraction == best_fraction && best && query_order(c, best->collider))) {
                best_fraction = fraction;
                best = RaycastHit2D{c, {point.x, point.y}, fraction};
            }
            return 1;  // see every hit; the nearest wins
        }
    } ray;
    const Vec2 dir = direction * (1 / len);
    const Vec2 end = origin + dir * distance;
    // A ray starting inside a shape does not report it; the point query does.
    if (Collider2D* inside = overlap_point_first(origin)) return RaycastHit2D{inside, origin, 0};
    m_world->RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // Until here the field held the fraction: 0.25 along a ray of 8 becomes 2.
    if (ray.best) ray.best->distance = ray.best_fraction * distance;
    return ray.best;
}

std::vector<Collider2D*> Physics2D::pick(Vec2 screen) {
    Camera* cam = Camera::main(m_engine);
    if (!cam) return {};
    return overlap_point(cam->screen_to_world(screen).xy());
}

void Physics2D::late_step(std::uint64_t frame) {
    // Repeated calls with the same frame number do nothing, so messages go out once per frame.
    if (frame == m_last_frame) return;
    m_last_frame = frame;
    update_contacts();
    if (auto* ui = m_engine.find_service<UiSystem>()) ui->tick_world_touches();
}

void Physics2D::update_contacts() {
    sync();
    // Pairs overlapping now, found through the broad phase.
    std::vector<std::pair<Collider2D*, Collider2D*>> now;
    for (Collider2D* a : m_colliders) {
        b2Fixture* fa = a->m_body->GetFixtureList();
        if (!fa) continue;
        struct Query : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* f) override {
                found.push_back(f);
                return true;
            }
        } q;
        m_world->QueryAABB(&q, fa->GetAABB(0));
        for (b2Fixture* fb : q.found) {
            Collider2D* b = collider_of(fb);
            if (!a->is_active_and_enabled() || !b->is_active_and_enabled()) continue;
            if (b->serial() <= a->serial() || &b->object() == &a->object()) continue;
            if (!a->is_trigger() && !b->is_trigger()) continue;
            if (!a->object().get_in_parent<Rigidbody2D>() && !b->object().get_in_parent<Rigidbody2D>()) continue;
            if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, a->m_body->GetTransform(),
                               b->m_body->GetTransform()))
                continue;
            now.emplace_back(a, b);
        }
    }
    auto overlapping = [&](const Collider2D* a, const Collider2D* b) {
        return std::find_if(now.begin(), now.end(), [&](const auto& p) {
                   return (p.first == a && p.second == b) || (p.first == b && p.second == a);
               }) != now.end();
    };
    // Contacts from before: stay or exit; then the new ones enter.
    std::vector<Contact> before = std::move(m_contacts);
    m_contacts.clear();
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> exits, stays, enters;
    for (Contact& k : before) {
        if (!k.a || !k.b) continue;
        if (overlapping(k.a.get(), k.b.get())) {
            stays.emplace_back(k.a, k.b);
            m_contacts.push_back(std::move(k));
        } else {
            exits.emplace_back(k.a, k.b);
        }
    }
    for (const auto& pair : now) {
        // Named copies: a lambda may not capture structured bindings on every compiler we build with.
        Collider2D* const a = pair.first;
        Collider2D* const b = pair.second;
        const bool known = std::find_if(m_contacts.begin(), m_contacts.end(), [&](const Contact& k) {
                               return (k.a.get() == a && k.b.get() == b) || (k.a.get() == b && k.b.get() == a);
                           }) != m_contacts.end();
        if (known) continue;
        m_contacts.push_back({a, b});
        enters.emplace_back(a, b);
    }
    // Handlers may disable or destroy colliders: every side is re-checked.
    auto tell = [](const char* message, const std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& pairs) {
        for (const auto& [a, b] : pairs) {
            if (!a || !b) continue;
            const std::string an = a->object().name(), bn = b->object().name();
            a->object().send(message, bn);
            if (b) b->object().send(message, an);
        }
    };
    tell(kTriggerExit, exits);
    tell(kTriggerStay, stays);
    tell(kTriggerEnter, enters);
}

}  // namespace eng
