#pragma once
// The developers' tools of the first scene: the log console (which switches
// itself off unless Kihon::Debug_Log_Screen is on) and, only with that
// setting on, the frame-rate label and the polygon counter, kept across scenes.
#include "engine/core/object.hpp"

namespace eng {
class Engine;
}

namespace frame {

// Adds the counters to its object when the console setting is on, else
// removes its object. Decides at creation, after the root has read the settings.
class DeveloperCounters : public eng::Component {
protected:
    void on_create() override;
};

void build_developer_tools(eng::Engine& engine);

}  // namespace frame
