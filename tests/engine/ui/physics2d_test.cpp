/*
 * Checks the 2D physics service in two ways: direct queries by point or ray, and the trigger
 * messages sent as frames run. Queries answer at once from the objects' current state, so those
 * tests run no step. Contacts are worked out in a step, so those tests move an object, step, and
 * compare the shared log, where the order of entries counts too.
 */
#include "ui_fixture.hpp"

namespace uitest {
namespace {

using eng::Vec2;
using Log = std::vector<std::string>;

class Physics : public UiTest {
protected:
    eng::Physics2D& physics() { return engine().service<eng::Physics2D>(); }
    eng::Object* box(const std::string& name, eng::Vec3 at, Vec2 size) {
        eng::Object* o = world().create(name);
        o->set_local_position(at);
        o->add<eng::BoxCollider2D>()->set_size(size);
        return o;
    }
    // Keeps the order in which the query returns the colliders, since that order is part of what
    // is tested.
    std::vector<std::string> names_at(Vec2 p) {
        std::vector<std::string> out;
        for (auto* c : physics().overlap_point(p)) out.push_back(c->object().name());
        return out;
    }
};

TEST_F(Physics, PointQueryOrderAndShapes) {
    // Made first but farthest, so it has to come last by z and not first by age.
    box("Far", {0, 0, 5}, {4, 4});
    box("Near", {0, 0, -1}, {2, 2});
    box("NearToo", {0, 0, -1}, {2, 2});  // same z: the older first
    eng::Object* round = world().create("Round");
    round->set_local_position({3, 0, 0});
    round->add<eng::CircleCollider2D>()->set_radius(1);

    struct Case {
        Vec2 point;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{0, 0}, {"Near", "NearToo", "Far"}},
        {{1.5f, 1.5f}, {"Far"}},
        {{3.9f, 0}, {"Round"}},
        {{3.8f, 0.9f}, {}},  // inside the circle's box, outside the circle
        {{10, 10}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.point.x << "," << k.point.y);
        EXPECT_EQ(names_at(k.point), k.names);
    }
}

TEST_F(Physics, CollidersFollowTheirObjectsScaleAndEnabledFlag) {
    eng::Object* o = box("Box", {0, 0, 0}, {1, 1});
    EXPECT_EQ(names_at({0.4f, 0}), (Log{"Box"}));
    o->set_local_position({5, 0, 0});
    EXPECT_TRUE(names_at({0.4f, 0}).empty());
    EXPECT_EQ(names_at({5.4f, 0}), (Log{"Box"}));
    // Four times as wide, the box reaches 5 + 2 = 7, so 6.9 is inside.
    o->set_local_scale({4, 1, 1});
    EXPECT_EQ(names_at({6.9f, 0}), (Log{"Box"}));
    // The offset becomes 4, which puts the centre at 9 and the box over 7 to 11. Unscaled, it
    // would end at 8 and miss 8.9.
    o->get<eng::BoxCollider2D>()->set_offset({1, 0});  // offsets scale too
    EXPECT_EQ(names_at({8.9f, 0}), (Log{"Box"}));
    o->get<eng::BoxCollider2D>()->set_enabled(false);
    EXPECT_TRUE(names_at({8.9f, 0}).empty());
    // Turned on again first, so that the empty result after destroy comes from destroy and not
    // from the flag.
    o->get<eng::BoxCollider2D>()->set_enabled(true);
    o->destroy();
    EXPECT_TRUE(names_at({8.9f, 0}).empty());  // gone from queries at once
}

TEST_F(Physics, RaysFindTheNearestAndTheCameraRayIsAPointQuery) {
    box("A", {5, 0, 0}, {1, 1});
    box("B", {10, 0, 0}, {1, 1});
    auto hit = physics().raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "A");
    // A is 1 wide around x = 5, so its near edge is at 4.5. The next ray, 4 long, stops short of
    // it.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
    EXPECT_FALSE(physics().raycast({0, 0}, {1, 0}, 4));
    // A zero direction makes the ray a test of its start point: 10.2 lies within B, which spans
    // 9.5 to 10.5.
    auto view = physics().raycast({10.2f, 0}, {0, 0}, 10);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->collider->object().name(), "B");
}

// Records trigger messages as "<receiver> <message> <other>".
struct TriggerLog : eng::Component {
    // Cutting the first nine characters leaves the short names seen in the logs, such as Enter2D.
    // The log is held by reference and has to outlive the component.
    explicit TriggerLog(Log& log) {
        for (const char* m : {eng::kTriggerEnter, eng::kTriggerStay, eng::kTriggerExit})
            on_message(m, [&log, this, m](const std::string& other) {
                log.push_back(object().name() + " " + std::string(m).substr(9) + " " + other);
            });
    }
};

TEST_F(Physics, TriggerContactsEnterStayExit) {
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2});
    zone->get<eng::BoxCollider2D>()->set_trigger(true);
    zone->add<TriggerLog>(m_log);
    eng::Object* mover = box("Mover", {5, 0, 0}, {1, 1});
    mover->add<TriggerLog>(m_log);
    h->step();

    // No Rigidbody2D on either side: no contact even when overlapping.
    mover->set_local_position({0.5f, 0, 0});
    h->step();
    EXPECT_TRUE(m_log.empty());

    mover->add<eng::Rigidbody2D>();  // added at run time
    // The first step reports Enter and the second Stay. After the move away, one step reports Exit
    // and the last adds nothing, which makes six entries.
    h->step();
    h->step();
    mover->set_local_position({5, 0, 0});
    h->step();
    h->step();
    EXPECT_EQ(m_log, (Log{"Zone Enter2D Mover", "Mover Enter2D Zone", "Zone Stay2D Mover", "Mover Stay2D Zone",
                          "Zone Exit2D Mover", "Mover Exit2D Zone"}));

    // A collider that goes away ends its contacts at once.
    m_log.clear();
    mover->set_local_position({0, 0, 0});
    h->step();
    // No step follows: the Exit has to come from the disabling itself. Zone alone is told, as the
    // expected log has no Exit for Mover.
    mover->get<eng::BoxCollider2D>()->set_enabled(false);
    EXPECT_EQ(m_log, (Log{"Zone Enter2D Mover", "Mover Enter2D Zone", "Zone Exit2D Mover"}));
}

TEST_F(Physics, ContactsAreComputedAfterTheFramesUpdates) {
    struct Mover : eng::Component {
        void on_update(const eng::FrameTime&) override { object().set_local_position({0, 0, 0}); }
    };
    eng::Object* zone = box("Zone", {0, 0, 0}, {2, 2});
    zone->get<eng::BoxCollider2D>()->set_trigger(true);
    zone->add<TriggerLog>(m_log);
    eng::Object* mover = box("Mover", {5, 0, 0}, {1, 1});
    mover->add<eng::Rigidbody2D>();
    mover->add<Mover>();
    // Mover starts at x = 5, clear of the zone, and gets to 0 in this frame's update. Contacts
    // worked out before the updates would leave the log empty after a single step.
    h->step();
    EXPECT_EQ(m_log, (Log{"Zone Enter2D Mover"}));
}

}  // namespace
}  // namespace uitest
