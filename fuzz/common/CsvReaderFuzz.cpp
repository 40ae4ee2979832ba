// Fuzz target for the CSV reader: any text splits into rows, fields and a grid without a
// crash and with a grid no larger than the fields present, and any text prepared with
// GetJsonStringWithCsvFormat reads back as that one field, also after a key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/helpers/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    const std::vector<std::string> rows = CSVReader::SplitCsvGridByRows(text);
    if (grid[0].size() != rows.size() + 1) std::abort();
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::vector<std::string> fields = CSVReader::SplitCsvLine(rows[y]);
        if (fields.size() >= grid.size()) std::abort();
        for (std::size_t x = 0; x < fields.size(); ++x)
            if (grid[x][y] != fields[x]) std::abort();
        if (grid[fields.size()][y].has_value()) std::abort();
    }
    if (text.empty()) return 0;
    const std::string field = CSVReader::GetJsonStringWithCsvFormat(text);
    if (CSVReader::SplitCsvLine(field) != std::vector<std::string>{text}) std::abort();
    if (CSVReader::SplitCsvLine("key," + field) != (std::vector<std::string>{"key", text})) std::abort();
    return 0;
}
