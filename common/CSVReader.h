// CSVReader: the comma-separated text of the localisation keys table: lines and fields,
// a grid of fields, JSON texts prepared to survive as one field, and the writers that put
// "key,value" lines into the project's text resources. A tool of the editing side.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Static reader and writer of the keys table format.
class CSVReader {
public:
    // A cell of a grid; none where a row had no such field.
    using Cell = std::optional<std::string>;
    // grid[x][y]: field x of row y.
    using Grid = std::vector<std::vector<Cell>>;
    // Keys and values in the order they are written.
    using KeysData = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* DEFAULT_KEYS_PATH = "Assets/Resources/Texts/Localisation/KeysData.csv";

    // A line holding this anywhere is a comment.
    static const std::string& COMMENT_KEY();

    // `csvText` split at every line feed, keeping every line (empty ones too) without the
    // comment key. A carriage return stays part of its line.
    static std::vector<std::string> SplitCsvGridByRows(const std::string& csvText);
    // The fields of one record: "" stands for one '"', a comma after a '"' stays in the field,
    // and '","' inside a field reads as ','. An empty line gives no fields, a trailing comma
    // no empty last field; a line opening with a comma starts with an empty field.
    static std::vector<std::string> SplitCsvLine(const std::string& line);
    // (width + 1) columns by (rows + 1) rows, width the longest row; the extra column, the
    // extra row and missing fields are none.
    static Grid SplitCsvGrid(const std::string& csvText);
    // One development log line per row but the last whose first cell is set and not empty:
    // its cells but the last column, each followed by ", ".
    static void DebugOutputGrid(const Grid& grid);
    // Every '"' doubled, then every ',' written as '","', so SplitCsvLine gives `json` back
    // as one field; except a text that itself holds '","' (a string of one comma), which
    // the format cannot tell from an escaped comma and reads back as ','.
    static std::string GetJsonStringWithCsvFormat(const std::string& json);

    // Creates or empties `path` and writes one "key,value" line per entry, values as they
    // are. False, with an error in the log, when the file cannot be written (a missing
    // folder is not created).
    static bool SaveCSV(const KeysData& keysData, const std::string& path = DEFAULT_KEYS_PATH);
    // Appends one "key,value" line to "Assets/Resources/Texts/<fileName>.csv", creating the
    // file when missing; false with an error when it cannot be written.
    static bool SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName);
};
