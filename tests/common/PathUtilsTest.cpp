// PathUtils: stripping the last component or extension (the final character is not
// searched), prefixes added once, separators normalised, streaming-asset paths, and the
// pattern search under the data folder with its warnings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/helpers/PathUtils.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/testing/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Checks path helpers of two sorts: those that work on the text of a path alone, and those that
// need real folders. The second sort runs in PathUtilsFolder, which builds its own tree in the
// temp directory, points the application's streaming-assets path into it and clears both away
// afterwards. The searched files are made beside StreamingAssets, not in it, because the search
// covers the folder above. A search without a result answers with an empty string.
TEST(PathUtils, RemoveLastPathComponentAndExtensionByTable) {
    struct Case {
        const char* input;
        const char* withoutComponent;
        const char* withoutExtension;
    };
    // Both functions cut at the last separator or dot before the final character. In "a/b/" the
    // cut therefore falls at the first slash and gives "a", and in "x." no dot is found. With
    // nothing to cut at, the result is empty, not the input. The search for a dot does not stop at
    // separators, so "dir.old/file" becomes "dir".
    const Case cases[] = {
        {"a/b/c", "a/b", ""},
        {"a/b/", "a", ""},
        {"abc", "", ""},
        {"/abc", "", ""},
        {"", "", ""},
        {"a", "", ""},
        {"Assets/x.png.bak", "Assets", "Assets/x.png"},
        {"readme", "", ""},
        {"dir.old/file", "dir.old", "dir"},
        {".hidden", "", ""},
        {"x.", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathUtils::RemoveLastPathComponent(c.input), c.withoutComponent) << c.input;
        EXPECT_EQ(PathUtils::RemovePathExtension(c.input), c.withoutExtension) << c.input;
    }
}

TEST(PathUtils, PrefixesAreAddedOnlyWhenAbsentAnywhere) {
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("/data/a.png"), "file:///data/a.png");
    // The prefix is looked for in the whole text, so one in the middle is enough to leave the path
    // unchanged.
    EXPECT_EQ(PathUtils::AppendWwwFilePrefix("x file://y"), "x file://y");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix("file:///a!/b"), "jar:file:///a!/b");
    EXPECT_EQ(PathUtils::AppendWwwJarPrefix("zip jar:here"), "zip jar:here");
}

TEST(PathUtils, JoinsAndQuotesWithoutChecks) {
    EXPECT_EQ(PathUtils::AppendPathComponent("a/", "b"), "a//b");
    EXPECT_EQ(PathUtils::AppendPathExtension("a", ""), "a.");
    EXPECT_EQ(PathUtils::ShellString("my file"), "\"my file\"");
}

TEST(PathUtils, ValidatePathSeparatorsDropsEmptyParts) {
    // The text is split at both kinds of separator, empty parts are dropped and a, b, c are joined
    // with "/". The leading separator goes too, so an absolute path comes out relative.
    EXPECT_EQ(PathUtils::ValidatePathSeparators("\\a//b\\c/"), "a/b/c");
    EXPECT_EQ(PathUtils::ValidatePathSeparators("///"), "");
    EXPECT_EQ(PathUtils::ValidatePathSeparators("plain"), "plain");
}

// A data folder of our own with a streaming-assets folder inside it.
class PathUtilsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart, and the removal clears what an earlier
        // run with the same id may have left.
        root = fs::temp_directory_path() / ("velmora_paths_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "StreamingAssets");
        Engine::Application::SetStreamingAssetsPath((root / "StreamingAssets").string());
        // The debug flag is shared by the whole process, so its old value is saved for TearDown
        // before it is changed.
        debug = Engine::Debug::IsDebugBuild();
        Engine::Debug::SetDebugBuild(true);
    }
    void TearDown() override {
        Engine::Application::SetStreamingAssetsPath("");
        Engine::Debug::SetDebugBuild(debug);
        fs::remove_all(root);
    }
    void Touch(const fs::path& relative) {
        // An ofstream creates no folders, so the parents come first. The stream is a temporary
        // that closes at the end of its statement, so the file is complete when Touch returns.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }

    fs::path root;
    bool debug = false;
};

