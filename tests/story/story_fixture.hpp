#pragma once
// A fresh headless engine per test with the frame's root objects and the
// story scene, and helpers to enter the scene, tap the text box and record
// what the text box tells its receiver.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless.hpp"
#include "engine/util/json.hpp"
#include "frame/frame.hpp"
#include "game_test.hpp"
#include "story/story.hpp"

namespace story_test {

// Records every named message it is sent, as "name" or "name:arg".
class Recorder : public eng::Component {
public:
    // Shared, so a test can read the record after the scene is gone.
    std::shared_ptr<std::vector<std::string>> record = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& calls = *record;
    // A message with an int argument, or (`with_int` false) with none.
    void listen(const std::string& name, bool with_int) {
        if (with_int)
            on_message(name, [this, name](int a) { calls.push_back(name + ":" + std::to_string(a)); });
        else
            on_message(name, [this, name] { calls.push_back(name); });
    }
    int count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
};

class StoryTest : public test_support::GameTest {
protected:
    StoryTest() : GameTest("story") {}
    // The engine goes before the episodes it plays.
    void TearDown() override { m_headless.reset(); }

    // The engine with the frame's root objects (record, sound, fade).
    eng::Engine& boot();
    // The whole game as the binary registers it, from the first scene on a
    // data folder with no record: a new game.
    eng::Engine& boot_game();
    // The game exactly as the binary registers it (every scene), on a new
    // game, the wall clock starting at `local_time`.
    eng::Engine& boot_app(const std::string& local_time);
    // Sets the hand-over and changes to the story scene; returns once it is
    // loaded, before its objects' first frame.
    void enter(int tark_serect, bool tark_ad = false, int screen_nex = 0);
    // Replaces the chosen episode by one read from `table` (same stage).
    story::Tark_Episode* replace_episode(std::string_view table);
    eng::Headless& h() { return *m_headless; }
    eng::Engine& engine() { return m_headless->engine(); }
    eng::World& world() { return engine().world(); }
    story::Tark_Manager& box();
    story::Tark_Episode* running();
    bool box_shown();
    std::string shown_text();
    // Taps the box whenever it waits, until the running episode reaches `turn`.
    bool play_to_turn(int turn, double max_seconds = 900);
    // Taps the text box until the scene changes (or the time runs out).
    bool tap_through(double max_seconds = 600);
    // Effects played since the last clear, by name.
    int played(const std::string& clip) const;
    eng::Json saved() const;
    // Log lines so far that contain `needle`.
    static int logged(std::string_view needle);

private:
    std::unique_ptr<eng::Headless> m_headless;
    std::vector<std::unique_ptr<story::Episode>> m_fixtures;
};

}  // namespace story_test
