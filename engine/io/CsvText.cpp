/*
 * Splits text into records of cells in one pass from the left. Next calls ReadRecord until it gets
 * a record that the format does not skip as blank or as a comment. ReadRecord collects the cells
 * and hands quoted ones to ReadQuotedCell, and CloseRecord then moves _pos and _line on to the
 * next record. ParseCsv runs this to the end and takes success or failure from the parser's error
 * text.
 */
#include "engine/io/CsvText.h"

namespace Engine {

CsvParser::CsvParser(std::string_view text, const CsvFormat& format) : _text(text), _format(format) {
    if (_format.skipByteOrderMark && _text.starts_with("\xEF\xBB\xBF")) _text.remove_prefix(3);
}

bool CsvParser::Next(std::vector<std::string>& cells) {
    while (!_done) {
        if (!ReadRecord(cells)) {
            _done = true;
            return false;
        }
        // The text after a final line end is an empty record too, so by default "a\n" gives one
        // row, not two.
        if (_record.empty() && !_format.keepBlankRecords) continue;
        if (!_format.commentMarker.empty() && _record.find(_format.commentMarker) != std::string_view::npos) continue;
        return true;
    }
    return false;
}

std::size_t CsvParser::LineEndAt(std::size_t i) const {
    switch (_format.lineEnds) {
    case CsvFormat::LineEnds::LfOrCrLf:
        if (_text[i] == '\n') return 1;
        // A '\r' with no '\n' after it is no line end; it stays in the cell as a plain character.
        return _text[i] == '\r' && i + 1 < _text.size() && _text[i + 1] == '\n' ? 2 : 0;
    case CsvFormat::LineEnds::Lf:
        return _text[i] == '\n' ? 1 : 0;
    case CsvFormat::LineEnds::None:
        return 0;
    }
    return 0;
}

void CsvParser::CloseRecord(std::size_t start, std::size_t end, bool open, std::string& cell,
                            std::vector<std::string>& cells) {
    _record = _text.substr(start, end - start);
    // After a comma `open` is false, so cellAfterLastComma decides: "a," gives "a" and "" when it
    // is set, else only "a". A record without text gets no cell either way.
    if (!_record.empty() && (open || _format.cellAfterLastComma)) cells.push_back(std::move(cell));
    if (end < _text.size()) {
        _pos = end + LineEndAt(end);
        ++_line;
    } else {
        _pos = end;
        _done = true;
    }
}

bool CsvParser::ReadRecord(std::vector<std::string>& cells) {
    cells.clear();
    // One pass from the left, so the inline escapes '","' and "" are told apart where they
    // touch (the text x,,y is written x","","y).
    const bool enclosed = _format.quoting == CsvFormat::Quoting::Enclosed;
    const std::size_t start = _pos;
    const std::size_t n = _text.size();
    std::string cell;
    bool open = false; // a cell has begun since the last separator
    std::size_t i = start;
    while (i < n && LineEndAt(i) == 0) {
        const char c = _text[i];
        // A quote opens a quoted cell only while the cell has no text, so in a"b" both quotes are
        // plain characters.
        if (c == '"' && enclosed && cell.empty()) {
            if (!ReadQuotedCell(i, cell)) return false;
            open = true;
            continue;
        }
        if (c == '"' && !enclosed && _text.compare(i, 3, "\",\"") == 0) {
            cell.push_back(',');
            i += 3;
        } else if (c == '"' && !enclosed && _text.compare(i, 2, "\"\"") == 0) {
            cell.push_back('"');
            i += 2;
        } else if (c == ',' && (enclosed || i == start || _text[i - 1] != '"')) {
            // In Inline mode a comma gets here only when no quote stands right before it: a"",b
            // stays one cell, a",b. At the record's start the character before is not looked at,
            // as it belongs to the previous record or does not exist.
            cells.push_back(std::move(cell));
            cell.clear();
            open = false;
            ++i;
            continue;
        } else {
            cell.push_back(c);
            ++i;
        }
        open = true;
    }
    CloseRecord(start, i, open, cell, cells);
    return true;
}

bool CsvParser::ReadQuotedCell(std::size_t& i, std::string& cell) {
    const std::size_t n = _text.size();
    const int startLine = _line;
    ++i;
    bool closed = false;
    while (i < n) {
        if (_text[i] == '"') {
            if (i + 1 < n && _text[i + 1] == '"') {
                cell.push_back('"');
                i += 2;
                continue;
            }
            ++i;
            closed = true;
            break;
        }
        if (_text[i] == '\n') ++_line;
        cell.push_back(_text[i++]);
    }
    if (!closed) {
        // Names the line where the quote opened, because by now the scan has run to the end of the
        // text.
        _error = "line " + std::to_string(startLine) + ": a quoted cell is not closed";
        return false;
    }
    if (i < n && _text[i] != ',' && LineEndAt(i) == 0) {
        _error = "line " + std::to_string(_line) + ": text after a closing quote";
        return false;
    }
    return true;
}

bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows, std::string& error) {
    return ParseCsv(text, CsvFormat{}, rows, error);
}

bool ParseCsv(std::string_view text, const CsvFormat& format, std::vector<std::vector<std::string>>& rows,
              std::string& error) {
    rows.clear();
    CsvParser parser(text, format);
    // Moving `cells` out is fine because ReadRecord clears it before filling it again.
    std::vector<std::string> cells;
    while (parser.Next(cells)) rows.push_back(std::move(cells));
    error = parser.Error();
    return error.empty();
}

} // namespace Engine
