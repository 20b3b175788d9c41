#pragma once
// Marks the colliders of an object and its children as a moving body. Only
// kinematic bodies exist (moved by their object, never by forces). Trigger
// contacts need one on at least one side (physics2d.hpp). It may be added or
// removed at run time.
#include "engine/core/object.hpp"

namespace eng {

class Rigidbody2D : public Component {
public:
    bool is_kinematic() const { return true; }
    void set_kinematic(bool) {}
};

}  // namespace eng
