/*
 * Splits the two routing tables into lines and each line into fields, then tests fields by
 * position for a usable default route. HasDefaultRoute looks at the IPv6 text only when the IPv4
 * text yields none. The helpers pass views into the caller's text and keep no state between calls.
 */
#include "engine/app/NetworkRoutes.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

// Route flags of the kernel's tables.
constexpr std::uint32_t kRouteUp = 0x0001;
constexpr std::uint32_t kRouteReject = 0x0200;

// Runs of separators yield no empty fields, so a field's index is its column however the line is
// padded.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

bool ParseHex(std::string_view text, std::uint32_t& value) {
    if (text.empty()) return false;
    // The end check demands that the whole field is hex: "0003" gives 3, while "Flags" stops at
    // the "l" and fails.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc() && end == text.data() + text.size();
}

bool AllZeroHex(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c != '0') return false;
    return true;
}

bool IsUsableDefault(std::string_view iface, std::string_view flagsText) {
    std::uint32_t flags = 0;
    if (!ParseHex(flagsText, flags)) return false;
    return (flags & kRouteUp) && !(flags & kRouteReject) && iface != "lo";
}

// Calls `line` for each line of `table` until it answers true.
template <class F>
bool AnyLine(std::string_view table, F&& line) {
    std::size_t at = 0;
    while (at < table.size()) {
        std::size_t end = table.find('\n', at);
        if (end == std::string_view::npos) end = table.size();
        if (line(table.substr(at, end - at))) return true;
        // Without a final newline this passes the table's size, which ends the loop.
        at = end + 1;
    }
    return false;
}

} // namespace

bool HasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table) {
    const bool ipv4 = AnyLine(ipv4Table, [](std::string_view line) {
        const std::vector<std::string_view> f = Fields(line);
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the header fails the hex checks.
        if (f.size() < 8 || f[1].size() != 8 || f[7].size() != 8) return false;
        return AllZeroHex(f[1]) && AllZeroHex(f[7]) && IsUsableDefault(f[0], f[3]);
    });
    if (ipv4) return true;
    return AnyLine(ipv6Table, [](std::string_view line) {
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() < 10 || f[0].size() != 32) return false;
        return AllZeroHex(f[0]) && AllZeroHex(f[1]) && IsUsableDefault(f[9], f[8]);
    });
}

} // namespace Engine
