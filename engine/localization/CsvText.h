// Comma-separated text as the localisation tables are written: rows of cells, cells split
// at commas, a cell in double quotes may hold commas, line breaks and doubled quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Rows of cells read from CSV text. Line ends are "\n" or "\r\n"; a leading byte-order mark
// is skipped; blank lines are left out. A quoted cell keeps its text between the quotes with
// every "" turned into one quote. Returns false, with `error` naming the line, for a quote
// that is never closed or text after a closing quote; `rows` then holds what came before.
bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows, std::string& error);

} // namespace Engine
