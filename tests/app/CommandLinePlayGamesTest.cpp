// The desktop's Play Games test player is a development switch: a development build takes
// --play-games-test-player and hands it to the desktop's Java side; a release build refuses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

bool Parse(std::vector<std::string> words, Velmora::CommandLine& options, std::string& error) {
    words.insert(words.begin(), "velmora");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return Velmora::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLinePlayGamesTest, TheTestPlayer_IsTakenInDevelopmentBuildsAndRefusedInRelease) {
    const struct {
        bool debugBuild;
        bool accepted;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        TestSupport::ScopedDebugBuild build(c.debugBuild);
        Velmora::CommandLine options;
        std::string error;
        EXPECT_EQ(Parse({"--play-games-test-player"}, options, error), c.accepted) << c.debugBuild;
        EXPECT_EQ(options.playGamesTestPlayer, c.accepted) << c.debugBuild;
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
    Velmora::CommandLine plain;
    std::string error;
    ASSERT_TRUE(Parse({}, plain, error));
    EXPECT_FALSE(plain.playGamesTestPlayer);
    EXPECT_NE(std::string(Velmora::Usage()).find("[--play-games-test-player]"), std::string::npos);
}

} // namespace
