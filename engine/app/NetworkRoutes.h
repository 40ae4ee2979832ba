// Whether the machine has a way out to other networks, read from the kernel's routing tables
// (on Linux /proc/net/route and /proc/net/ipv6_route): the desktop's answer to "is the internet
// reachable". Nothing is sent anywhere; a table only says a route exists, not that it works.
#pragma once

#include <string_view>

namespace Engine {

// True when either table holds a default route (destination and prefix length 0) that is up,
// is not a reject ("unreachable") route and does not go through the loopback interface.
// `ipv4Table` is the text of /proc/net/route (a header line, then tab-separated hex fields:
// interface, destination, gateway, flags, ..., mask); `ipv6Table` the text of
// /proc/net/ipv6_route (destination, prefix length, source, source length, next hop, metric,
// reference count, use count, flags, interface). Malformed lines are skipped.
bool HasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table);

} // namespace Engine
