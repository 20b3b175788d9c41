#pragma once
// A scene component with nothing to do: a marker a scene may carry.
#include "engine/core/object.hpp"

namespace veltrix {

class LocalPositionPrinter : public eng::Component {};

}  // namespace veltrix
