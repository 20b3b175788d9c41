#pragma once
// Serifu_Manager: holds the dialogue canvas, which stays hidden until an
// episode's first turn switches it on.
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace story {

class Serifu_Manager : public eng::Component {
public:
    eng::Ref<eng::Object> _canvas;
    eng::Ref<eng::Object> _tarkObj;
    eng::Ref<eng::Object> _serectObj;

    void Serifu_Set(bool chk);
    void Canvas_OnOff(bool chk);

protected:
    void on_start() override;
};

}  // namespace story
