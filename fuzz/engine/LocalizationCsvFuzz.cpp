// Fuzz target for the localisation tables' CSV: any bytes parse or are refused without a
// crash; rows that parsed, written back with every cell quoted, parse to the same rows; and
// a table read from the bytes never fails in any other way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/CsvText.h"
#include "engine/localization/LocalizationManager.h"

namespace {

std::string Quoted(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            out += '"';
            for (char c : row[i]) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::vector<std::string>> rows;
    std::string error;
    if (Engine::ParseCsv(text, rows, error)) {
        std::vector<std::vector<std::string>> again;
        if (!Engine::ParseCsv(Quoted(rows), again, error) || again != rows) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    std::unordered_map<std::string, Engine::LocalizedEntry> table;
    Engine::LocalizationManager::ParseTable(text, table, error);
    return 0;
}
