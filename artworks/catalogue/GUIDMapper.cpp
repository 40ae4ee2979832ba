/*
 * Looks up asset paths by GUID in a table that is parsed from one text file on first need and
 * kept, with its parsed flag, in the state of the current runtime. A look-up calls Parse itself,
 * so running RuntimeInitialize earlier only moves the file read to start-up. ParseText and
 * ConfineUnder touch none of that state and work on their arguments alone.
 */
#include "artworks/catalogue/GUIDMapper.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "common/helpers/CustomDebug.h"
#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/ServiceState.h"

namespace {
// The parsed map of the current runtime, read once on first use.
struct GuidMapState {
    std::unordered_map<std::string, std::string> map;
    bool parsed = false;
};
} // namespace

std::unordered_map<std::string, std::string>& GUIDMapper::Map() { return Engine::ServiceState<GuidMapState>().map; }

bool& GUIDMapper::IsParsed() { return Engine::ServiceState<GuidMapState>().parsed; }

GUIDMapper::ParseResult GUIDMapper::ParseText(std::string_view text) {
    ParseResult result;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    while (!text.empty()) {
        const auto end = text.find('\n');
        // With no line feed left, `end` is npos and substr takes the whole rest, so a last line
        // without a line feed is still read.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // A line of exactly GUID_LENGTH characters is not short: it maps its GUID to an empty
        // path.
        if (line.size() < static_cast<std::size_t>(GUID_LENGTH)) {
            ++result.shortLines;
            continue;
        }
        std::string guid(line.substr(0, GUID_LENGTH));
        if (result.map.contains(guid)) {
            ++result.duplicates;
            CustomDebug::LogWarning("GUIDMapper.Warning duplicate Guid : " + guid + ", the first path is kept");
            continue;
        }
        result.map.emplace(std::move(guid), std::string(line.substr(GUID_LENGTH)));
    }
    return result;
}

std::optional<std::string> GUIDMapper::ConfineUnder(const std::string& root, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    // The explicit length 3 keeps the NUL in the searched set; a view built from the bare literal
    // would end before it.
    if (relative.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return std::nullopt;
    std::string joined = root;
    std::size_t segments = 0;
    while (!relative.empty()) {
        const auto slash = relative.find('/');
        const std::string_view segment = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
        // Skipping empty segments also absorbs a trailing slash: "a//b/" under the root "r" gives
        // "r/a/b".
        if (segment.empty()) continue;
        if (segment == "." || segment == "..") return std::nullopt;
        joined += '/';
        joined += segment;
        ++segments;
    }
    if (segments == 0) return std::nullopt;
    return joined;
}

void GUIDMapper::Parse() {
    if (IsParsed()) return;
    const std::string path = Engine::Application::StreamingAssetsPath() + "/" + FILE_NAME;
    const auto start = std::chrono::steady_clock::now();
    // The map is a packaged local file: it is read directly, never through a URL.
    const std::optional<std::string> text = Engine::Files::Exists(path) ? Engine::Files::ReadAllText(path) : std::nullopt;
    // Set before the result is checked, so a missing or unreadable file is tried once instead of
    // at every look-up.
    IsParsed() = true;
    if (!text) {
        CustomDebug::LogError("GUIDMapper.Error can't find file : " + path);
        return;
    }
    // Only the map is kept; the counts of duplicate and short lines are dropped here.
    Map() = ParseText(*text).map;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char elapsed[64];
    std::snprintf(elapsed, sizeof elapsed, "%.10f", ms);
    CustomDebug::Log(std::string("GUIDMapper.Parse by : ") + elapsed + " miliseconds for " + std::to_string(Map().size()));
}

void GUIDMapper::RuntimeInitialize() {
    if (!IsParsed()) Parse();
}

std::string GUIDMapper::GUIDToAssetPath(const std::string& guid) {
    if (guid.empty()) return {};
    Parse();
    const auto it = Map().find(guid);
    if (it == Map().end()) {
        CustomDebug::Log("GUIDMapper.Log can't find path for Guid : " + guid);
        return {};
    }
    return it->second;
}
