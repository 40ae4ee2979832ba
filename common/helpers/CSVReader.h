// CSVReader: the comma-separated text of the localisation keys table: lines and fields,
// a grid of fields, JSON texts prepared to survive as one field, and the writers that put
// "key,value" lines into the project's text resources. A tool of the editing side; the
// reading is the engine's CSV parser in the table's format, the writing the engine's files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Static reader and writer of the keys table format.
class CSVReader {
public:
    // A cell of a grid; none where a row had no such field.
    using Cell = std::optional<std::string>;
    // grid[x][y]: field x of row y, read as a (width + 1) by (rows + 1) table whose missing
    // cells are none; only the fields present are stored, so a ragged table of few long
    // rows and many short ones costs what its text does.
    class Grid {
    public:
        // One column of the table.
        class Column {
        public:
            std::size_t size() const { return _grid->_rows.size() + 1; }
            // None outside the fields present.
            const Cell& operator[](std::size_t y) const { return _grid->At(_x, y); }

        private:
            friend class Grid;
            Column(const Grid* grid, std::size_t x) : _grid(grid), _x(x) {}
            const Grid* _grid;
            std::size_t _x;
        };

        Grid() = default;
        explicit Grid(std::vector<std::vector<std::string>> rows);
        // Columns: one more than the widest row.
        std::size_t size() const { return _width + 1; }
        bool empty() const { return false; }
        Column operator[](std::size_t x) const { return Column(this, x); }
        // Field x of row y, or none.
        const Cell& At(std::size_t x, std::size_t y) const;

    private:
        std::vector<std::vector<Cell>> _rows;
        std::size_t _width = 0;
    };
    // Keys and values in the order they are written.
    using KeysData = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* DEFAULT_KEYS_PATH = "Assets/Resources/Texts/Localisation/KeysData.csv";

    // A line holding this anywhere is a comment.
    static const std::string& COMMENT_KEY();

    // `csvText` split at every line feed, keeping every line (empty ones too) without the
    // comment key. A carriage return stays part of its line.
    static std::vector<std::string> SplitCsvGridByRows(const std::string& csvText);
    // The fields of one record, read from the left: '","' reads as ',' and "" as one '"'
    // inside a field; another comma separates fields, except one right after a '"', which
    // stays in the field. An empty line gives no fields, a trailing comma no empty last
    // field; a line opening with a comma starts with an empty field.
    static std::vector<std::string> SplitCsvLine(const std::string& line);
    // (width + 1) columns by (rows + 1) rows, width the longest row; the extra column, the
    // extra row and missing fields are none (see Grid).
    static Grid SplitCsvGrid(const std::string& csvText);
    // One development log line per row but the last whose first cell is set and not empty:
    // its cells but the last column, each followed by ", ".
    static void DebugOutputGrid(const Grid& grid);
    // Every '"' doubled, then every ',' written as '","', so SplitCsvLine gives any `json`
    // back as one field (also after "key,").
    static std::string GetJsonStringWithCsvFormat(const std::string& json);

    // Replaces the file at `path`, or creates it, with one "key,value" line per entry, values
    // as they are; the new file is written beside it, synced and renamed over it, so a
    // failure leaves the old one. False, with an error in the log, when the file cannot be
    // written (a missing folder is not created).
    static bool SaveCSV(const KeysData& keysData, const std::string& path = DEFAULT_KEYS_PATH);
    // Appends one "key,value" line to "Assets/Resources/Texts/<fileName>.csv", creating the
    // file when missing (the file is replaced whole as SaveCSV does); false with an error
    // when it cannot be read or written.
    static bool SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName);
};
