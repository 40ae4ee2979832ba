// Fuzz target for the game's own key table: any text reads into a table without a crash,
// with no empty key or text, no tag left unreplaced, no more entries than rows, and every
// key the first cell of some row. tools/fuzz builds it as fuzz_LocalisationKeys, with its
// seeds in fuzz/ui/corpus/LocalisationKeys/. Its log (a line per repeated or empty key) is
// silenced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "common/helpers/CSVReader.h"
#include "engine/core/Log.h"
#include "ui/LocalisationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LocalisationManager::Texts texts = LocalisationManager::ReadKeyTable(text);
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    std::unordered_set<std::string> firstCells;
    for (std::size_t y = 0; y < grid[0].size(); ++y)
        if (const CSVReader::Cell& cell = grid[0][y]) firstCells.insert(*cell);
    if (texts.size() > grid[0].size()) std::abort();
    for (const auto& [key, value] : texts) {
        if (key.empty() || value.empty()) std::abort();
        if (!firstCells.contains(key)) std::abort();
        if (value.find("%tag_line%") != std::string::npos || value.find("%tag_comma%") != std::string::npos) std::abort();
    }
    return 0;
}
