#pragma once
// The museum's tutorials: the shared tutorial panel and manager, and the
// pointer that leads to the restoration room (the way on after tutorials 0
// and 4). The museum scene calls build_museum_tutorial once, last, so the
// panel stands over the room and its menu.
#include "engine/core/math.hpp"

namespace eng {
class Engine;
class Object;
}  // namespace eng
namespace restoration {
class Tutorial_Manager;
}

namespace museum {

// Where the pointer stands by default: over the way to the restoration room.
inline constexpr eng::Vec2 kTutorialPointerAt{200, -400};

restoration::Tutorial_Manager* build_museum_tutorial(eng::Engine& engine, eng::Object& canvas,
                                                     eng::Vec2 pointer_at = kTutorialPointerAt);

}  // namespace museum
