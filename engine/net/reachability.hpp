#pragma once
// Whether the machine can reach a network, as the game asks it (an offline
// museum paces its visitors differently, the publisher's start-up and panel
// skip their requests). The machine's answer is whether its routing table
// holds a default route that is up on an interface other than loopback: a
// read of /proc/net/route and /proc/net/ipv6_route, small files the kernel
// writes on demand, so a look never waits on the network. Http asks at most
// every kProbeSeconds and keeps the answer in between.
#include <memory>
#include <string_view>

namespace eng {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

// A source of the machine's reachability.
class ReachabilityProbe {
public:
    virtual ~ReachabilityProbe() = default;
    virtual Reachability probe() = 0;
};

// Whether routing tables in the kernel's text form (/proc/net/route,
// /proc/net/ipv6_route) hold a default route that is up and not on loopback.
bool has_default_route(std::string_view ipv4_table, std::string_view ipv6_table);

// The machine's routing table. A machine without those files (no /proc)
// counts as reachable: the game never takes a player offline on a guess.
std::unique_ptr<ReachabilityProbe> make_machine_probe();

}  // namespace eng
