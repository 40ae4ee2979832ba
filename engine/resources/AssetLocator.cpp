/*
 * Settles which folders hold the game's assets and answers lookups against them. Choose tries its
 * sources in turn, and the first that applies decides the whole list; sources are not merged.
 * Roots runs it once and keeps the result, which Folders and StreamingAssetsRoot walk in order.
 */
#include "engine/resources/AssetLocator.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr int MAX_LIST_DEPTH = 4;

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void AddRoot(std::vector<fs::path>& roots, const fs::path& folder) {
    if (folder.empty()) return;
    fs::path normal = folder.lexically_normal();
    // A trailing slash leaves an empty file name; dropping it makes "data/" and "data" compare
    // equal in the duplicate test below.
    if (normal.has_filename() == false && normal.has_parent_path()) normal = normal.parent_path();
    for (const fs::path& root : roots)
        if (root == normal) return;
    roots.push_back(std::move(normal));
}

// The roots a list file names; relative lines are taken from the file's folder.
std::vector<fs::path> ReadList(const fs::path& file) {
    // A file that cannot be opened yields no lines, and so an empty list.
    std::vector<fs::path> roots;
    std::ifstream stream(file);
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        fs::path folder(line);
        AddRoot(roots, folder.is_absolute() ? folder : file.parent_path() / folder);
    }
    return roots;
}

// Relies on Linux's /proc. On failure the path is empty, and Choose then finds roots only through
// the environment.
fs::path OwnExecutable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

} // namespace

std::vector<fs::path> AssetLocator::Choose(const fs::path& executable, const char* environment) {
    std::vector<fs::path> roots;
    if (environment && *environment) {
        std::string_view rest = environment;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // Empty pieces are dropped by AddRoot, so "/a::/b" gives /a and /b. Without a further
            // colon, substr takes the whole rest.
            AddRoot(roots, fs::path(std::string(rest.substr(0, colon))));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
        return roots;
    }
    if (executable.empty()) return roots;
    const fs::path folder = executable.parent_path();
    // For /usr/bin/velmora this is /usr/share/velmora/assets.
    const fs::path installed = folder.parent_path() / "share" / "velmora" / "assets";
    if (IsFolder(installed)) {
        AddRoot(roots, installed);
        return roots;
    }
    fs::path search = folder;
    // Depth 0 is the executable's own folder, so at most five folders are tried. The nearest list
    // file ends the search even if it names no roots.
    for (int depth = 0; depth <= MAX_LIST_DEPTH && !search.empty(); ++depth) {
        std::error_code error;
        if (fs::is_regular_file(search / LIST_FILE, error)) return ReadList(search / LIST_FILE);
        // The filesystem root is its own parent, so climbing further would only repeat it.
        if (search == search.parent_path()) break;
        search = search.parent_path();
    }
    return roots;
}

const std::vector<fs::path>& AssetLocator::Roots() {
    // A static local is initialised once, even with several threads calling, so later changes to
    // the environment have no effect.
    static const std::vector<fs::path> roots = [] {
        std::vector<fs::path> chosen = Choose(OwnExecutable(), std::getenv("VELMORA_ASSETS"));
        if (chosen.empty())
            Debug::LogError("AssetLocator: no asset roots found (set VELMORA_ASSETS, or install the game)");
        return chosen;
    }();
    return roots;
}

std::vector<std::string> AssetLocator::Folders(std::string_view name) {
    std::vector<std::string> folders;
    for (const fs::path& root : Roots()) {
        fs::path folder = root / name;
        if (IsFolder(folder)) folders.push_back(folder.generic_string());
    }
    return folders;
}

fs::path AssetLocator::StreamingAssetsRoot() {
    const std::vector<fs::path>& roots = Roots();
    for (const fs::path& root : roots)
        if (IsFolder(root / "StreamingAssets")) return root / "StreamingAssets";
    return roots.empty() ? fs::path() : roots.front() / "StreamingAssets";
}

} // namespace Engine
