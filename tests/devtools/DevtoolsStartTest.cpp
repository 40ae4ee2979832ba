// The developer tools' start: a development build makes the overlay, the debug panel and the
// menu (filled once the game has started) and opens what it is asked for; a release build
// makes none of them, whatever it is asked.
#include <gtest/gtest.h>

#include "devtools/CustomGUI.h"
#include "devtools/DevMenu.h"
#include "devtools/DevtoolsRegistration.h"
#include "devtools/QKDebugManager.h"
#include "engine/java/JavaBridge.h"
#include "tests/devtools/OverlayFixture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

class DevtoolsStartTest : public ::testing::Test {
protected:
    ~DevtoolsStartTest() override { Engine::JavaBridge::Reset(); }
};

TEST_F(DevtoolsStartTest, StartDevtools_MakesTheToolsOnlyInDevelopmentBuilds) {
    struct Case {
        bool development;
        DevtoolsStart start;
        bool made;
        bool shown;
        bool menu;
        bool result;
    };
    const Case cases[] = {
        {true, {}, true, false, false, true},
        {true, {true, false, ""}, true, true, false, true},
        {true, {false, true, ""}, true, true, true, true},
        {true, {false, false, "nothing"}, true, false, false, false},
        {false, {true, true, "tapdaq"}, false, false, false, true},
    };
    for (const Case& c : cases) {
        TestSupport::OverlayFixture fresh;
        TestSupport::ScopedDebugBuild build(c.development);
        EXPECT_EQ(StartDevtools(c.start), c.result);
        EXPECT_EQ(CustomGUI::InstanceIfExist() != nullptr, c.made);
        EXPECT_EQ(QKDebugManager::InstanceIfExist() != nullptr, c.made);
        EXPECT_EQ(DevMenu::DevCanvas::Exists(), c.made);
        EXPECT_EQ(CustomGUI::NeedShowDebugGUI(), c.shown);
        if (c.made) {
            EXPECT_EQ(DevMenu::DevCanvas::Instance().MenuShown(), c.menu);
        }
        fresh.harness.Step(3);
        if (!c.development) {
            EXPECT_EQ(CustomGUI::InstanceIfExist(), nullptr);
        }
    }
}

} // namespace
