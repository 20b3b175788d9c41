// The preference store under the worst a phone does to it: the process
// killed at any moment of a save.
#include "kill_rounds.hpp"
#include "publisher_fixture.hpp"

namespace pubtest {
namespace {

using veltrix::XPlayerPrefs;

using PrefsKill = PublisherTest;

TEST_F(PrefsKill, AKillDuringASaveAlwaysLeavesAStoreThatLoads) {
    XPlayerPrefs::SetInt(engine(), "APPSTART_TIMES", 1);
    XPlayerPrefs::Save(engine());
    h.reset();
    int highest = 0;
    for (int round = 0; round < 300; ++round) {
        const bool started = test_support::run_and_kill(
            [&](const std::function<void()>& ready) {
                eng::Log::get().stop_capture();
                XPlayerPrefs::reset();
                start();
                for (int i = 2;; ++i) {
                    XPlayerPrefs::SetInt(engine(), "APPSTART_TIMES", i);
                    XPlayerPrefs::SetString(engine(), "note", std::string(static_cast<std::size_t>(i % 97), 'x'));
                    XPlayerPrefs::Save(engine());
                    if (i == 2) ready();  // the clock starts after a first whole save
                }
            },
            static_cast<useconds_t>((round * 7919) % 3000));
        ASSERT_TRUE(started);

        XPlayerPrefs::reset();
        start();
        const int seen = XPlayerPrefs::GetInt(engine(), "APPSTART_TIMES", -1);
        ASSERT_GE(seen, 1) << "a store lost after round " << round;
        EXPECT_EQ(XPlayerPrefs::GetString(engine(), "note").size(), seen == 1 ? 0u : static_cast<std::size_t>(seen % 97))
            << "the two values come from one save";
        highest = std::max(highest, seen);
        h.reset();
    }
    EXPECT_GT(highest, 2) << "the children really got to save";
}

}  // namespace
}  // namespace pubtest
