#include "publisher/publisher.hpp"

namespace veltrix {

void register_publisher(eng::Engine& engine) {
    XPlayerPrefs::reset();
    GameEventMgr::Dispose();
    VeltrixSystem::reset();
    VeltrixAdMgr::reset();
    webview::register_webview_templates(engine);
}

}  // namespace veltrix
