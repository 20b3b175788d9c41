#pragma once
// Stand-in of the publisher's link opener (static OpenHpLink(url)): hands the
// address to the device's opener, which records it and, in the window, opens
// it with the desktop's own opener.
#include "plugin/names.hpp"
#include "engine/core/bridge.hpp"
#include "engine/core/engine.hpp"

namespace device {

class LinkOpener : public eng::PluginClass {
public:
    static constexpr const char* kClassName = plugin::link_opener::kClass;
    explicit LinkOpener(eng::Engine& engine);
};

}  // namespace device
