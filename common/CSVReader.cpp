/*
 * Reads and writes the keys table: text is cut into rows, rows into fields, and the fields become
 * a grid, while the writers turn key and value pairs into lines. The writers escape nothing, so a
 * value with commas or quotes must first pass through GetJsonStringWithCsvFormat to be read back
 * as one field.
 */
#include "common/CSVReader.h"

#include <algorithm>
#include <fstream>

#include "common/CustomDebug.h"
#include "engine/core/Log.h"

namespace {

// Copies the stretches between matches and never rescans what it inserted, so replacing one quote
// by two ends. `from` must not be empty: the search would then match at the same place forever.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(from, start);
        if (at == std::string::npos) {
            out.append(text, start, std::string::npos);
            return out;
        }
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
}

// The platform's line end.
constexpr const char* kLineEnd = "\n";

bool WriteLines(const std::string& path, const CSVReader::KeysData& lines, std::ios::openmode mode) {
    // Binary mode keeps the line feed as written on every platform; `mode` decides between
    // emptying the file and appending to it.
    std::ofstream file(path, std::ios::binary | mode);
    if (!file) {
        Engine::Debug::LogError("CSVReader: cannot open '" + path + "' for writing");
        return false;
    }
    for (const auto& [key, value] : lines) file << key << ',' << value << kLineEnd;
    // Closing flushes the buffer, so a failure that shows only then, such as a full disk, is
    // caught by the check below.
    file.close();
    if (!file) {
        Engine::Debug::LogError("CSVReader: writing '" + path + "' failed");
        return false;
    }
    return true;
}

} // namespace

const std::string& CSVReader::COMMENT_KEY() {
    static const std::string key = "[@comment]";
    return key;
}

std::vector<std::string> CSVReader::SplitCsvGridByRows(const std::string& csvText) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = csvText.find('\n', start);
        // Text that ends in a line feed yields one more, empty row, and empty text yields a single
        // empty row.
        std::string line = csvText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find(COMMENT_KEY()) == std::string::npos) rows.push_back(std::move(line));
        if (end == std::string::npos) return rows;
        start = end + 1;
    }
}

std::vector<std::string> CSVReader::SplitCsvLine(const std::string& line) {
    // One pass from the left, so the escapes '","' and "" are told apart where they touch
    // (the text x,,y is written x","","y).
    std::vector<std::string> fields;
    std::string field;
    bool open = false; // a field has begun since the last separator
    for (std::size_t p = 0; p < line.size();) {
        const char c = line[p];
        // A comma in the data is written as three characters and has to be consumed whole here;
        // otherwise its quotes would be kept as text.
        if (c == '"' && line.compare(p, 3, "\",\"") == 0) {
            field.push_back(',');
            p += 3;
        } else if (c == '"' && line.compare(p, 2, "\"\"") == 0) {
            field.push_back('"');
            // After a doubled quote the previous character is a quote, so a comma next to it does
            // not separate: a"",b is the single field a",b.
            p += 2;
        } else if (c == ',' && (p == 0 || line[p - 1] != '"')) {
            fields.push_back(std::move(field));
            // The string was just moved from, so its content is unspecified until it is cleared.
            field.clear();
            open = false;
            ++p;
            continue;
        } else {
            field.push_back(c);
            ++p;
        }
        open = true;
    }
    // Without the flag, "a," would end in an extra empty field. "a,,b" still gives three fields,
    // since the second comma pushes the empty one itself.
    if (open) fields.push_back(std::move(field));
    return fields;
}

// Rows keep just the fields they have, and the width is that of the longest row; short rows are
// not padded here, because At answers for the gaps.
CSVReader::Grid::Grid(std::vector<std::vector<std::string>> rows) {
    _rows.reserve(rows.size());
    for (std::vector<std::string>& row : rows) {
        _width = std::max(_width, row.size());
        std::vector<Cell>& cells = _rows.emplace_back();
        cells.reserve(row.size());
        for (std::string& field : row) cells.emplace_back(std::move(field));
    }
}

const CSVReader::Cell& CSVReader::Grid::At(std::size_t x, std::size_t y) const {
    // One shared empty cell serves every position outside the data, so the method can return a
    // reference without storing the missing cells.
    static const Cell none;
    if (y >= _rows.size() || x >= _rows[y].size()) return none;
    return _rows[y][x];
}

CSVReader::Grid CSVReader::SplitCsvGrid(const std::string& csvText) {
    const std::vector<std::string> lines = SplitCsvGridByRows(csvText);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) rows.push_back(SplitCsvLine(line));
    return Grid(std::move(rows));
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    if (grid.empty()) return;
    const std::size_t columns = grid.size();
    const std::size_t rows = grid[0].size();
    // Comparing y + 1 rather than rows - 1 keeps the unsigned count from wrapping when there are
    // no rows.
    for (std::size_t y = 0; y + 1 < rows; ++y) {
        const Cell& first = grid[0][y];
        if (!first || first->empty()) continue;
        std::string text;
        for (std::size_t x = 0; x + 1 < columns; ++x) {
            if (const Cell& cell = grid[x][y]) text += *cell;
            text += ", ";
        }
        CustomDebug::Log(text);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(const std::string& json) {
    // Quotes must be doubled before commas are escaped, or the quotes added around each comma
    // would be doubled too. For example a"b,c becomes a""b,c and then a""b","c.
    return ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", "\",\"");
}

bool CSVReader::SaveCSV(const KeysData& keysData, const std::string& path) {
    return WriteLines(path, keysData, std::ios::trunc);
}

bool CSVReader::SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName) {
    return WriteLines("Assets/Resources/Texts/" + fileName + ".csv", {{key, value}}, std::ios::app);
}
