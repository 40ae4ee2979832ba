/*
 * Covers the reading of the GUID map, whose lines are a 32-character GUID followed directly by a
 * project path, and the rule that keeps a relative path beneath a root. ParseText and ConfineUnder
 * are tested on plain strings, while the fixture tests look GUIDs up through the guids file in the
 * streaming folder. The outcome of the first read is kept, even a failed one, so that file must be
 * in place before the first lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtworksTestSupport.h"
#include "artworks/catalogue/GUIDMapper.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

const std::string A = "0123456789abcdef0123456789abcdef";
const std::string B = "fedcba9876543210fedcba9876543210";

struct ParseCase {
    const char* label;
    std::string text;
    std::vector<std::pair<std::string, std::string>> expected;
    // Counts dropped lines, not repeated GUIDs: three lines with one GUID give 2.
    std::size_t duplicates;
    // Lines with text but fewer than 32 characters; empty lines are not counted.
    std::size_t shortLines;
};

TEST(GUIDMapper, ParseTextReadsEveryWellFormedLine) {
    const std::vector<ParseCase> cases = {
        {"plain lines", A + "Assets/Resources/A.png\n" + B + "Assets/StreamingAssets/B.txt",
         {{A, "Assets/Resources/A.png"}, {B, "Assets/StreamingAssets/B.txt"}}, 0, 0},
        {"carriage returns trimmed", A + "Assets/Resources/A.png\r\n" + B + "x\r\n", {{A, "Assets/Resources/A.png"}, {B, "x"}}, 0, 0},
        {"byte-order mark skipped", "\xEF\xBB\xBF" + A + "p", {{A, "p"}}, 0, 0},
        {"empty lines skipped", "\n\n" + A + "p\n\r\n\n", {{A, "p"}}, 0, 0},
        {"first of a duplicate kept", A + "first\n" + A + "second\n" + A + "third", {{A, "first"}}, 2, 0},
        {"short lines skipped", "0123\n" + A.substr(0, 31) + "\n" + A + "p", {{A, "p"}}, 0, 2},
        {"guid alone maps to an empty path", A, {{A, ""}}, 0, 0},
        {"nothing", "", {}, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.label);
        const GUIDMapper::ParseResult result = GUIDMapper::ParseText(c.text);
        // The loop below looks only for expected entries, so the size check is what catches extra
        // ones.
        EXPECT_EQ(result.map.size(), c.expected.size());
        for (const auto& [guid, path] : c.expected) {
            ASSERT_TRUE(result.map.contains(guid));
            EXPECT_EQ(result.map.at(guid), path);
        }
        EXPECT_EQ(result.duplicates, c.duplicates);
        EXPECT_EQ(result.shortLines, c.shortLines);
    }
}

TEST(GUIDMapper, DuplicateGuidLogsAWarning) {
    TestSupport::ScopedDebugBuild debugBuild(true);  // the warning is a development-build line
    Engine::LogCapture log;
    GUIDMapper::ParseText(A + "first\n" + A + "second\n");
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(A));
}

TEST(GUIDMapper, ConfineUnderRefusesEveryWayOut) {
    // Empty segments are dropped, so "a//b" passes, but a "." or ".." segment refuses the whole
    // path, even "a/.." which would end at the root itself. "..." is an ordinary name. The string
    // with a zero byte is given its length, since otherwise it would end at that byte and become
    // the acceptable "a".
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Video/intro.mp4", "/root/Video/intro.mp4"},
        {"a//b/./", std::nullopt},
        {"a//b", "/root/a/b"},
        {"../secret", std::nullopt},
        {"a/../../secret", std::nullopt},
        {"a/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a\\..\\b", std::nullopt},
        {"http://host/x", std::nullopt},
        {"C:/x", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"", std::nullopt},
        {"//", std::nullopt},
        {"...", "/root/..."},
    };
    for (const auto& [relative, expected] : cases) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(GUIDMapper::ConfineUnder("/root", relative), expected);
    }
}

using GUIDMapperFile = ArtworksTesting::StreamingFixture;

TEST_F(GUIDMapperFile, LooksUpThePackagedMap) {
    WriteStreaming("guids", A + "Assets/Resources/Textures/Spark.png\n" + B + "Assets/StreamingAssets/Video/intro.mp4\n");
    Engine::LogCapture log;
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(A), "Assets/Resources/Textures/Spark.png");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(B), "Assets/StreamingAssets/Video/intro.mp4");
    EXPECT_TRUE(log.Contains("GUIDMapper.Parse by : "));
    EXPECT_TRUE(log.Contains(" miliseconds for 2"));

    // An unknown GUID gives an empty path and a log line, not an exception.
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("ffffffffffffffffffffffffffffffff"), "");
    EXPECT_TRUE(log.Contains("GUIDMapper.Log can't find path for Guid : ffffffffffffffffffffffffffffffff"));
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(""), "");
}

TEST_F(GUIDMapperFile, MissingFileIsReportedOnceAndNotTriedAgain) {
    Engine::LogCapture log;
    GUIDMapper::RuntimeInitialize();
    EXPECT_TRUE(log.Contains("GUIDMapper.Error can't find file : " + streaming + "/guids"));
    // Written after the failed read, so a lookup that tried the file again would now find the
    // path.
    WriteStreaming("guids", A + "Assets/Resources/A.png\n");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath(A), "");
    // Still one error after the lookup: the failure is remembered and not reported twice.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

} // namespace
