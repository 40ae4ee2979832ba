// The result of wrapping a label's text: its lines in order with the width of each.
#pragma once

#include <string>
#include <vector>

// Wrapped lines of a text label. Lines are kept as code points, the unit the label lays
// out and counts in; String() gives them back as UTF-8.
class TextLabelInfo {
public:
    // Adds one line and its width in font pixels.
    void Append(std::u32string line, float width);

    // The lines as UTF-8, in order.
    std::vector<std::string> String() const;
    const std::vector<std::u32string>& Lines() const { return _lines; }
    // The width of each line, in the order of the lines.
    const std::vector<float>& Length() const { return _lengths; }
    int LineCount() const { return static_cast<int>(_lines.size()); }

    // Code points of all lines together, spaces included: the glyph slots a mesh reserves.
    std::size_t TotalCount() const { return _totalCount; }
    // The largest line width (0 without lines).
    float MaxLength() const { return _maxLength; }

private:
    std::vector<std::u32string> _lines;
    std::vector<float> _lengths;
    std::size_t _totalCount = 0;
    float _maxLength = 0.0f;
};
