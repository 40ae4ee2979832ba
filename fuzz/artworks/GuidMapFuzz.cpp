// Fuzz target for the GUID map: arbitrary bytes as the text of a "guids" file (byte-order
// marks, carriage returns, duplicate GUIDs, short lines, paths with "..", absolute parts,
// backslashes and NUL bytes). Parsing may not crash, and no resource or streaming-asset path
// derived from any mapped path may leave its root. tools/fuzz builds it as fuzz_GuidMap,
// with its seeds in fuzz/artworks/corpus/GuidMap/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "artworks/catalogue/AssetLink.h"
#include "artworks/catalogue/AssetStreaming.h"
#include "artworks/catalogue/GUIDMapper.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kRoot = "/fuzz/streaming";

// Whether `path` holds a "." or ".." segment, a '\\' or a NUL: a way out of a root.
bool Escapes(std::string_view path) {
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return true;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment == "." || segment == "..") return true;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return false;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GUIDMapper::ParseResult result = GUIDMapper::ParseText(text);
    for (const auto& [guid, path] : result.map) {
        Check(guid.size() == static_cast<std::size_t>(GUIDMapper::GUID_LENGTH));
        Check(path.find('\n') == std::string::npos);

        const std::string resource = AssetLink::ResourcePathOf(path);
        Check(resource.empty() || (resource.front() != '/' && !Escapes(resource)));

        const std::string streaming = AssetLink::StreamingAssetPathOf(path, kRoot);
        const std::string prefix = std::string(kRoot) + "/";
        Check(streaming.empty() || (streaming.rfind(prefix, 0) == 0 && streaming.size() > prefix.size() &&
                                    !Escapes(std::string_view(streaming).substr(prefix.size()))));

        if (const auto local = AssetStreaming::LocalPathOf(path, kRoot, {kRoot})) {
            Check(local->rfind(prefix, 0) == 0 && !Escapes(std::string_view(*local).substr(prefix.size())));
        }
    }
    return 0;
}
