#include "common/helpers/CSVReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/helpers/CustomDebug.h"
#include "engine/core/Log.h"
#include "engine/io/CsvText.h"
#include "engine/io/FileSystem.h"

namespace {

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

// The keys table as the engine's CSV parser reads it: records at every line feed, blank ones
// included, the escapes inside the fields, no empty field after a final comma, and lines
// holding the comment key left out.
Engine::CsvFormat TableFormat() {
    Engine::CsvFormat format;
    format.quoting = Engine::CsvFormat::Quoting::Inline;
    format.lineEnds = Engine::CsvFormat::LineEnds::Lf;
    format.skipByteOrderMark = false;
    format.keepBlankRecords = true;
    format.cellAfterLastComma = false;
    format.commentMarker = CSVReader::COMMENT_KEY();
    return format;
}

// The platform's line end.
constexpr const char* kLineEnd = "\n";

// The lines "key,value", each with the platform's line end.
std::string Lines(const CSVReader::KeysData& lines) {
    std::string text;
    for (const auto& [key, value] : lines) text.append(key).append(1, ',').append(value).append(kLineEnd);
    return text;
}

// Replaces the file at `path` by `text`, whole: written beside it, synced and renamed over it.
bool WriteFile(const std::string& path, const std::string& text) {
    if (Engine::Files::WriteAtomically(path, text)) return true;
    Engine::Debug::LogError("CSVReader: writing '" + path + "' failed: " + Engine::Files::LastError());
    return false;
}

} // namespace

const std::string& CSVReader::COMMENT_KEY() {
    static const std::string key = "[@comment]";
    return key;
}

std::vector<std::string> CSVReader::SplitCsvGridByRows(const std::string& csvText) {
    std::vector<std::string> rows;
    Engine::CsvParser parser(csvText, TableFormat());
    std::vector<std::string> fields;
    while (parser.Next(fields)) rows.emplace_back(parser.Record());
    return rows;
}

std::vector<std::string> CSVReader::SplitCsvLine(const std::string& line) {
    Engine::CsvFormat format = TableFormat();
    format.lineEnds = Engine::CsvFormat::LineEnds::None;
    format.commentMarker = {};
    std::vector<std::string> fields;
    Engine::CsvParser(line, format).Next(fields);
    return fields;
}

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
    static const Cell none;
    if (y >= _rows.size() || x >= _rows[y].size()) return none;
    return _rows[y][x];
}

CSVReader::Grid CSVReader::SplitCsvGrid(const std::string& csvText) {
    std::vector<std::vector<std::string>> rows;
    std::string error;
    Engine::ParseCsv(csvText, TableFormat(), rows, error); // the table's escapes never fail
    return Grid(std::move(rows));
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    if (grid.empty()) return;
    const std::size_t columns = grid.size();
    const std::size_t rows = grid[0].size();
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
    return ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", "\",\"");
}

bool CSVReader::SaveCSV(const KeysData& keysData, const std::string& path) { return WriteFile(path, Lines(keysData)); }

bool CSVReader::SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName) {
    const std::string path = "Assets/Resources/Texts/" + fileName + ".csv";
    std::string text;
    if (Engine::Files::Exists(path)) {
        const std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAllBytes(path);
        if (!bytes) {
            Engine::Debug::LogError("CSVReader: reading '" + path + "' failed: " + Engine::Files::LastError());
            return false;
        }
        text.assign(bytes->begin(), bytes->end());
    }
    return WriteFile(path, text + Lines({{key, value}}));
}
