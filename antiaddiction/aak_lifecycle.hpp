#pragma once
// Forwards the application's pause and focus to the countdown: leaving for
// the background pauses it, coming back resumes it (the time away counts
// either way, measured by the device clock).
#include "engine/core/object.hpp"

namespace vxaddiction {

class AAKLifecycle : public eng::Component {
public:
    static constexpr const char* kObjectName = "AAKLifecycle";
    bool isPause = false;
    bool isFocus = false;

private:
    void on_create() override;
    void on_pause(bool paused) override;
    void on_focus(bool focused) override;
};

}  // namespace vxaddiction
