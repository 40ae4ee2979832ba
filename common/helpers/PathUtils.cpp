/*
 * Builds, strips and normalises path strings, and searches the folder that holds the streaming
 * assets for a file or folder. The string helpers work on text alone and never check that a path
 * exists. FindPathByPattern normalises its pattern, collects entries by name through the engine's
 * file layer, and keeps a candidate whose folders pass IsDirectoryInDirectoriesPattern. That check
 * compares whole components from the last one upwards, so a pattern describes the end of a path.
 */
#include "common/helpers/PathUtils.h"

#include <algorithm>
#include <vector>

#include "common/helpers/CustomDebug.h"
#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/io/FileSystem.h"

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    return std::find(PathUtils::PATH_SEPARATORS.begin(), PathUtils::PATH_SEPARATORS.end(), c) !=
           PathUtils::PATH_SEPARATORS.end();
}

// The text before the last `mark` found backward from the second-to-last character, when it
// is at index 1 or later; "" otherwise.
std::string BeforeLast(const std::string& str, char mark) {
    // Without this test size() - 2 would wrap around to a huge index for texts of 0 or 1
    // characters.
    if (str.size() < 2) return {};
    // Starting one character early skips a mark at the very end: "a/b/" with '/' gives "a", not
    // "a/b".
    const std::size_t found = str.rfind(mark, str.size() - 2);
    // A mark at index 0 has nothing before it, so "/a" gives "" just like a text with no mark.
    if (found == std::string::npos || found < 1) return {};
    return str.substr(0, found);
}

std::string TrimSeparators(const std::string& s) {
    // The begin < end tests make a text of nothing but separators end up as "".
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsSeparator(s[begin])) ++begin;
    while (end > begin && IsSeparator(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// Keeps empty parts, so n separators give n + 1 parts: "a//b" split on '/' is "a", "", "b", and an
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t next = s.find(separator, start);
        parts.push_back(s.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) return parts;
        start = next + 1;
    }
}

// Every entry named `name` below `root`, at any depth, folders or files as asked, in path
// order so the answer does not depend on how the file system lists a folder.
std::vector<fs::path> FindNamed(const fs::path& root, const std::string& name, bool directories) {
    std::vector<fs::path> found;
    for (const std::string& path : Engine::Files::FindNamed(root.string(), name, directories)) found.emplace_back(path);
    return found;
}

} // namespace

std::string PathUtils::GetDataRoot() { return Engine::Application::StreamingAssetsPath(); }

// Drops the last component lexically, so "/app/data/assets" gives "/app/data".
fs::path PathUtils::DataFolder() { return fs::path(Engine::Application::StreamingAssetsPath()).parent_path(); }

std::string PathUtils::GetStreamingAssetsFile(const std::string& fileName, const std::optional<std::string>& extension) {
    std::string path = AppendPathComponent(Engine::Application::StreamingAssetsPath(), fileName);
    // Appended without looking at the name: "levels.csv" with "csv" ends in "levels.csv.csv", so
    // callers pass the bare name.
    if (extension) path = AppendPathExtension(path, *extension);
    return path;
}

std::string PathUtils::GetStreamingAssetsCsv(const std::string& fileName) {
    return GetStreamingAssetsFile(fileName, std::string(CSV_EXTENSION));
}
std::string PathUtils::GetStreamingAssetsPng(const std::string& fileName) {
    return GetStreamingAssetsFile(fileName, std::string(PNG_EXTENSION));
}
std::string PathUtils::GetStreamingAssetsCaf(const std::string& fileName) {
    return GetStreamingAssetsFile(fileName, std::string(CAF_EXTENSION));
}

std::string PathUtils::AppendPathComponent(const std::string& str, const std::string& pathComponent) {
    return Engine::Format(FORMAT_PATH_COMPONENT, str, pathComponent);
}

std::string PathUtils::AppendPathExtension(const std::string& str, const std::string& pathExtension) {
    return Engine::Format(FORMAT_PATH_EXTENSION, str, pathExtension);
}

std::string PathUtils::AppendWwwFilePrefix(const std::string& str) {
    if (str.find(WWW_FILE_PREFIX) != std::string::npos) return str;
    return Engine::Format(FORMAT_PATH_ADDITION, WWW_FILE_PREFIX, str);
}

std::string PathUtils::AppendWwwJarPrefix(const std::string& str) {
    if (str.find(WWW_JAR_PREFIX) != std::string::npos) return str;
    return Engine::Format(FORMAT_PATH_ADDITION, WWW_JAR_PREFIX, str);
}

