// The development tools' options: --debug-overlay, --dev-menu and --test-screen NAME.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineDevtoolsTest, DevtoolsOptions) {
    struct Case {
        std::vector<std::string> words;
        // The expected return value of the parse; when it is false, the three fields below are not
        // compared.
        bool ok;
        bool overlay, menu;
        std::string screen;
    };
    const Case cases[] = {
        {{}, true, false, false, ""},
        {{"--debug-overlay"}, true, true, false, ""},
        {{"--dev-menu", "--frames", "5"}, true, false, true, ""},
        {{"--test-screen", "ironsource", "--debug-overlay"}, true, true, false, "ironsource"},
        {{"--test-screen"}, false, false, false, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        // Fills the argv[0] place, so even the empty case passes one word. It must come before the
        // pointers are taken, since inserting moves the strings.
        words.insert(words.begin(), "velmora");
        std::vector<char*> argv;
        // The pointers lead into the strings of words, which must stay alive and unchanged until
        // the parse returns.
        for (std::string& word : words) argv.push_back(word.data());
        Velmora::CommandLine options;
        std::string error;
        EXPECT_EQ(Velmora::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error), c.ok) << error;
        // A refused command line, such as --test-screen without a name, is checked by its return
        // value alone.
        if (!c.ok) continue;
        EXPECT_EQ(options.debugOverlay, c.overlay);
        EXPECT_EQ(options.devMenu, c.menu);
        EXPECT_EQ(options.testScreen, c.screen);
    }
}

} // namespace
