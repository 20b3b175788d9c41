#pragma once
// The phone's native alert as the desktop shows it: a small modal box with
// the title, the text and one button that closes it. One at a time: a new
// alert replaces the one showing.
#include <string>

#include "engine/core/engine.hpp"

namespace device {

class AlertBox {
public:
    static constexpr const char* kObjectName = "DeviceAlert";

    static void open(eng::Engine& engine, const std::string& title, const std::string& desc);
    static bool showing(eng::Engine& engine);
};

}  // namespace device
