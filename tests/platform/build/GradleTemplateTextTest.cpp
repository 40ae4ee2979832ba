// The insertion rule of the Gradle template on its text: lines land just before every line
// holding their marker, the marker stays, a text counts as present only as whole lines, and
// a second run changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/build/GradleTemplateText.h"

namespace {

using Status = GradleTemplateEdit::Status;
// Every case searches for this one marker. The case whose content holds only
// **QUORVIXREPOSITORIES** depends on the two names differing, and gets MarkerMissing for it.
constexpr const char* DEPS = "**QUORVIXDEPENDENCIES**";

TEST(GradleTemplateTextTest, PutTextByTag_InsertsBeforeEachMarkerLineUnlessTheLinesArePresent) {
    // `expected` is the whole content after the call. In the cases that must not change anything
    // it repeats `content` exactly, so even a trimmed space or an altered line ending fails.
    struct Case {
        const char* what;
        std::string content;
        std::string text;
        Status status;
        std::string expected;
    };
    // In the indentation case the marker stands four spaces in, so `id 'x'`, which already has
    // four of its own, ends up with eight, while the blank line stays empty instead of gaining
    // trailing spaces. In the maven case one of three lines is already there, so the whole text
    // goes in and `maven {` appears twice.
    const Case cases[] = {
        {"a marker twice gets the text before both", "a\n**QUORVIXDEPENDENCIES**\nb\n**QUORVIXDEPENDENCIES**\n", "x",
         Status::Changed, "a\nx\n**QUORVIXDEPENDENCIES**\nb\nx\n**QUORVIXDEPENDENCIES**\n"},
        {"a text that is a whole line is present", "  compile 'a:a:1'  \n**QUORVIXDEPENDENCIES**\n", "compile 'a:a:1'",
         Status::Unchanged, "  compile 'a:a:1'  \n**QUORVIXDEPENDENCIES**\n"},
        {"a text inside a longer line is not present", "//compile 'a:a:1'\n**QUORVIXDEPENDENCIES**\n", "compile 'a:a:1'",
         Status::Changed, "//compile 'a:a:1'\ncompile 'a:a:1'\n**QUORVIXDEPENDENCIES**\n"},
        {"a marker's indentation goes to every line of the text", "deps {\n    **QUORVIXDEPENDENCIES**\n}\n",
         "plugins {\n    id 'x'\n\n}", Status::Changed,
         "deps {\n    plugins {\n        id 'x'\n\n    }\n    **QUORVIXDEPENDENCIES**\n}\n"},
        {"a multi-line text is present only when each line is", "maven {\n**QUORVIXDEPENDENCIES**\n", "maven {\nurl 'u'\n}",
         Status::Changed, "maven {\nmaven {\nurl 'u'\n}\n**QUORVIXDEPENDENCIES**\n"},
        {"blank lines of a text do not count", "x\ny\n**QUORVIXDEPENDENCIES**", "x\n\n  y  \n", Status::Unchanged,
         "x\ny\n**QUORVIXDEPENDENCIES**"},
        {"lines take the marker line's ending", "a\r\n\t**QUORVIXDEPENDENCIES** // here\r\n", "x\ny", Status::Changed,
         "a\r\n\tx\r\n\ty\r\n\t**QUORVIXDEPENDENCIES** // here\r\n"},
        {"a marker on a last line without an ending", "**QUORVIXDEPENDENCIES**", "x", Status::Changed,
         "x\n**QUORVIXDEPENDENCIES**"},
        {"no marker, no change", "a\n**QUORVIXREPOSITORIES**\n", "x", Status::MarkerMissing, "a\n**QUORVIXREPOSITORIES**\n"},
        {"a text holding the marker would add one", "**QUORVIXDEPENDENCIES**\n", "x **QUORVIXDEPENDENCIES**",
         Status::TextHoldsMarker, "**QUORVIXDEPENDENCIES**\n"},
        {"an empty text adds nothing", "**QUORVIXDEPENDENCIES**\n", "", Status::Unchanged, "**QUORVIXDEPENDENCIES**\n"},
    };
    for (const Case& c : cases) {
        // PutTextByTag edits the string it is given, so each case works on a copy of its constant
        // row.
        std::string content = c.content;
        const GradleTemplateEdit edit = GradleTemplateText::PutTextByTag(content, DEPS, c.text);
        EXPECT_EQ(edit.status, c.status) << c.what;
        EXPECT_EQ(content, c.expected) << c.what;
        // The same insertion again finds its lines in place.
        const std::string once = content;
        const GradleTemplateEdit again = GradleTemplateText::PutTextByTag(content, DEPS, c.text);
        // The check is "not Changed" rather than Unchanged because the rows refused with
        // MarkerMissing or TextHoldsMarker are refused the same way again. For indented insertions
        // it also shows that the comparison ignores the spaces around a line.
        EXPECT_NE(again.status, Status::Changed) << c.what;
        EXPECT_EQ(content, once) << c.what;
    }
}

TEST(GradleTemplateTextTest, PutTextByTag_NamesTheMarkerItRefusesFor) {
    std::string content = "plain\n";
    const GradleTemplateEdit missing = GradleTemplateText::PutTextByTag(content, DEPS, "x");
    EXPECT_EQ(missing.markers, std::vector<std::string>{DEPS});
    EXPECT_FALSE(missing.Succeeded());
    // An empty string is found in every line by an ordinary search, so without a rule of its own
    // an empty marker would put "x" before "plain".
    const GradleTemplateEdit empty = GradleTemplateText::PutTextByTag(content, "", "x");
    EXPECT_EQ(empty.status, Status::MarkerMissing) << "an empty marker is never held";
    EXPECT_EQ(content, "plain\n");
}

} // namespace
