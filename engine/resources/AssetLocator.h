// Where the game's files are: one ordered list of asset roots, each holding Resources/,
// Shaders/ and StreamingAssets/, chosen once at start-up. Resources, fonts, shaders and sprite
// collections all search the same roots in the same order; nothing names a source folder.
//
// The roots are chosen in this order:
//   1. the environment variable VELMORA_ASSETS: folders separated by ':';
//   2. an installed game: "<prefix>/share/velmora/assets" beside "<prefix>/bin/velmora";
//   3. a build tree: the nearest "velmora-assets.txt" in the executable's folder or above it,
//      one folder per line (the build writes it: its generated assets, then the source
//      tree's assets/).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The asset roots of this installation; the same for every runtime of the process.
class AssetLocator {
public:
    // The list file a build tree carries.
    static constexpr const char* LIST_FILE = "velmora-assets.txt";

    // The roots in search order (an earlier root wins); empty when none was found, which is
    // logged once as an error.
    static const std::vector<std::filesystem::path>& Roots();
    // The existing subfolder `name` ("Resources", "Shaders") of every root, in root order.
    static std::vector<std::string> Folders(std::string_view name);
    // The streaming-assets folder: the first root's StreamingAssets/ that exists, else the
    // first root's (empty without roots).
    static std::filesystem::path StreamingAssetsRoot();

    // Works the roots out from `executable` and `environment` (the value of VELMORA_ASSETS,
    // null when unset) as described above; what start-up does with its own path.
    static std::vector<std::filesystem::path> Choose(const std::filesystem::path& executable, const char* environment);
};

} // namespace Engine
