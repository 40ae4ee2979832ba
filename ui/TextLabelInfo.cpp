/*
 * Collects wrapped lines with their widths, keeping totals current on each append, and encodes
 * them to UTF-8 on request.
 */
#include "ui/TextLabelInfo.h"

#include <utility>

#include "engine/core/Utf8.h"

void TextLabelInfo::Append(std::u32string line, float width) {
    // Counted before the move below empties `line`.
    _totalCount += line.size();
    // The first width replaces the initial 0 even when negative, as negative spacing can make it.
    if (_lines.empty() || width > _maxLength) _maxLength = width;
    _lines.push_back(std::move(line));
    _lengths.push_back(width);
}

std::vector<std::string> TextLabelInfo::String() const {
    std::vector<std::string> lines;
    lines.reserve(_lines.size());
    for (const std::u32string& line : _lines) lines.push_back(Engine::Utf8::Encode(line));
    return lines;
}
