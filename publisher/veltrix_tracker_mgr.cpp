/*
 * Creates the broadcaster lazily with VeltrixTrackerTD registered, so GetPlugin works before Init;
 * Init sets its flag first and initialises the broadcaster once.
 */
#include "publisher/veltrix_tracker_mgr.hpp"

#include "publisher/veltrix_tracker_td.hpp"

namespace veltrix {

void VeltrixTrackerMgr::Init() {
    if (isInit) return;
    isInit = true;
    object().set_name("VeltrixTrackerMgr");
    GetPlugin().Init();
}

AddonBroadcast& VeltrixTrackerMgr::GetPlugin() {
    if (!m_AddonBroadcast) {
        m_AddonBroadcast = std::make_unique<AddonBroadcast>(engine());
        m_AddonBroadcast->RegisterAddon<VeltrixTrackerTD>();
    }
    return *m_AddonBroadcast;
}

}  // namespace veltrix
