#include <algorithm>

#include "ui_fixture.hpp"

namespace uitest {
namespace {

using Log = std::vector<std::string>;

class AnimatorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* p : {"Kya/idle_0", "Kya/idle_1", "Kya/walk_0", "Kya/sit_0"}) write_picture(p, 64, 64);
        // With no condition and last place, idle is what remains when Walk is false and Pose is
        // not 2. An idle pass lasts 1 s, a walk pass 0.5 s with Foot at 0.25, and sit plays once
        // for 0.2 s.
        write_asset("Animator/Kya/K1.json", R"({
          "parameters": { "Walk": false, "Pose": 0 },
          "states": [
            { "name": "walk", "when": { "Walk": true },
              "frames": [ { "picture": "Kya/walk_0", "duration": 0.5 } ],
              "events": [ { "time": 0.25, "name": "Foot", "arg": 3 } ] },
            { "name": "sit", "when": { "Pose": 2 }, "loop": false,
              "frames": [ { "picture": "Kya/sit_0", "duration": 0.2 } ] },
            { "name": "idle",
              "frames": [ { "picture": "Kya/idle_0", "duration": 0.5 }, { "picture": "Kya/idle_1", "duration": 0.5 } ] }
          ] })");
        write_asset("Animator/Kya/K2.json", R"({ "parameters": { "Walk": false },
          "states": [ { "name": "still", "frames": [ { "picture": "Kya/sit_0", "duration": 1 } ] } ] })");
        obj = world().create("Kya");
        sprite = obj->add<eng::SpriteRenderer>();
        anim = obj->add<eng::Animator>();
        struct Feet : eng::Component {
            explicit Feet(Log& log) {
                on_message("Foot", [&log](int n) { log.push_back("Foot " + std::to_string(n)); });
            }
        };
        obj->add<Feet>(m_log);
    }
    std::string shown() const { return sprite->picture() ? sprite->picture()->path : ""; }

    eng::Object* obj = nullptr;
    eng::SpriteRenderer* sprite = nullptr;
    eng::Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ParametersChooseStatesAndFramesFollowTime) {
    ASSERT_TRUE(anim->set_controller("Animator/Kya/K1"));
    EXPECT_EQ(anim->current_state(), "idle");
    EXPECT_EQ(shown(), "Kya/idle_0");
    // 0.6 s is past the first 0.5 s frame; 0.5 s more makes 1.1, which is 0.1 into the second
    // pass.
    h->run_seconds(0.6);
    EXPECT_EQ(shown(), "Kya/idle_1");
    h->run_seconds(0.5);
    EXPECT_EQ(shown(), "Kya/idle_0");  // loops

    anim->set_bool("Walk", true);
    EXPECT_EQ(anim->current_state(), "walk");
    EXPECT_EQ(shown(), "Kya/walk_0");  // at once, not next frame
    // Walk goes off first, so that sit's condition is the one that holds once Pose is 2.
    anim->set_bool("Walk", false);
    anim->set_integer("Pose", 2);
    EXPECT_EQ(anim->current_state(), "sit");
    EXPECT_EQ(anim->get_integer("Pose"), 2);
    h->run_seconds(1);
    EXPECT_EQ(shown(), "Kya/sit_0");  // a one-shot holds its last frame
}

TEST_F(AnimatorTest, EventsFireOncePerPassOfTheirTime) {
    ASSERT_TRUE(anim->set_controller("Animator/Kya/K1"));
    anim->set_bool("Walk", true);
    h->run_seconds(0.2);
    EXPECT_TRUE(m_log.empty());
    h->run_seconds(0.1);
    EXPECT_EQ(m_log, (Log{"Foot 3"}));
    // Walk time reaches 1.3 s in all, past the event at 0.25, 0.75 and 1.25, hence three entries.
    h->run_seconds(1.0);  // two more passes of 0.5 s
    EXPECT_EQ(m_log.size(), 3u);
}

TEST_F(AnimatorTest, ControllerReplacedAtRunTimeKeepsSharedParameters) {
    ASSERT_TRUE(anim->set_controller("Animator/Kya/K1"));
    anim->set_bool("Walk", true);
    // K2 declares Walk as false, yet the value set under K1 has to outlive the swap. The failed
    // load further down must leave K2 in place.
    ASSERT_TRUE(anim->set_controller("Animator/Kya/K2"));
    EXPECT_EQ(anim->current_state(), "still");
    EXPECT_TRUE(anim->get_bool("Walk"));
    EXPECT_EQ(shown(), "Kya/sit_0");
    EXPECT_FALSE(anim->set_controller("Animator/Kya/Missing"));
    EXPECT_EQ(anim->current_state(), "still");
}

TEST_F(AnimatorTest, ALoopKeepsItsPaceAfterDaysOfPlay) {
    ASSERT_TRUE(anim->set_controller("Animator/Kya/K1"));
    // Two weeks are about 1.2 million seconds, where neighbouring floats lie 0.125 s apart: a
    // short frame added to a float clock of that size would round away and the loop would freeze.
    anim->speed = 7.0e7f;  // one frame: about two weeks of an idle museum left open
    h->step();
    anim->speed = 1;
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        h->run_seconds(0.5);
        seen.push_back(shown());
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (Log{"Kya/idle_0", "Kya/idle_1"}));
    anim->set_bool("Walk", true);
    m_log.clear();
    anim->speed = 7.0e7f;
    h->step();
    EXPECT_LE(m_log.size(), 1u);  // not one message per pass skipped over
    anim->speed = 1;
    m_log.clear();
    h->run_seconds(5.0);  // still two feet a second
    // Ten passes fit in 5 s; the slack of one covers where in a pass the jump ended.
    EXPECT_NEAR(static_cast<double>(m_log.size()), 10, 1);
}

TEST_F(AnimatorTest, DrivesAnImageWhenThereIsNoSprite) {
    auto* c = canvas();
    eng::Object* o = image(&c->object(), "Face", {0, 0}, {64, 64});
    auto* a = o->add<eng::Animator>();
    // The picture must be on the Image straight after loading, as no frame is run before the
    // check.
    ASSERT_TRUE(a->set_controller("Animator/Kya/K2"));
    ASSERT_TRUE(o->get<eng::Image>()->picture());
    EXPECT_EQ(o->get<eng::Image>()->picture()->path, "Kya/sit_0");
}

// Every visitor of a kind shares one controller, read from its file once.
TEST_F(AnimatorTest, AControllerIsReadOncePerPath) {
    ASSERT_TRUE(anim->set_controller("Animator/Kya/K1"));
    write_asset("Animator/Kya/K1.json", R"({ "states": [ { "name": "changed" } ] })");
    auto* other = world().create("Kya2")->add<eng::Animator>();
    ASSERT_TRUE(other->set_controller("Animator/Kya/K1"));
    EXPECT_EQ(other->controller(), anim->controller());
    EXPECT_EQ(other->current_state(), "idle");
}

}  // namespace
}  // namespace uitest
