// The map from asset GUIDs to project paths, read once from the file "guids" of the
// streaming-assets folder, and the rule that confines every path derived from it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Static GUID-to-path look-up.
class GUIDMapper {
public:
    static constexpr int GUID_LENGTH = 32;
    static constexpr const char* FILE_NAME = "guids";

    // The project path of `guid`, parsing the file first when it was not read yet; empty
    // (with a development log line) when the map does not hold it, empty for an empty GUID.
    static std::string GUIDToAssetPath(const std::string& guid);
    // Reads "<streaming assets>/guids" once per run; a missing file logs an error and leaves
    // the map empty for the rest of the run.
    static void Parse();
    // Parse unless already parsed; run once at start-up.
    static void RuntimeInitialize();

    // The outcome of reading the text of a GUID map.
    struct ParseResult {
        std::unordered_map<std::string, std::string> map;
        // Lines whose GUID was already mapped; the first line of a GUID wins.
        std::size_t duplicates = 0;
        // Non-empty lines shorter than a GUID.
        std::size_t shortLines = 0;
    };
    // Splits `text` at line feeds, drops a leading UTF-8 byte-order mark and a '\r' ending
    // each line, skips empty lines and lines shorter than GUID_LENGTH, and maps each line's
    // first GUID_LENGTH characters to the rest of the line. Pure; never throws.
    static ParseResult ParseText(std::string_view text);

    // `relative` joined under `root` with '/', or none when it could leave the root: an
    // empty text, a '\\' or NUL character, a ':' (a URL or drive), a leading '/', or a "."
    // or ".." segment. Empty segments ("a//b") are dropped.
    static std::optional<std::string> ConfineUnder(const std::string& root, std::string_view relative);

private:
    static std::unordered_map<std::string, std::string>& Map();
    static bool& IsParsed();
};
