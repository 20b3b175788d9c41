#pragma once
// A frame animator for a SpriteRenderer or Image on the same object, driven
// by int and bool parameters. Controllers are JSON resources, for example
// assets/Animator/Kya/K1.json:
//
//   { "parameters": { "Kya_Nam": 0, "Walk": false },
//     "states": [
//       { "name": "walk", "when": { "Walk": true }, "loop": true,
//         "frames": [ { "picture": "Kya/K1_walk_0", "duration": 0.15 },
//                     { "picture": "Kya/K1_walk_1", "duration": 0.15 } ],
//         "events": [ { "time": 0.15, "name": "Foot", "arg": 1 } ] },
//       { "name": "idle", "frames": [ { "picture": "Kya/K1_0", "duration": 1 } ] } ] }
//
// The state shown is the first whose "when" matches every listed parameter
// (a state without "when" matches always, so the fallback goes last). When
// it changes, the new state starts from its first frame. A looping state
// repeats, another holds its last frame. An event is sent as a message to
// the object (its "arg": int, string or none) when the state's time passes
// it, once per pass (a frame longer than a whole pass fires it once). Time
// is scaled; `speed` multiplies it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/message.hpp"

namespace eng {

struct AnimatorController {
    struct Frame {
        PictureRef picture;
        float duration = 0.1f;
    };
    struct Event {
        float time = 0;
        std::string name;
        MsgArg arg;
    };
    struct Condition {
        std::string parameter;
        int value = 0;  // bools as 0 / 1
    };
    struct State {
        std::string name;
        std::vector<Condition> when;
        bool loop = true;
        std::vector<Frame> frames;
        std::vector<Event> events;
        float length() const;
    };
    std::string path;
    std::vector<std::pair<std::string, int>> parameters;  // defaults, in file order
    std::vector<State> states;

    // Null (logged) when missing or malformed.
    // Read and parsed once per path and engine; later calls share it.
    static std::shared_ptr<const AnimatorController> load(Engine& engine, std::string_view path);
};

class Animator : public Component {
public:
    // Loads and switches to a controller; parameters keep values they share
    // with the old one. False (nothing changed) when it cannot be loaded.
    bool set_controller(std::string_view resource_path);
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }

    void set_integer(std::string_view name, int value);
    void set_bool(std::string_view name, bool value);
    int get_integer(std::string_view name) const;
    bool get_bool(std::string_view name) const { return get_integer(name) != 0; }

    float speed = 1;
    // The state now shown ("" without a controller or matching state).
    std::string current_state() const;
    float state_time() const { return m_time; }
    // The picture now applied (null if none).
    PictureRef current_picture() const;

protected:
    void on_create() override;
    void on_update(const FrameTime& t) override;

private:
    void choose_state();
    void apply_frame();
    const AnimatorController::State* state() const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<std::pair<std::string, int>> m_values;
    int m_state = -1;
    float m_time = 0;
};

}  // namespace eng