std::string PathUtils::RemoveLastPathComponent(const std::string& str) { return BeforeLast(str, '/'); }

// The last dot is taken wherever it lies, so "v1.2/map" gives "v1".
std::string PathUtils::RemovePathExtension(const std::string& str) { return BeforeLast(str, '.'); }

std::string PathUtils::ShellString(const std::string& str) { return Engine::Format(FORMAT_PATH_BASHSHELL, str); }

// Scans runs of non-separator characters and joins them. As a leading separator is dropped too, an
// absolute "/a//b/" comes back as the relative a and b joined by one separator.
std::string PathUtils::ValidatePathSeparators(const std::string& s) {
    std::string out;
    std::size_t start = 0;
    // start equals size() after a trailing separator or for an empty text; that last pass finds an
    // empty run, and start then moves past the end and stops the loop.
    while (start <= s.size()) {
        std::size_t next = start;
        while (next < s.size() && !IsSeparator(s[next])) ++next;
        if (next > start) {
            // Added only before a second or later part, so the result never starts with a
            // separator.
            if (!out.empty()) out += static_cast<char>(fs::path::preferred_separator);
            out.append(s, start, next - start);
        }
        start = next + 1;
    }
    return out;
}

// Expects a pattern joined with the platform's separator and free of leading, trailing or doubled
// ones, since an empty part can match no folder name.
bool PathUtils::IsDirectoryInDirectoriesPattern(const fs::path& directoryInfo, const std::string& directoriesPattern) {
    if (directoriesPattern.empty()) return true;
    const std::vector<std::string> parts = Split(directoriesPattern, static_cast<char>(fs::path::preferred_separator));
    fs::path directory = directoryInfo;
    // A path written with a trailing separator names the folder itself.
    if (directory.filename().empty()) directory = directory.parent_path();
    // Counts down from the last part; testing before the decrement keeps the unsigned index from
    // wrapping. For the folder /data/art/ui and the parts "art", "ui", it compares "ui", steps up,
    // compares "art" and answers true without looking at "data".
    for (std::size_t i = parts.size(); i-- > 0;) {
        // The path has run out of named folders while parts remain, so the pattern is deeper than
        // the path.
        if (directory.empty() || directory.filename().empty()) return false;
        if (directory.filename().string() != parts[i]) return false;
        const fs::path parent = directory.parent_path();
        if (parent == directory) return false;
        directory = parent;
    }
    return true;
}

std::string PathUtils::FindPathByPattern(const std::string& pathPattern, PathPatternType pathPatternType) {
    const std::string pattern = TrimSeparators(ValidatePathSeparators(pathPattern));
    // Tested after normalising, so a pattern of separators alone counts as empty as well.
    if (pattern.empty()) {
        CustomDebug::LogWarning("Specified pathPattern for search is empty!");
        return {};
    }
    const fs::path root = DataFolder();
    const std::size_t slash = pattern.rfind('/');
    const bool split = slash != std::string::npos && slash >= 1;

    std::vector<fs::path> candidates;
    std::string directoriesPattern;
    if (pathPatternType == PathPatternType::Directory) {
        const std::string name = split ? pattern.substr(slash + 1) : pattern;
        candidates = FindNamed(root, name, true);
        directoriesPattern = pattern;
    } else if (pathPatternType == PathPatternType::File) {
        const std::string name = split ? pattern.substr(slash + 1) : pattern;
        candidates = FindNamed(root, name, false);
        directoriesPattern = split ? pattern.substr(0, slash) : std::string();
    } else {
        CustomDebug::LogWarning("Unknown path pattern type!");
        return {};
    }

    std::string result;
    for (const fs::path& candidate : candidates) {
        // A folder candidate is compared itself, its own name included, against the whole pattern.
        // A file candidate is compared by its parent folder, against the pattern without the file
        // name.
        const fs::path tested = pathPatternType == PathPatternType::Directory ? candidate : candidate.parent_path();
        if (!IsDirectoryInDirectoriesPattern(tested, directoriesPattern)) continue;
        // A non-empty result means an earlier candidate already matched. The search stops at the
        // second match and keeps the first, so the order of the candidates decides the answer.
        if (!result.empty()) {
            CustomDebug::LogWarning("Found multiple paths with pattern: " + pattern + ". It may leads to inconsistent results!");
            break;
        }
        result = candidate.string();
    }
    // Still empty when nothing matched; that case logs no warning, so callers must test for "".
    return result;
}
