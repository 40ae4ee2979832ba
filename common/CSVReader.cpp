#include "common/CSVReader.h"

#include <algorithm>
#include <fstream>

#include "common/CustomDebug.h"
#include "engine/core/Log.h"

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

// The platform's line end.
constexpr const char* kLineEnd = "\n";

bool WriteLines(const std::string& path, const CSVReader::KeysData& lines, std::ios::openmode mode) {
    std::ofstream file(path, std::ios::binary | mode);
    if (!file) {
        Engine::Debug::LogError("CSVReader: cannot open '" + path + "' for writing");
        return false;
    }
    for (const auto& [key, value] : lines) file << key << ',' << value << kLineEnd;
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
        std::string line = csvText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find(COMMENT_KEY()) == std::string::npos) rows.push_back(std::move(line));
        if (end == std::string::npos) return rows;
        start = end + 1;
    }
}

std::vector<std::string> CSVReader::SplitCsvLine(const std::string& rawLine) {
    const std::string line = ReplaceAll(rawLine, "\"\"", "\"");
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t p = 0; p < line.size(); ++p) {
        // Before position 0 there is nothing, so a leading comma separates an empty field.
        const bool separator = line[p] == ',' && (p == 0 || line[p - 1] != '"');
        std::size_t end;
        if (separator)
            end = p;
        else if (p == line.size() - 1)
            end = line.size();
        else
            continue;
        fields.push_back(ReplaceAll(line.substr(start, end - start), "\",\"", ","));
        start = p + 1;
    }
    return fields;
}

CSVReader::Grid CSVReader::SplitCsvGrid(const std::string& csvText) {
    const std::vector<std::string> lines = SplitCsvGridByRows(csvText);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    std::size_t width = 0;
    for (const std::string& line : lines) {
        rows.push_back(SplitCsvLine(line));
        width = std::max(width, rows.back().size());
    }
    Grid grid(width + 1, std::vector<Cell>(rows.size() + 1));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) grid[x][y] = rows[y][x];
    return grid;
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
            if (y < grid[x].size() && grid[x][y]) text += *grid[x][y];
            text += ", ";
        }
        CustomDebug::Log(text);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(const std::string& json) {
    return ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", "\",\"");
}

bool CSVReader::SaveCSV(const KeysData& keysData, const std::string& path) {
    return WriteLines(path, keysData, std::ios::trunc);
}

bool CSVReader::SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName) {
    return WriteLines("Assets/Resources/Texts/" + fileName + ".csv", {{key, value}}, std::ios::app);
}
