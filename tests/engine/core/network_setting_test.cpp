// The setting "device.network" decides what the device reports as its reachability.
#include "core_fixture.hpp"

namespace coretest {

class NetworkSetting : public test_support::GameTest {
protected:
    NetworkSetting() : GameTest("network-setting") {}
};

TEST_F(NetworkSetting, AHeadlessRunIsReachableUnlessTheSettingForcesIt) {
    struct Case {
        const char* value;  // null: not set
        eng::Reachability reach;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, eng::Reachability::ViaLocalArea, false},
        {"offline", eng::Reachability::NotReachable, false},
        {"reachable", eng::Reachability::ViaLocalArea, false},
        {"sometimes", eng::Reachability::ViaLocalArea, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        eng::Log::get().reset();
        eng::Log::get().set_echo(false);
        eng::Log::get().start_capture();
        eng::HeadlessOptions o;
        o.data_dir = m_dir;
        if (c.value) o.config.set("device.network", c.value);
        eng::Headless h(std::move(o));
        h.run_seconds(eng::Http::kProbeSeconds + 1);
        EXPECT_EQ(h.engine().http().reachability(), c.reach);
        EXPECT_EQ(eng::Log::get().captured_contains("device.network"), c.warned);
    }
}

}  // namespace coretest
