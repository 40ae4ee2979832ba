/*
 * Inserts lines before the marker lines of a template held in memory. The text is cut into views
 * of line body and ending, and PutTextByTag builds a new string from them, so existing lines keep
 * their bytes, including mixed "\n" and "\r\n" endings. The views point into the caller's text,
 * which must stay alive and unchanged while they are in use.
 */
#include "platform/build/GradleTemplateText.h"

#include <unordered_set>

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// One line of a text with its ending ("", "\n" or "\r\n").
struct Line {
    std::string_view body;
    std::string_view ending;
};

// Every line with its ending; a last line without an ending is kept as it is.
std::vector<Line> LinesWithEndings(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            lines.push_back({text.substr(start), {}});
            break;
        }
        std::size_t bodyEnd = newline;
        // Moves a '\r' directly before the '\n' from the body to the ending: "a\r\nb" gives "a"
        // with "\r\n", then "b" with no ending. A '\r' elsewhere stays in the body.
        if (bodyEnd > start && text[bodyEnd - 1] == '\r') --bodyEnd;
        lines.push_back({text.substr(start, bodyEnd - start), text.substr(bodyEnd, newline + 1 - bodyEnd)});
        start = newline + 1;
    }
    return lines;
}

// The spaces and tabs a line starts with.
std::string_view Indentation(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && (line[end] == ' ' || line[end] == '\t')) ++end;
    return line.substr(0, end);
}

} // namespace

std::string_view GradleTemplateText::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    // A text of white space alone gives an empty view, since begin has then reached end.
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> GradleTemplateText::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (const Line& line : LinesWithEndings(text)) lines.push_back(line.body);
    return lines;
}

bool GradleTemplateText::HoldsMarker(std::string_view content, std::string_view marker) {
    // find would report an empty marker in every line, so it has to be turned away first.
    if (marker.empty()) return false;
    for (const std::string_view line : SplitLines(content))
        if (line.find(marker) != std::string_view::npos) return true;
    return false;
}

bool GradleTemplateText::ContainsLines(std::string_view content, std::string_view text) {
    // Views into content, trimmed so that a difference in indentation does not hide a line that is
    // already there.
    std::unordered_set<std::string_view> present;
    for (const std::string_view line : SplitLines(content)) present.insert(Trim(line));
    for (const std::string_view line : SplitLines(text)) {
        const std::string_view trimmed = Trim(line);
        if (!trimmed.empty() && !present.contains(trimmed)) return false;
    }
    return true;
}

GradleTemplateEdit GradleTemplateText::PutTextByTag(std::string& content, std::string_view tag, std::string_view text) {
    GradleTemplateEdit edit;
    if (!HoldsMarker(content, tag)) {
        edit.status = GradleTemplateEdit::Status::MarkerMissing;
        edit.markers.emplace_back(tag);
        return edit;
    }
    if (text.find(tag) != std::string_view::npos) {
        edit.status = GradleTemplateEdit::Status::TextHoldsMarker;
        edit.markers.emplace_back(tag);
        return edit;
    }
    // A text with nothing but blank lines also ends here as Unchanged, because it has no line that
    // could be missing.
    if (ContainsLines(content, text)) return edit;

    const std::vector<Line> lines = LinesWithEndings(content);
    const std::vector<std::string_view> inserted = SplitLines(text);
    std::string result;
    // The size is only an estimate to save reallocations; the string still grows if the tag stands
    // in many lines.
    result.reserve(content.size() + (text.size() + 8) * 2);
    for (const Line& line : lines) {
        // Only the lines of the original content are searched, so inserted lines cannot trigger
        // further insertions. With the tag "M", the content "  M\n" and the text "x\ny" give "
        // x\n  y\n  M\n".
        if (line.body.find(tag) != std::string_view::npos) {
            const std::string_view indentation = Indentation(line.body);
            const std::string_view ending = line.ending.empty() ? std::string_view("\n") : line.ending;
            for (const std::string_view textLine : inserted) {
                // A blank line inside the text becomes a bare line ending, without trailing
                // spaces.
                if (!Trim(textLine).empty()) {
                    result += indentation;
                    result += textLine;
                }
                result += ending;
            }
        }
        result += line.body;
        result += line.ending;
    }
    // The content may be replaced only now: the lines and their indentation are views into it and
    // would dangle if it changed earlier.
    content = std::move(result);
    edit.status = GradleTemplateEdit::Status::Changed;
    return edit;
}
