#pragma once
// Touch_Chk: the museum's tap probe. Every frame a finger touches, it looks
// at the first touch's point in the world, through any UI above it, and
// sends "Message_Hit" to every collider there. A held finger repeats that
// every frame, so receivers guard themselves.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace museum {

class Touch_Chk : public eng::Component {
public:
    // Probes a screen position (pixels, origin lower left).
    void TouchAct(eng::Vec2 pos);

protected:
    void on_update(const eng::FrameTime& t) override;
};

}  // namespace museum
