#pragma once
// The three actors of the stage. A pose is a number 0 to 19 written to the
// animator parameter "Ugoki" of the body and of the shadow figure; their
// controllers turn it into a drawing.
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/animator.hpp"

namespace story {

inline constexpr const char* kPoseParameter = "Ugoki";

class Tark_Actor : public eng::Component {
public:
    eng::Ref<eng::Animator> _kage_animator;
    eng::Ref<eng::Animator> _animator;

    void Animator_Set(int nam);
    // The pose last written (-1 before any).
    int pose() const { return m_pose; }

protected:
    // The body animator is the one of the actor's own object. Taken at
    // creation, since the episode poses the actors on its very first frame.
    void on_create() override;

private:
    int m_pose = -1;
};

class Kantyou : public Tark_Actor {};  // the director
class Plyaer : public Tark_Actor {};   // the player
class Sagishi : public Tark_Actor {};  // the swindler

}  // namespace story
