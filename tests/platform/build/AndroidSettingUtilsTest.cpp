// The Android build step's operations: tab-separated lists, array comparison, the Gradle
// template edit under the data folder (checked against every marker before anything is
// written, written once through a temporary file and a rename), and the file search by mask.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "platform/build/AndroidSettingUtils.h"
#include "platform/build/AndroidUtilsConstants.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

namespace fs = std::filesystem;
using Status = GradleTemplateEdit::Status;

TEST(AndroidSettingUtilsTest, SplitString_SplitsAtEveryTabKeepingEmptyParts) {
    struct Case {
        std::string text;
        std::vector<std::string> parts;
    };
    // A text with n tabs gives n + 1 parts: a lone tab gives two empty ones, and the empty text
    // gives one empty part, not an empty list. Spaces and line breaks do not separate, as the last
    // case shows.
    const Case cases[] = {
        {"a\t\tb", {"a", "", "b"}},
        {"compile 'a'", {"compile 'a'"}},
        {"", {""}},
        {"\t", {"", ""}},
        {"a\tb\t", {"a", "b", ""}},
        {"a b\nc", {"a b\nc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(AndroidSettingUtils::SplitString(c.text), c.parts) << c.text;
}

TEST(AndroidSettingUtilsTest, IsArraysEquals_ComparesNullLengthAndEachStringExactly) {
    // Two separate vectors with the same contents, so the equal result expected for them cannot
    // come from comparing addresses.
    const std::vector<std::string> ab = {"a", "b"};
    const std::vector<std::string> ab2 = {"a", "b"};
    const std::vector<std::string> aB = {"a", "B"};
    const std::vector<std::string> a = {"a"};
    const std::vector<std::string> none;
    struct Case {
        const std::vector<std::string>* first;
        const std::vector<std::string>* second;
        bool equal;
    };
    // Null equals null but not an empty array, so an absent list and an empty one stay distinct.
    // The remaining pairs differ in letter case or in length.
    const Case cases[] = {
        {nullptr, nullptr, true}, {&ab, nullptr, false}, {nullptr, &none, false}, {&ab, &ab2, true},
        {&ab, &aB, false},        {&ab, &a, false},      {&none, &none, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(AndroidSettingUtils::IsArraysEquals(cases[i].first, cases[i].second), cases[i].equal) << "case " << i;
}

// A data folder holding the Gradle template, as the build step finds it.
class GradleTemplateFile : public ::testing::Test {
protected:
    // Each marker stands on a line of its own, and the spaces before it set the indentation of
    // what is inserted there. The marker for PluginsBelow is absent from this text.
    static constexpr const char* TEMPLATE = "**QUORVIXPLUGINSABOVE**\n"
                                            "apply plugin: 'com.android.application'\n"
                                            "repositories {\n"
                                            "    **QUORVIXREPOSITORIES**\n"
                                            "}\n"
                                            "dependencies {\n"
                                            "    **QUORVIXDEPENDENCIES**\n"
                                            "}\n";

    // Members are initialized in declaration order, so harness must stay declared before root, and
    // root before path; each is built from the one before it.
    GradleTemplateFile() : root(harness.DataFolder() / "project"), path(root / AndroidUtilsConstants::GRADLE_FILE_PATH) {
        fs::create_directories(root / "StreamingAssets");
        fs::create_directories(path.parent_path());
        // The edits are given a relative path only. This setting points the application into root,
        // which is where the fixture places the template.
        Engine::Application::SetStreamingAssetsPath((root / "StreamingAssets").string());
        Write(TEMPLATE);
    }
    // The path is application-wide, so it is cleared to keep later tests from resolving files
    // inside this test's folder.
    ~GradleTemplateFile() override { Engine::Application::SetStreamingAssetsPath(""); }

    // Binary mode keeps line breaks byte for byte on every platform. The temporary stream closes
    // at the end of the statement, so the text is on disk before the next call reads it.
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Reads through a standard stream and not through the engine's file backend, so checking the
    // template neither adds to the counted calls nor meets an injected fault.
    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestSupport::ScopedDebugBuild debugBuild{true};
    Engine::Harness harness;
    fs::path root;
    fs::path path;
};

TEST_F(GradleTemplateFile, AddGradleElements_PutsEveryElementInAndASecondRunChangesNothing) {
    // The elements are listed in a different order from their markers in the template, and the
    // first one brings its own leading spaces and a trailing line break.
    const std::vector<AndroidGradleElement> elements = {
        {AndroidGradleTagType::Dependencies, "  compile 'com.example:sdk:1.0'\n"},
        {AndroidGradleTagType::Repositories, "maven {\n    url 'https://repo.example.com'\n}"},
        {AndroidGradleTagType::PluginsAbove, "buildscript { }"},
    };
    // Installed after the fixture has written the template, so the counts cover the edit alone.
    Engine::FaultInjectingBackend counting;
    Engine::ScopedFileBackend scoped(counting);
    EXPECT_EQ(AndroidSettingUtils::AddGradleElements(elements).status, Status::Changed);
    // Text goes above its marker and the marker stays, so later elements can still find their
    // place. Outer whitespace is replaced by the marker's indentation: two spaces before "compile"
    // become four. Each line of a longer text is shifted as well, so the url line goes from four
    // spaces to eight.
    EXPECT_EQ(Read(), "buildscript { }\n"
                      "**QUORVIXPLUGINSABOVE**\n"
                      "apply plugin: 'com.android.application'\n"
                      "repositories {\n"
                      "    maven {\n"
                      "        url 'https://repo.example.com'\n"
                      "    }\n"
                      "    **QUORVIXREPOSITORIES**\n"
                      "}\n"
                      "dependencies {\n"
                      "    compile 'com.example:sdk:1.0'\n"
                      "    **QUORVIXDEPENDENCIES**\n"
                      "}\n");
    EXPECT_EQ(counting.Calls(Engine::FileStep::Rename), 1) << "written once, through a temporary file";
    EXPECT_FALSE(fs::exists(Engine::Files::TempPathFor(path.string())));

    const std::string once = Read();
    // The counters restart here, so the zero expected below belongs to the second run alone.
    // Including Write in that sum shows that not even a temporary file is written when every
    // element is already present.
    counting.Reset();
    EXPECT_EQ(AndroidSettingUtils::AddGradleElements(elements).status, Status::Unchanged);
    EXPECT_EQ(Read(), once);
    EXPECT_EQ(counting.Calls(Engine::FileStep::Rename) + counting.Calls(Engine::FileStep::Write), 0);
}

TEST_F(GradleTemplateFile, AddGradleElements_WithAMissingMarkerWritesNothingAndNamesIt) {
    Write("dependencies {\n    **QUORVIXDEPENDENCIES**\n}\n");
    const std::string before = Read();
    Engine::LogCapture log;
    const GradleTemplateEdit edit = AndroidSettingUtils::AddGradleElements({
        {AndroidGradleTagType::Dependencies, "compile 'a:a:1'"},
        {AndroidGradleTagType::PluginsBelow, "apply plugin: 'b'"},
        {AndroidGradleTagType::Repositories, "mavenLocal()"},
        {AndroidGradleTagType::PluginsBelow, "apply plugin: 'c'"},
    });
    EXPECT_EQ(edit.status, Status::MarkerMissing);
    // Missing markers are gathered from all elements in the order they are first needed, and each
    // is named once: PluginsBelow is asked for twice here but appears a single time.
    EXPECT_EQ(edit.markers, (std::vector<std::string>{"**QUORVIXPLUGINSBELOW**", "**QUORVIXREPOSITORIES**"}));
    EXPECT_EQ(Read(), before) << "the element whose marker is there is not written either";
    EXPECT_TRUE(log.Contains("Marker **QUORVIXPLUGINSBELOW** not found in " + path.string()));
    EXPECT_TRUE(log.Contains("Marker **QUORVIXREPOSITORIES** not found in " + path.string()));
}

TEST_F(GradleTemplateFile, AddGradleElements_RefusesATextThatHoldsAMarker) {
    // Inserted text stays in the template, so the second element would leave another copy of the
    // Repositories marker there. The whole edit is refused, including the harmless first element.
    const GradleTemplateEdit edit = AndroidSettingUtils::AddGradleElements({
        {AndroidGradleTagType::Dependencies, "compile 'a:a:1'"},
        {AndroidGradleTagType::Dependencies, "// see **QUORVIXREPOSITORIES**"},
    });
    EXPECT_EQ(edit.status, Status::TextHoldsMarker);
    EXPECT_EQ(edit.markers, std::vector<std::string>{"**QUORVIXREPOSITORIES**"});
    EXPECT_EQ(Read(), TEMPLATE);
}

TEST_F(GradleTemplateFile, AddGradleElements_SkipsATypeWithoutAMarkerAndGoesOn) {
    Engine::LogCapture log;
    // The value 7 has no marker in the table. Unlike a known type whose marker is missing from the
    // file, it does not stop the edit: the error is logged and the next element is still written.
    const GradleTemplateEdit edit = AndroidSettingUtils::AddGradleElements({
        {static_cast<AndroidGradleTagType>(7), "compile 'lost:lost:1'"},
        {AndroidGradleTagType::Dependencies, "compile 'a:a:1'"},
    });
    EXPECT_EQ(edit.status, Status::Changed);
    EXPECT_TRUE(log.Contains("Tag 7 not found"));
    const std::string text = Read();
    // The searched text includes the indentation and the marker line after it, so it checks the
    // position of the insertion and not just its presence.
    EXPECT_NE(text.find("    compile 'a:a:1'\n    **QUORVIXDEPENDENCIES**\n"), std::string::npos);
    EXPECT_EQ(text.find("lost"), std::string::npos);
}

TEST_F(GradleTemplateFile, PutTextByTag_AFailedRenameLeavesTheTemplateAsItWas) {
    Engine::FaultInjectingBackend failing;
    // The first rename fails after the new text has gone to the temporary file. The template is
    // replaced by that rename and by nothing earlier, so its old content survives, and the
    // temporary file is gone afterwards.
    failing.FailNth(Engine::FileStep::Rename, 1);
    Engine::ScopedFileBackend scoped(failing);
    Engine::LogCapture log;
    const GradleTemplateEdit edit =
        AndroidSettingUtils::PutTextByTag("**QUORVIXDEPENDENCIES**", "compile 'a:a:1'", AndroidUtilsConstants::GRADLE_FILE_PATH);
    EXPECT_EQ(edit.status, Status::WriteFailed);
    EXPECT_NE(edit.problem.find("rename"), std::string::npos) << edit.problem;
    EXPECT_EQ(Read(), TEMPLATE);
    EXPECT_FALSE(fs::exists(Engine::Files::TempPathFor(path.string())));
    EXPECT_TRUE(log.Contains("Could not write the Gradle template"));
}

TEST_F(GradleTemplateFile, PutTextByTag_ReportsAMissingTemplate) {
    fs::remove(path);
    const GradleTemplateEdit edit =
        AndroidSettingUtils::PutTextByTag("**QUORVIXDEPENDENCIES**", "x", AndroidUtilsConstants::GRADLE_FILE_PATH);
    EXPECT_EQ(edit.status, Status::ReadFailed);
    // The failed edit must not create the file either, which would leave a template without any
    // markers.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(GradleTemplateFile, GetAllFilesInDirectory_ListsTheSubfoldersFilesBeforeTheFoldersOwn) {
    const fs::path top = root / "tree";
    // b is created before a, while the expected list has a first, so the result does not follow
    // the order of creation.
    for (const char* file : {"top.gradle", "top.txt", "b/b.gradle", "a/a.gradle", "a/deep/d.gradle", "a/deep/x.gradle.bak"}) {
        fs::create_directories((top / file).parent_path());
        std::ofstream(top / file) << "x";
    }
    const auto files = AndroidSettingUtils::GetAllFilesInDirectory(top.string(), "*.gradle");
    ASSERT_TRUE(files.has_value());
    std::vector<std::string> relative;
    // Paths are made relative and given forward slashes, so the comparison does not depend on the
    // temporary folder or the platform's separator.
    for (const std::string& file : *files) relative.push_back(fs::path(file).lexically_relative(top).generic_string());
    // Folder a comes first with its own file, then a/deep, then b, and the starting folder's own
    // file is last. The mask has to match the whole name, so x.gradle.bak is left out.
    EXPECT_EQ(relative, (std::vector<std::string>{"a/a.gradle", "a/deep/d.gradle", "b/b.gradle", "top.gradle"}));

    const auto one = AndroidSettingUtils::GetAllFilesInDirectory(top.string(), "?.gradle");
    ASSERT_TRUE(one.has_value());
    // The question mark stands for exactly one character: a, d and b match, while top.gradle has
    // three before the dot. A folder that does not exist gives no value at all, which callers can
    // tell from an empty list.
    EXPECT_EQ(one->size(), 3u);
    EXPECT_FALSE(AndroidSettingUtils::GetAllFilesInDirectory((top / "missing").string(), "*").has_value());
}

} // namespace
