#pragma once
// DontDestroy_Object: keeps its object alive across scene loads.
#include "engine/core/object.hpp"

namespace frame {

class DontDestroy_Object : public eng::Component {
protected:
    // First frame: from here on the object survives scene loads.
    void on_start() override;
};

}  // namespace frame
