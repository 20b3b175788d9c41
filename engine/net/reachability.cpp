#include "engine/net/reachability.hpp"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace eng {

namespace {

constexpr unsigned long kRouteUp = 0x0001;  // RTF_UP

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<unsigned long> hex(const std::string& text) {
    try {
        std::size_t used = 0;
        const unsigned long v = std::stoul(text, &used, 16);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool usable(const std::string& iface, std::optional<unsigned long> flags) {
    // The kernel's own "unreachable" defaults sit on loopback.
    return iface != "lo" && flags && (*flags & kRouteUp);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT (after one header line).
bool ipv4_default(std::string_view table) {
    std::istringstream in{std::string(table)};
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const auto w = words(line);
        if (w.size() < 8) continue;
        if (hex(w[1]) == 0ul && hex(w[7]) == 0ul && usable(w[0], hex(w[3]))) return true;
    }
    return false;
}

// dest dest_len src src_len next_hop metric refcnt use flags iface (no header).
bool ipv6_default(std::string_view table) {
    std::istringstream in{std::string(table)};
    std::string line;
    while (std::getline(in, line)) {
        const auto w = words(line);
        if (w.size() < 10) continue;
        if (w[0] == std::string(32, '0') && hex(w[1]) == 0ul && usable(w[9], hex(w[8]))) return true;
    }
    return false;
}

std::optional<std::string> read_file(const char* path) {
    std::ifstream f(path);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class MachineProbe : public ReachabilityProbe {
public:
    Reachability probe() override {
        const auto v4 = read_file("/proc/net/route");
        const auto v6 = read_file("/proc/net/ipv6_route");
        if (!v4 && !v6) return Reachability::ViaLocalArea;
        return has_default_route(v4.value_or(""), v6.value_or("")) ? Reachability::ViaLocalArea
                                                                     : Reachability::NotReachable;
    }
};

}  // namespace

bool has_default_route(std::string_view ipv4_table, std::string_view ipv6_table) {
    return ipv4_default(ipv4_table) || ipv6_default(ipv6_table);
}

std::unique_ptr<ReachabilityProbe> make_machine_probe() { return std::make_unique<MachineProbe>(); }

}  // namespace eng
