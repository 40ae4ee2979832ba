// The desktop's AppsFlyer class behind the wrapper: one id per install, kept in the data
// folder across runs and made anew for another folder or a damaged file; the start, the
// consent answer and events are accepted and only the call log keeps them, credential masked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../storage/StorageTestSupport.h"
#include "engine/io/FileSystem.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/desktop/DesktopAppsflyer.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "progress/attribution/QKAppsflyerManager.h"
#include "progress/attribution/QKAppsflyerSettings.h"

namespace {

using QKDesktop::DesktopAppsflyer;

// The SDK's form of an id: at least 13 digits of milliseconds, a dash, 19 digits.
bool IsUserIdForm(const std::string& id) {
    // Without the npos test a dashless text of 19 digits would pass: npos is the largest size_t,
    // so size - npos - 1 wraps round to the size itself, 19, and the loop below would find nothing
    // but digits. With 13 digits in front the dash is at index 13, the id is 33 long, and 33 - 13
    // - 1 gives the 19 wanted.
    const std::size_t dash = id.find('-');
    if (dash == std::string::npos || dash < 13 || id.size() - dash - 1 != 19) return false;
    // Just the first dash is skipped, so a second one fails as a non-digit.
    for (std::size_t i = 0; i < id.size(); ++i)
        if (i != dash && (id[i] < '0' || id[i] > '9')) return false;
    return true;
}

// The harness is not a member here: a test makes one through Run and ends that run by letting it
// go out of scope, which is how one test can play several runs of the same install.
class DesktopAppsflyerTest : public ::testing::Test {
protected:
    ~DesktopAppsflyerTest() override { Engine::JavaBridge::Reset(); }

    // A run of the game on `folder`, with the desktop's Java side as the game registers it.
    std::unique_ptr<Engine::Harness> Run(const std::filesystem::path& folder) {
        Engine::HarnessOptions options;
        options.dataFolder = folder;
        auto harness = std::make_unique<Engine::Harness>(options);
        // The classes of an earlier Run in the same test are dropped first, so this run answers
        // from newly registered objects and an id that survives has to come from the data folder.
        Engine::JavaBridge::Reset();
        QKDesktop::RegisterDesktopJavaSide({});
        // The caller owns the harness and has to hold it for as long as it calls the wrapper.
        return harness;
    }

    StorageTesting::ScratchFolder scratch;
};

// Four runs, one per block: a new install, the same folder again, a different folder, and the
// first folder with its file spoiled. Each harness is destroyed at its closing brace, before the
// next run begins.
TEST_F(DesktopAppsflyerTest, UserId_IsMadeOncePerInstallAndKeptAcrossRuns) {
    const std::filesystem::path install = scratch.Root() / "install";
    std::string first;
    {
        auto run = Run(install);
        first = QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID();
        EXPECT_TRUE(IsUserIdForm(first)) << first;
        EXPECT_EQ(QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID(), first);
    }
    {
        auto run = Run(install);
        EXPECT_EQ(QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID(), first);
    }
    {
        auto run = Run(scratch.Root() / "another");
        EXPECT_NE(QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID(), first);
    }
    {
        // The stream is a temporary, so the text is written and the file closed at the end of this
        // statement, before the run that reads it. Opening it this way also truncates, so nothing
        // of the first id is left.
        std::ofstream(install / DesktopAppsflyer::USER_ID_FILE) << "not an id\n";
        auto run = Run(install);
        // Capturing starts after Run, so the one warning counted below has to come from the read
        // of the id, not from the registration.
        Engine::LogCapture log;
        const std::string remade = QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID();
        EXPECT_NE(remade, first);
        EXPECT_TRUE(IsUserIdForm(remade)) << remade;
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        // The new id must also replace the damaged text on disk, followed by a newline.
        EXPECT_EQ(Engine::Files::ReadAllText((install / DesktopAppsflyer::USER_ID_FILE).string()), remade + "\n");
    }
}

TEST_F(DesktopAppsflyerTest, StartConsentAndEvents_AreAcceptedAndOnlyInTheCallLog) {
    auto run = Run(scratch.Root() / "install");
    Engine::JavaBridge::SetCallLog(true);
    QKAppsflyerSettings::Instance()->devKey = "dev-key-5c1e";
    Engine::LogCapture log;
    QKAppsflyerManager::SetUserConsent(false);
    QKAppsflyerManager::Initialize();
    // A plain event without a parameter still goes out as a rich event with one pair, "af_param_1"
    // and an empty text, while LogRichEvent without parameters sends the count 0 and two nulls.
    QKAppsflyerManager::LogEvent("retention_1", std::nullopt);
    QKAppsflyerManager::LogRichEvent("sessions_count_3", std::nullopt);
    QKAppsflyerManager::LogRichEvent("sessions_count_5", AttributionParameters{{"k", "v"}});
    const std::string prefix = std::string(DesktopAppsflyer::JAVA_CLASS) + ".";
    // The whole list is compared, so the order counts and an extra call fails as well. The key set
    // above must show up as *** and not as its text.
    EXPECT_EQ(Engine::JavaBridge::CallLog(), (std::vector<std::string>{
                                                 prefix + "QKAppsflyerSetUserConsent(false)",
                                                 prefix + "QKAppsflyerInit(***, false)",
                                                 prefix + "QKAppsflyerLogRichEvent(\"retention_1\", 1, [\"af_param_1\"], [\"\"])",
                                                 prefix + "QKAppsflyerLogRichEvent(\"sessions_count_3\", 0, null, null)",
                                                 prefix + "QKAppsflyerLogRichEvent(\"sessions_count_5\", 1, [\"k\"], [\"v\"])",
                                             }));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_FALSE(run->GetRuntime().HasQuit() || run->GetRuntime().IsQuitting());
}

TEST_F(DesktopAppsflyerTest, CallsWithOtherArguments_FailAsJavaWould) {
    auto run = Run(scratch.Root() / "install");
    Engine::AndroidJavaClass java(DesktopAppsflyer::JAVA_CLASS);
    // The wrapper's own functions cannot send these, so they go to the Java class directly. Two
    // rows have the right types but disagree with themselves: a count of 2 with one key and one
    // value, and a count of 1 with null arrays.
    const std::vector<std::pair<std::string, std::vector<Engine::JavaValue>>> calls = {
        {"QKAppsflyerInit", {"key"}},
        {"QKAppsflyerSetUserConsent", {1}},
        {"QKAppsflyerLogRichEvent", {"e", 2, std::vector<std::string>{"k"}, std::vector<std::string>{"v"}}},
        {"QKAppsflyerLogRichEvent", {"e", 1, nullptr, nullptr}},
        {"QKAppsflyerGetUserID", {true}},
        {"QKAppsflyerStop", {}},
    };
    for (const auto& [method, args] : calls) EXPECT_THROW(java.InvokeStatic(method, args), Engine::AndroidJavaException) << method;
}

} // namespace
