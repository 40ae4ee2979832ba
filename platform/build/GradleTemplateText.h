// The rule that puts SDK lines into the Gradle build template, on the template's text alone
// (no files): the lines go in just before each line that holds their section's marker, the
// marker stays for later additions, and lines already in the template are not added again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What an edit of the Gradle template came to.
struct GradleTemplateEdit {
    enum class Status {
        Changed,         // the text was inserted (and, for a file, written)
        Unchanged,       // nothing to add: the lines are there already, or there were none
        MarkerMissing,   // a marker an element needs is not in the template; nothing changed
        TextHoldsMarker, // a text holds a marker itself; nothing changed
        ReadFailed,      // the template file could not be read
        WriteFailed,     // the new template could not be written; the old file stands
    };

    Status status = Status::Unchanged;
    // MarkerMissing: every marker missing, once each, in the order the elements need them;
    // TextHoldsMarker: the marker found inside the text.
    std::vector<std::string> markers;
    // ReadFailed, WriteFailed: the file and the system's reason.
    std::string problem;

    bool Succeeded() const { return status == Status::Changed || status == Status::Unchanged; }
};

// Static text operations over a template.
class GradleTemplateText {
public:
    GradleTemplateText() = delete;

    // The text without leading and trailing white space (space, tab, line breaks, form feed).
    static std::string_view Trim(std::string_view text);
    // The lines of a text without their line endings ("\n" or "\r\n"); a line ending at the
    // very end opens no further line, and an empty text has no lines.
    static std::vector<std::string_view> SplitLines(std::string_view text);

    // Whether a line of `content` holds `marker`; never for an empty marker.
    static bool HoldsMarker(std::string_view content, std::string_view marker);

    // Whether every line of `text` that is not blank is, trimmed, a whole trimmed line of
    // `content`: a text standing inside a longer line does not count. True when `text` has no
    // such line.
    static bool ContainsLines(std::string_view content, std::string_view text);

    // Inserts the lines of `text` before every line of `content` that holds `tag`, each
    // indented like that line and ended like it (a last line without an ending gets "\n"),
    // and answers Changed. Changes nothing and answers MarkerMissing when no line of
    // `content` holds `tag` (an empty tag is never held), TextHoldsMarker when `text` holds
    // `tag` (inserting it would add a marker), and Unchanged when ContainsLines(content,
    // text). So a second call with the same text changes nothing.
    static GradleTemplateEdit PutTextByTag(std::string& content, std::string_view tag, std::string_view text);
};
