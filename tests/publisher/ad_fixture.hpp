#pragma once
// The publisher fixture with the ad plugin stand-in at hand, and the facade
// reached the way the game reaches it.
#include "device/ad_plugin.hpp"
#include "publisher_fixture.hpp"

namespace pubtest {

class AdTest : public PublisherTest {
protected:
    device::AdPlugin& plugin() { return *device::AdPlugin::of(engine()); }
    veltrix::GameAdManager& ads() { return veltrix::PersistentSingleton<veltrix::GameAdManager>::Instance(engine()); }
    // A few frames: every queued plugin answer has been delivered.
    void settle() { h->run_frames(3); }
    static bool logged_error() {
        for (const eng::LogEntry& e : eng::Log::get().captured())
            if (e.level == eng::LogLevel::Error) return true;
        return false;
    }
};

}  // namespace pubtest
