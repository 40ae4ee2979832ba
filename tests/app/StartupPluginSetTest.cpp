// The start-up's calls on the native plugin set: the activity's debug switch follows the
// build's development flag, the application-state relay is registered once, and without the
// activity's Java class a returning player's start-up logs one warning and still opens the
// first match. The other classes are the desktop's; the player answered the consent popups in
// an earlier run, so no popup is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/CoreObject.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "platform/activity/QKActivity.h"
#include "platform/activity/QKApplicationStateRegister.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "puzzle/Gameplay.h"
#include "support/ScopedDebugBuild.h"

namespace {

constexpr const char* PLUGIN_SET_WARNING = "AppDelegate: the native plugin set did not answer";

class StartupPluginSetTest : public ::testing::Test {
protected:
    StartupPluginSetTest() {
        QKDesktop::RegisterDesktopJavaSide(QKDesktop::DesktopJavaOptions{});
        QKPrivacyManager::SetWasPrivacyPopupsShown(true);
    }
    ~StartupPluginSetTest() override { Engine::JavaBridge::Reset(); }

    // Starts the game as the executable does, up to the first match.
    bool Start() {
        Velmora::RegisterFrameworkLayer();
        Velmora::RegisterGameLayer();
        Velmora::RegisterCoreTemplate();
        Velmora::InstantiateCore();
        return harness.StepUntil([] { return Gameplay::Current() != nullptr; }, 300);
    }

    Engine::Harness harness;
};

class StartupDebugSwitchTest : public StartupPluginSetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartupDebugSwitchTest, Startup_SetsThePluginSetsDebugSwitchToTheBuildsFlag_AndRelaysTheAppState) {
    TestSupport::ScopedDebugBuild build(GetParam());
    auto java = Engine::FakeJavaClass::Install("com.trandle.QKActivity.QKActivity");
    std::vector<bool> background;
    QKApplicationStateRegister::OnApplicationEnteredBackground().Add([&](bool entered) { background.push_back(entered); });

    ASSERT_TRUE(Start());

    EXPECT_EQ(java->CallCount(QKActivity::METHOD_DEBUG_ENABLE), 1u);
    EXPECT_EQ(java->LastArgs(QKActivity::METHOD_DEBUG_ENABLE), std::vector<Engine::JavaValue>{GetParam()});
    ASSERT_EQ(java->CallCount(QKActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE), 1u);
    const auto proxy = (*java->LastArgs(QKActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE))[0].AsProxy();
    ASSERT_NE(proxy, nullptr);
    proxy->Invoke("OnCallback", {false});
    proxy->Invoke("OnCallback", {true});
    EXPECT_EQ(background, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Builds, StartupDebugSwitchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Development" : "Release"; });

TEST_F(StartupPluginSetTest, Startup_WithoutTheActivityClass_LogsOneWarningAndOpensTheFirstMatch) {
    ASSERT_TRUE(Engine::JavaBridge::UnregisterClass("com.trandle.QKActivity.QKActivity"));
    Engine::LogCapture log;
    ASSERT_TRUE(Start());
    const auto entries = log.Entries();
    const auto warnings = std::count_if(entries.begin(), entries.end(), [](const Engine::LogCapture::Entry& entry) {
        return entry.type == Engine::LogType::Warning && entry.message.find(PLUGIN_SET_WARNING) != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

} // namespace
