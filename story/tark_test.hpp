#pragma once
// Tark_Test: a developer's bench for the text box. Put it on an object with
// the scene's Tark_Manager wired in and it plays four sample turns (the
// director, the swindler, the player, then narration), one after another,
// writing every message the box sends to the log:
//   [Tark_Test] Serifu_Start 0   [Tark_Test] Serifu_End 1   [Tark_Test] All_End 3
// No scene of the game carries it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "story/tark_manager.hpp"

namespace story {

class Tark_Test : public eng::Component {
public:
    struct SampleTurn {
        std::optional<std::string> name_key;  // none: narration
        std::vector<std::string> line_keys;
    };
    static const std::vector<SampleTurn>& Samples();

    eng::Ref<Tark_Manager> _tark_Manager;
    int _turn = 0;  // the sample turn on the box

protected:
    void on_create() override;
    void on_start() override;

private:
    void turn_set(int turn);
};

}  // namespace story
