#include "publisher/publisher.hpp"

namespace veltrix {

void register_publisher(eng::Engine& engine) {
    (void)engine;
    XPlayerPrefs::reset();
    GameEventMgr::Dispose();
    VeltrixSystem::reset();
    VeltrixAdMgr::reset();
}

}  // namespace veltrix
