/*
 * Splits comma-separated text into rows of cells in one forward pass. Ordinary characters collect
 * in a cell, a comma moves that cell into the current row, and a line end hands the row to the
 * caller's vector. A quote at the start of a cell switches to an inner loop that runs to the
 * closing quote.
 */
#include "engine/localization/CsvText.h"

namespace Engine {

bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows, std::string& error) {
    rows.clear();
    error.clear();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::vector<std::string> row;
    std::string cell;
    // Set by a comma or a quoted cell, so a line holding only "" still gives a row with one empty
    // cell, while a blank line gives none.
    bool rowHasContent = false;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();

    auto endRow = [&] {
        if (rowHasContent || !cell.empty() || !row.empty()) {
            row.push_back(std::move(cell));
            rows.push_back(std::move(row));
        }
        row.clear();
        cell.clear();
        rowHasContent = false;
    };

    while (i < n) {
        const char c = text[i];
        // A quote further into an unquoted cell, as in a"b, is kept as plain text.
        if (c == '"' && cell.empty()) {
            // A quoted cell: up to the closing quote, "" standing for one quote.
            const int startLine = line;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (text[i] == '\n') ++line;
                cell.push_back(text[i++]);
            }
            if (!closed) {
                error = "line " + std::to_string(startLine) + ": a quoted cell is not closed";
                return false;
            }
            rowHasContent = true;
            if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            if (i < n && text[i] != ',' && text[i] != '\n') {
                error = "line " + std::to_string(line) + ": text after a closing quote";
                return false;
            }
            continue;
        }
        if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            rowHasContent = true;
            ++i;
            continue;
        }
        if (c == '\n' || (c == '\r' && i + 1 < n && text[i + 1] == '\n')) {
            endRow();
            i += (c == '\r') ? 2 : 1;
            ++line;
            continue;
        }
        cell.push_back(c);
        ++i;
    }
    // Text without a final line end still delivers its last row here; after a final line end this
    // adds nothing.
    endRow();
    return true;
}

} // namespace Engine
