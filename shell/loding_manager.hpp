#pragma once
// Loding_Manager: the scene the language panel goes through. It loads the
// table of the newly chosen language, waits 1 s and returns to the title.
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace shell {

inline constexpr float kLodingSeconds = 1.0f;

class Loding_Manager : public eng::Component {
protected:
    void on_start() override;

private:
    eng::Routine reload();
};

}  // namespace shell
