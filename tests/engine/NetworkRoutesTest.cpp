// The desktop's reachability reads the kernel's routing tables: only a default route that is
// up, not a reject route and not through the loopback interface counts as a way out.
#include "engine/app/NetworkRoutes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* IPV4_HEADER = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// The local subnet only, which every connected machine has as well.
constexpr const char* IPV4_SUBNET = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// The loopback's own routes and the kernel's "unreachable" default, as a machine without
// any network shows them.
constexpr const char* IPV6_LOCAL_ONLY =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000000 00000002 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";

struct RouteCase {
    const char* name;
    std::string ipv4;
    std::string ipv6;
    bool reachable;
};

TEST(NetworkRoutes, OnlyAUsableDefaultRouteCounts) {
    const std::string header = IPV4_HEADER;
    const RouteCase cases[] = {
        {"no tables", "", "", false},
        {"header only", header, "", false},
        {"subnet only", header + IPV4_SUBNET, IPV6_LOCAL_ONLY, false},
        {"ipv4 default via gateway", header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n" + IPV4_SUBNET,
         "", true},
        {"ipv4 default that is down", header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"ipv4 default through loopback", header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"ipv4 reject default", header + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"ipv4 host route, not default", header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\tFFFFFFFF\t0\t0\t0\n", "",
         false},
        {"ipv6 default via gateway", header + IPV4_SUBNET,
         std::string(IPV6_LOCAL_ONLY) +
             "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
             "00000400 00000003 00000000 00000003     eth0\n",
         true},
        {"ipv6 prefix route, not default", "",
         "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
         "00000100 00000001 00000000 00000001     eth0\n",
         false},
        {"malformed lines", "eth0 0000\n\n\t\n", "garbage 00\n", false},
    };
    for (const RouteCase& c : cases) EXPECT_EQ(Engine::HasDefaultRoute(c.ipv4, c.ipv6), c.reachable) << c.name;
}

} // namespace
