// Where gallery saves go on the desktop: the folder given with --pictures-dir, a folder under
// the run's data folder for headless and autoplay runs, else the user's pictures folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

Velmora::CommandLine Parse(std::vector<std::string> words, bool expectOk = true) {
    words.insert(words.begin(), "velmora");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    Velmora::CommandLine options;
    std::string error;
    EXPECT_EQ(Velmora::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error), expectOk) << error;
    return options;
}

TEST(CommandLinePicturesTest, PicturesFolderOfEachKindOfRun) {
    struct Case {
        std::vector<std::string> words;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--headless"}, "/data/Pictures"},
        {{"--autoplay"}, "/data/Pictures"},
        {{"--headless", "--autoplay", "--data-dir", "/tmp/run"}, "/data/Pictures"},
        {{"--pictures-dir", "/tmp/shots"}, "/tmp/shots"},
        {{"--autoplay", "--pictures-dir", "/tmp/shots"}, "/tmp/shots"},
    };
    for (const Case& c : cases) {
        const Velmora::CommandLine options = Parse(c.words);
        EXPECT_EQ(Velmora::PicturesDirFor(options, "/data"), c.expected) << testing::PrintToString(c.words);
    }
}

TEST(CommandLinePicturesTest, PicturesDirNeedsAFolder) {
    Parse({"--pictures-dir"}, false);
    Parse({"--pictures-dir", ""}, false);
    EXPECT_NE(std::string(Velmora::Usage()).find("[--pictures-dir DIR]"), std::string::npos);
}

} // namespace
