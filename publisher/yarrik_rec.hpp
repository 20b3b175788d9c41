#pragma once
// The publisher start-up, on an object of the game's first scene. When it is
// created it boots the framework in a fixed order, before the first frame:
// the trackers, the preference store, the app state, then the ad facade. A
// second copy (the first scene loaded again) removes itself.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace veltrix {

class YarrikRec : public eng::Component {
public:
    static constexpr const char* kRefocusEvent = "YarrikRec->OnGameRefocused";

    // The live one of this engine's world, or null (logged "YarrikRecis nothing").
    static YarrikRec* Instance(eng::Engine& engine);

    // Bound to the app state's return to the foreground.
    void OnGameRefocused();

    bool isShownAd = false;
    int count = 0;

protected:
    void on_create() override;

private:
    inline static eng::Ref<YarrikRec> _rec;
};

}  // namespace veltrix