TEST_F(PathUtilsFolder, StreamingAssetFilesJoinNameAndExtension) {
    const std::string streaming = (root / "StreamingAssets").string();
    EXPECT_EQ(PathUtils::GetDataRoot(), streaming);
    EXPECT_EQ(PathUtils::GetStreamingAssetsCsv("keys"), streaming + "/keys.csv");
    EXPECT_EQ(PathUtils::GetStreamingAssetsPng("a/b"), streaming + "/a/b.png");
    EXPECT_EQ(PathUtils::GetStreamingAssetsCaf("s"), streaming + "/s.caf");
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("f"), streaming + "/f");
    // An empty extension is not the same as none: it still adds the dot.
    EXPECT_EQ(PathUtils::GetStreamingAssetsFile("f", std::string()), streaming + "/f.");
}

TEST_F(PathUtilsFolder, FindsTheOneFileOrFolderMatchingTrailingComponents) {
    Touch("Art/Packs/One/cover.png");
    Touch("Art/Other/cover.png");
    Touch("Sounds/One/cover.png");

    // The parts must match at the end of the path without a break. Art/Other fails at One and
    // Sounds/One fails at Packs, which leaves a single file.
    EXPECT_EQ(PathUtils::FindPathByPattern("Packs/One/cover.png", PathUtils::PathPatternType::File),
              (root / "Art/Packs/One/cover.png").string());
    // Backslashes and outer separators make no difference to the match.
    EXPECT_EQ(PathUtils::FindPathByPattern("\\Packs\\One\\", PathUtils::PathPatternType::Directory),
              (root / "Art/Packs/One").string());
    EXPECT_EQ(PathUtils::FindPathByPattern("Packs/Two/cover.png", PathUtils::PathPatternType::File), "");
}

TEST_F(PathUtilsFolder, SecondMatchWarnsAndGivesTheFirst) {
    Touch("Art/Packs/One/cover.png");
    Touch("Sounds/One/cover.png");
    Engine::LogCapture log;
    // Both files end in One/cover.png, so this shorter pattern is ambiguous; the caller still gets
    // a path along with the warning.
    const std::string found = PathUtils::FindPathByPattern("One/cover.png", PathUtils::PathPatternType::File);
    EXPECT_EQ(found, (root / "Art/Packs/One/cover.png").string());
    EXPECT_TRUE(log.Contains("Found multiple paths with pattern: One/cover.png. It may leads to inconsistent results!"));
}

TEST_F(PathUtilsFolder, EmptyPatternAndUnknownTypeWarn) {
    Engine::LogCapture log;
    // Nothing is left of "//" once its empty parts are dropped, so it counts as an empty pattern.
    EXPECT_EQ(PathUtils::FindPathByPattern("//", PathUtils::PathPatternType::File), "");
    EXPECT_TRUE(log.Contains("Specified pathPattern for search is empty!"));
    // The pattern is a usable one here, so the value outside the enum is the only thing wrong.
    EXPECT_EQ(PathUtils::FindPathByPattern("x", static_cast<PathUtils::PathPatternType>(7)), "");
    EXPECT_TRUE(log.Contains("Unknown path pattern type!"));
}

TEST(PathUtils, DirectoryPatternMatchesFromTheLastPartUpwards) {
    const fs::path folder = "/data/Art/Packs/One";
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern(folder, ""));
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern(folder, "One"));
    EXPECT_TRUE(PathUtils::IsDirectoryInDirectoriesPattern(folder, "Packs/One"));
    // One matches, but the next parent up is Packs and not Art: parts can't be skipped.
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern(folder, "Art/One"));
    EXPECT_FALSE(PathUtils::IsDirectoryInDirectoriesPattern(folder, "x/data/Art/Packs/One")) << "parents ran out";
}

} // namespace
