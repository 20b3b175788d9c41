// The machine's reachability: which routing tables count as online, and how
// often Http looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/http.hpp"

namespace {

const std::string kV4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
std::string v4_row(const char* iface, const char* dest, const char* flags, const char* mask) {
    return std::string(iface) + "\t" + dest + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}
std::string v6_row(const char* dest, const char* len, const char* flags, const char* iface) {
    return std::string(dest) + " " + len + " " + std::string(32, '0') + " 00 " + std::string(32, '0') +
           " 00000400 00000002 00000000 " + flags + "     " + iface + "\n";
}
const char* kZero6 = "00000000000000000000000000000000";

TEST(Reachability, ADefaultRouteThatIsUpOffLoopbackCountsAsOnline) {
    struct Case {
        const char* name;
        std::string v4, v6;
        bool online;
    };
    const Case cases[] = {
        {"ipv4 default via gateway", kV4Header + v4_row("eth0", "00000000", "0003", "00000000"), "", true},
        {"only the local subnet", kV4Header + v4_row("eth0", "000200C0", "0001", "00FFFFFF"), "", false},
        {"default route down", kV4Header + v4_row("eth0", "00000000", "0002", "00000000"), "", false},
        {"default on loopback", kV4Header + v4_row("lo", "00000000", "0003", "00000000"), "", false},
        {"ipv6 default", kV4Header, v6_row(kZero6, "00", "00000003", "eth0"), true},
        // The kernel's own "unreachable" default on lo is a reject route.
        {"ipv6 unreachable default", kV4Header, v6_row(kZero6, "00", "00200200", "lo"), false},
        {"ipv6 prefix, not default", kV4Header, v6_row(kZero6, "40", "00000001", "eth0"), false},
        {"empty tables", "", "", false},
        {"garbage", "no table here\nat all", "x y z", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::has_default_route(c.v4, c.v6), c.online) << c.name;
}

struct ScriptedProbe : eng::ReachabilityProbe {
    eng::Reachability answer = eng::Reachability::NotReachable;
    int asked = 0;
    eng::Reachability probe() override {
        ++asked;
        return answer;
    }
};

TEST(Reachability, HttpAsksTheProbeAtOnceThenEveryFewSecondsUntilForced) {
    eng::Http http{std::make_unique<eng::FakeTransport>()};
    auto owned = std::make_unique<ScriptedProbe>();
    ScriptedProbe& probe = *owned;
    http.follow(std::move(owned));
    EXPECT_EQ(probe.asked, 1);
    EXPECT_EQ(http.reachability(), eng::Reachability::NotReachable);

    probe.answer = eng::Reachability::ViaLocalArea;
    for (double t = 0; t < eng::Http::kProbeSeconds - 0.01; t += 1.0 / 60) http.poll(t);
    EXPECT_EQ(probe.asked, 1) << "a frame never waits for a look";
    EXPECT_EQ(http.reachability(), eng::Reachability::NotReachable);
    http.poll(eng::Http::kProbeSeconds);
    EXPECT_EQ(probe.asked, 2);
    EXPECT_EQ(http.reachability(), eng::Reachability::ViaLocalArea);

    http.set_reachability(eng::Reachability::NotReachable);
    http.poll(100);
    EXPECT_EQ(http.reachability(), eng::Reachability::NotReachable) << "a forced value holds";
}

}  // namespace
