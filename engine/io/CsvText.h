// Comma-separated text: records of cells, read by one parser in the ways CSV is written here.
// The default is the engine's tables (the localisation tables): a cell in double quotes may
// hold commas, line breaks and doubled quotes. The framework's keys table is written with
// its escapes inside the cells instead; CsvFormat says which.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How a CSV text is written. The default reads the engine's tables.
struct CsvFormat {
    // How a cell holds commas and quotes.
    enum class Quoting {
        // A cell that opens with '"' runs to the closing quote and may hold commas and line
        // breaks; "" inside it is one quote. Text after the closing quote other than a comma
        // or a line end is an error. A quote elsewhere is a plain character.
        Enclosed,
        // Escapes anywhere in a cell: '","' reads as ',' and "" as one '"' (read from the
        // left), and a comma right after a '"' of the text stays in the cell. Never an error.
        Inline,
    };
    // Where a record ends.
    enum class LineEnds {
        // At "\n" and at "\r\n".
        LfOrCrLf,
        // At "\n" only; a '\r' before it stays in the record's last cell.
        Lf,
        // Nowhere: the whole text is one record, line breaks plain characters.
        None,
    };

    Quoting quoting = Quoting::Enclosed;
    LineEnds lineEnds = LineEnds::LfOrCrLf;
    // A leading UTF-8 byte-order mark is not part of the text.
    bool skipByteOrderMark = true;
    // A record with no text is kept as a record without cells, so the text is split at every
    // line end (the text after the last one, even an empty text, is a record too); otherwise
    // such records are left out.
    bool keepBlankRecords = false;
    // A comma that ends a record is followed by one more, empty cell; otherwise it only ends
    // the cell before it.
    bool cellAfterLastComma = true;
    // A record whose text holds this anywhere is left out; empty: none is.
    std::string_view commentMarker;
};

// Reads a CSV text record by record. The text must outlive the parser.
class CsvParser {
public:
    explicit CsvParser(std::string_view text, const CsvFormat& format = {});

    // Reads the next record (comments and, unless kept, blank records skipped) into `cells`.
    // False at the end of the text, and on an error: then Error() names it and its line, and
    // nothing more is read.
    bool Next(std::vector<std::string>& cells);
    // The text of the record last read, without its line end.
    std::string_view Record() const { return _record; }
    // Empty unless reading stopped at an error.
    const std::string& Error() const { return _error; }

private:
    // Reads one record from _pos into `cells`; false on an error.
    bool ReadRecord(std::vector<std::string>& cells);
    // Reads the enclosed cell whose opening quote is at `i` into `cell`, leaving `i` after
    // its closing quote; false on an error (not closed, or text after it).
    bool ReadQuotedCell(std::size_t& i, std::string& cell);
    // The length of the line end at `i` (< the text's size), 0 when none starts there.
    std::size_t LineEndAt(std::size_t i) const;
    // Ends the record that runs from `start` to `end` (a line end or the text's end): its
    // text, its last `cell`, and where the next one starts.
    void CloseRecord(std::size_t start, std::size_t end, bool open, std::string& cell, std::vector<std::string>& cells);

    std::string_view _text;
    CsvFormat _format;
    std::size_t _pos = 0;
    int _line = 1;
    bool _done = false;
    std::string_view _record;
    std::string _error;
};

// Rows of cells read from CSV text in the engine's tables' way: line ends are "\n" or "\r\n";
// a leading byte-order mark is skipped; blank lines are left out. A quoted cell keeps its
// text between the quotes with every "" turned into one quote. Returns false, with `error`
// naming the line, for a quote that is never closed or text after a closing quote; `rows`
// then holds what came before.
bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows, std::string& error);
// The same in any format.
bool ParseCsv(std::string_view text, const CsvFormat& format, std::vector<std::vector<std::string>>& rows,
              std::string& error);

} // namespace Engine
