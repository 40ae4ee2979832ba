// PathUtils: path strings over the app's read-only streaming-assets folder: joining,
// extensions, the "file://" and "jar:" prefixes, stripping the last component or extension,
// normalising separators, and finding a file or folder under the app's data folder by a
// pattern of trailing path components.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

// Static path helpers; plain string work except GetDataRoot and FindPathByPattern.
class PathUtils {
public:
    // What FindPathByPattern looks for.
    enum class PathPatternType { File = 1, Directory = 2 };

    static constexpr const char* CSV_EXTENSION = "csv";
    static constexpr const char* PNG_EXTENSION = "png";
    static constexpr const char* CAF_EXTENSION = "caf";
    static constexpr const char* CHAR_SLASH = "/";
    static constexpr const char* CHAR_DOT = ".";
    static constexpr const char* WWW_FILE_PREFIX = "file://";
    static constexpr const char* WWW_JAR_PREFIX = "jar:";
    static constexpr const char* FORMAT_PATH_ADDITION = "{0}{1}";
    static constexpr const char* FORMAT_PATH_COMPONENT = "{0}/{1}";
    static constexpr const char* FORMAT_PATH_EXTENSION = "{0}.{1}";
    static constexpr const char* FORMAT_PATH_BASHSHELL = "\"{0}\"";
    // The separators ValidatePathSeparators splits on.
    static constexpr std::array<char, 2> PATH_SEPARATORS = {'/', '\\'};

    // The engine's streaming-assets folder.
    static std::string GetDataRoot();
    // The streaming-assets path joined with `fileName`, then `extension` appended unless it
    // is none (an empty one leaves a trailing ".").
    static std::string GetStreamingAssetsFile(const std::string& fileName,
                                              const std::optional<std::string>& extension = std::nullopt);
    static std::string GetStreamingAssetsCsv(const std::string& fileName);
    static std::string GetStreamingAssetsPng(const std::string& fileName);
    static std::string GetStreamingAssetsCaf(const std::string& fileName);

    // "{0}/{1}"; a separator already present is not looked for.
    static std::string AppendPathComponent(const std::string& str, const std::string& pathComponent);
    // "{0}.{1}".
    static std::string AppendPathExtension(const std::string& str, const std::string& pathExtension);
    // `str` unchanged when it holds "file://" anywhere, else with it in front.
    static std::string AppendWwwFilePrefix(const std::string& str);
    // `str` unchanged when it holds "jar:" anywhere, else with it in front.
    static std::string AppendWwwJarPrefix(const std::string& str);
    // The text before the last '/' searched backward from the second-to-last character, when
    // that '/' is at index 1 or later; else (shorter text, no such '/', '/' only at 0) "".
    static std::string RemoveLastPathComponent(const std::string& str);
    // The same rule with '.'; the dot may lie in a folder name.
    static std::string RemovePathExtension(const std::string& str);
    // `str` in double quotes, for messages. Nothing inside is escaped, so the result must
    // never be handed to a shell; no code builds a command with it.
    static std::string ShellString(const std::string& str);
    // Split on '/' and '\\' with empty parts dropped, joined with the platform's separator:
    // doubled, leading and trailing separators disappear.
    static std::string ValidatePathSeparators(const std::string& s);

    // The full path of the one file or folder below the app's data folder whose trailing
    // components match `pathPattern`, else "" (warnings through CustomDebug for an empty
    // pattern, an unknown type, or a second match, in which case the first one is given).
    static std::string FindPathByPattern(const std::string& pathPattern, PathPatternType pathPatternType);
    // True for an empty pattern; else the pattern's parts, last first, must name the folder
    // and its parents upwards.
    static bool IsDirectoryInDirectoriesPattern(const std::filesystem::path& directoryInfo,
                                                const std::string& directoriesPattern);

    // The folder FindPathByPattern searches: the one holding the streaming-assets folder.
    static std::filesystem::path DataFolder();
};
