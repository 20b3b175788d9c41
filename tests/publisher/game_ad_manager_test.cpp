#include "publisher/game_ad_manager.hpp"

#include "ad_fixture.hpp"

namespace pubtest {
namespace {

using veltrix::GameAdManager;
using veltrix::XPlayerPrefs;
using Outcome = device::AdPlugin::Outcome;

struct Counts {
    int success = 0, fail = 0;
};

class GameAdManagerTest : public AdTest {
protected:
    void show_video(Counts& c) {
        ads().ShowVideo([&c] { ++c.success; }, [&c] { ++c.fail; });
    }
};

TEST_F(GameAdManagerTest, ARewardedVideoGrantsOnceOnALaterFrame) {
    ads().Init();
    Counts c;
    show_video(c);
    EXPECT_EQ(c.success, 0) << "the plugin answers later";
    settle();
    EXPECT_EQ(c.success, 1);
    EXPECT_EQ(c.fail, 0);
    EXPECT_EQ(plugin().count("showVideoAd"), 1);
    EXPECT_EQ(plugin().count("initialize"), 1);
}

}  // namespace
}  // namespace pubtest
