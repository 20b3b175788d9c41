#pragma once
// Owns the tracker broadcaster; the framework's system start initialises it
// once. Its object is named "VeltrixTrackerMgr" from then on.
#include <memory>
#include <string>

#include "publisher/addon_broadcast.hpp"
#include "publisher/persistent_singleton.hpp"

namespace veltrix {

class VeltrixTrackerMgr : public PersistentSingleton<VeltrixTrackerMgr> {
public:
    void Init();
    // Made on first use, with the analytics adapter registered.
    AddonBroadcast& GetPlugin();
    std::string GetChannelID() { return GetPlugin().GetChannelID(); }

    bool isInit = false;

private:
    std::unique_ptr<AddonBroadcast> m_AddonBroadcast;
};

}  // namespace veltrix
