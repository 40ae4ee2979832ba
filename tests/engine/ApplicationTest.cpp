// Application facts the game's start-up and services lean on: which links may be opened,
// where the data folders are, that quitting and the advertising answer wait for the main
// loop, and that the device identifier is stable without exposing the machine's id.
#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/FaultInjectingBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScopedEnv.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

using TestSupport::ScopedEnv;

// A folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // mkdtemp writes the unique name over the six X characters in place, so it needs the string's
    // own writable buffer. Each folder gets a fresh name, so tests running side by side do not
    // share one.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-app-XXXXXX").string();
        // Throwing fails the test here instead of letting it go on with a folder that does not
        // exist.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    // The reference is good for as long as the TempFolder lives, and so is the folder itself.
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Overrides live in the runtime: a test that sets one runs in its own harness, so the next
// test starts from the defaults.
class ApplicationTest : public ::testing::Test {};

// ---------------------------------------------------------------------------
// Opening links
// ---------------------------------------------------------------------------

struct UrlCase {
    const char* url;
    // True when the handler must get the link unchanged, false when the link must be refused with
    // an error in the log.
    bool opened;
};

// Takes the parameter through WithParamInterface because ApplicationTest is already a Test;
// TestWithParam would bring in a second Test base.
class ApplicationOpenUrlTest : public ApplicationTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(ApplicationOpenUrlTest, Application_OpenUrlPassesOnlyWebAndStoreLinks) {
    std::vector<std::string> opened;
    // The handler collects links instead of opening them, so an accepted link can be compared and
    // a refused one leaves the list empty.
    Application::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;

    Application::OpenURL(GetParam().url);

    // Both sides check the log as well: an accepted link adds no error, a refused one exactly one.
    if (GetParam().opened) {
        EXPECT_EQ(opened, std::vector<std::string>{GetParam().url});
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    } else {
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(log.Count(LogType::Error), 1u);
    }
}

// The scheme is matched in any letter case and a space in the query is allowed. Refused are other
// schemes, a missing scheme, "https:" with nothing after it, a leading dash that a command could
// read as an option, and a line break even behind a good scheme.
INSTANTIATE_TEST_SUITE_P(Schemes, ApplicationOpenUrlTest,
                         ::testing::Values(UrlCase{"http://example.org/page", true},
                                           UrlCase{"https://example.org/?q=a b", true},
                                           UrlCase{"market://details?id=org.velmora.game", true},
                                           UrlCase{"HTTPS://EXAMPLE.ORG", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"ftp://example.org/file", false},
                                           UrlCase{"", false},
                                           UrlCase{"https:", false},
                                           UrlCase{"example.org/page", false},
                                           UrlCase{"-https://example.org", false},
                                           UrlCase{"https://example.org/\n--help", false}));

TEST_F(ApplicationTest, Application_OpenUrlInAHeadlessRunOnlyLogs) {
    ScopedEnv headless("VELMORA_HEADLESS", "1");
    LogCapture log;
    Application::OpenURL("https://example.org");
    // The link must show up in the log as an ordinary message, not as an error.
    EXPECT_TRUE(log.Contains("https://example.org"));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(ApplicationTest, Application_OpenUrlHandsTheUrlToXdgOpenAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open that writes how many arguments it got and the first one.
    TempFolder temp;
    const fs::path opener = temp.Path() / "xdg-open";
    const fs::path out = temp.Path() / "out";
    // The script writes to a .tmp name and then renames it, so the awaited file appears complete
    // and the loop below cannot read half of it. printf repeats its format, which puts the count
    // and the argument on separate lines. The stream is a temporary, so the script is closed
    // before it is run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$VELMORA_TEST_OUT.tmp\" && "
                             "mv \"$VELMORA_TEST_OUT.tmp\" \"$VELMORA_TEST_OUT\"\n";
    // Without the execute permission the script could not be started.
    fs::permissions(opener, fs::perms::owner_all);
    ScopedEnv path("PATH", (temp.Path().string() + ":/usr/bin:/bin").c_str());
    ScopedEnv target("VELMORA_TEST_OUT", out.c_str());
    // Must be unset, since a headless run just logs the link, as the test above shows.
    ScopedEnv headless("VELMORA_HEADLESS", nullptr);
    // The link holds a space, a semicolon, quotes and a command substitution. A shell would split
    // it or run the parts, and touch would then create the file "pwned". One argument equal to the
    // link, and no such file, show that no shell took part.
    const std::string url = "https://example.org/?a=1;touch " + (temp.Path() / "pwned").string() + "&b='2' \"$(id)\"";

    Application::OpenURL(url);

    // The opener runs detached; wait for its answer (bounded, so a broken spawn fails).
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop gives up after 1000 waits of 10 ms, about ten seconds. The check is an ASSERT
    // because the lines below need the file.
    ASSERT_TRUE(fs::exists(out)) << "xdg-open never ran";
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(temp.Path() / "pwned"));
}

// ---------------------------------------------------------------------------
// Folders
// ---------------------------------------------------------------------------

TEST_F(ApplicationTest, Application_PersistentDataPathIsTheRuntimesDataFolder) {
    Harness harness;
    EXPECT_EQ(fs::path(Application::PersistentDataPath()), harness.DataFolder());
}

TEST_F(ApplicationTest, Application_PersistentDataPathFollowsTheDataDirOptionAndIsCreated) {
    TempFolder temp;
    // Neither "chosen" nor "data" exists yet, so the missing parent must be created too.
    fs::path chosen = temp.Path() / "chosen" / "data";
    RuntimeOptions options;
    options.dataFolder = chosen;
    // Built directly instead of through a Harness, so that the data folder comes from the options.
    Runtime runtime(options);

    EXPECT_EQ(fs::path(Application::PersistentDataPath()), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
}

TEST_F(ApplicationTest, Application_StorageFoldersAreSubfoldersOfTheDataFolder) {
    Harness harness;
    EXPECT_EQ(fs::path(Application::InternalStoragePath()), harness.DataFolder() / "internal");
    EXPECT_EQ(fs::path(Application::ExternalStoragePath()), harness.DataFolder() / "external");
    EXPECT_TRUE(fs::is_directory(harness.DataFolder() / "internal"));
    EXPECT_TRUE(fs::is_directory(harness.DataFolder() / "external"));
}

TEST_F(ApplicationTest, Application_StorageFolderRemovedSinceLastReadIsMadeAgain) {
    Harness harness;
    fs::path internal = Application::InternalStoragePath();
    // Deleting the folder between two calls shows that the second one looks at the disk again: it
    // gives the same path and the folder is back.
    fs::remove_all(internal);
    EXPECT_EQ(fs::path(Application::InternalStoragePath()), internal);
    EXPECT_TRUE(fs::is_directory(internal));
}

// No Harness here on purpose: without a runtime there is no data folder to answer with, and the
// environment decides.
TEST_F(ApplicationTest, Application_WithoutADataFolderTheXdgDataHomeIsUsed) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.Path().c_str());
    EXPECT_EQ(fs::path(Application::PersistentDataPath()), temp.Path() / "velmora");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "velmora"));
}

TEST_F(ApplicationTest, Application_RelativeXdgDataHomeFallsBackToTheHomeFolder) {
    TempFolder temp;
    // HOME points into the temporary folder, so the fallback does not touch the real home folder.
    ScopedEnv home("HOME", temp.Path().c_str());
    // The XDG rules ask for absolute paths and let relative ones be ignored, hence the expected
    // path under .local/share.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(fs::path(Application::PersistentDataPath()), temp.Path() / ".local" / "share" / "velmora");
}

TEST_F(ApplicationTest, Application_StreamingAssetsPathCanBePointedElsewhereAndBack) {
    Harness harness;
    // Kept so that the last check can tell that an empty path brings the built-in folder back.
    const std::string built = Application::StreamingAssetsPath();
    EXPECT_TRUE(built.ends_with("/assets/StreamingAssets"));
    // The trailing slash is given on purpose; the path must come back without it.
    Application::SetStreamingAssetsPath("/tmp/streaming/");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/tmp/streaming");
    Application::SetStreamingAssetsPath("");
    EXPECT_EQ(Application::StreamingAssetsPath(), built);
}

// ---------------------------------------------------------------------------
// Platform
// ---------------------------------------------------------------------------

TEST_F(ApplicationTest, Application_AndroidCanBeSimulatedAndIsMobile) {
    Harness harness;
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsMobilePlatform());
    // Both the platform and the mobile answer must follow the simulated value, although the
    // process still runs on Linux.
    Application::SetPlatformForTests(RuntimePlatform::Android);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::IsMobilePlatform());
}

TEST_F(ApplicationTest, Application_ReachabilityOverrideAnswersInsteadOfTheSystem) {
    Harness harness;
    Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // nullopt lifts the override. The real answer depends on the machine, so the check just rules
    // out the value forced last, which a leftover override would still give.
    Application::SetInternetReachabilityOverride(std::nullopt);
    EXPECT_NE(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(ApplicationTest, Application_TargetFrameRateIsTheRuntimesTimeSetting) {
    Harness harness;
    Application::SetTargetFrameRate(60);
    // Written through Application and read from the runtime's time data, which shows that the two
    // are one setting.
    EXPECT_EQ(harness.GetRuntime().TimeData().targetFrameRate, 60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

// ---------------------------------------------------------------------------
// Quit and the advertising identifier wait for the main loop
// ---------------------------------------------------------------------------

// Asks to quit from its first Update; counts Updates and LateUpdates in counters that
// outlive it.
class QuitFromUpdate : public MonoBehaviour {
public:
    // Both pointers must be set before the first Step, because Update and LateUpdate use them
    // without a null check. The counters belong to the test, so they can still be read once
    // quitting has destroyed the component.
    int* updates = nullptr;
    int* lateUpdates = nullptr;
    void Update() override {
        // Counting comes first, so the request is made in the Update that brings the count to 1
        // and is not repeated later.
        if (++*updates == 1) Application::Quit();
    }
    void LateUpdate() override { ++*lateUpdates; }
};

TEST_F(ApplicationTest, Application_QuitFromUpdateFinishesTheFrameAndQuitsBeforeTheNext) {
    Harness harness;
    int updates = 0, lateUpdates = 0;
    auto* quitter = GameObject::Create("quitter")->AddComponent<QuitFromUpdate>();
    quitter->updates = &updates;
    quitter->lateUpdates = &lateUpdates;
    // The raw pointer cannot tell whether its object still exists; this handle turns false once
    // the object is destroyed.
    Ref<QuitFromUpdate> handle(quitter);

    harness.Step(); // Start and the first Update, which asks to quit
    EXPECT_EQ(lateUpdates, 1) << "the asking frame runs to its end";
    EXPECT_FALSE(harness.GetRuntime().HasQuit());
    EXPECT_TRUE(handle);

    // The waiting request is carried out here before game code runs, which is why the Update count
    // stays at 1.
    harness.Step();
    EXPECT_TRUE(harness.GetRuntime().HasQuit());
    EXPECT_FALSE(handle) << "quitting destroys every object";
    EXPECT_EQ(updates, 1) << "no game code runs in the frame after the request";
}

TEST_F(ApplicationTest, Application_AdvertisingIdentifierIsAnsweredOnTheNextFrameWithNone) {
    Harness harness;
    int answers = 0;
    // The starting values differ from the expected answer, so a callback that did not run, or left
    // an argument out, would show.
    std::string id = "unset", error;
    bool tracking = true;
    // The request is accepted even though there is no identifier to give; that news comes through
    // the callback's error text.
    ASSERT_TRUE(Application::RequestAdvertisingIdentifierAsync([&](const std::string& i, bool t, const std::string& e) {
        ++answers;
        id = i;
        tracking = t;
        error = e;
    }));
    EXPECT_EQ(answers, 0) << "never answered inside the call";

    harness.Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(id, "");
    EXPECT_FALSE(tracking);
    EXPECT_EQ(error, "not supported");
    // One more frame shows that the request is dropped once answered, not answered again each
    // frame.
    harness.Step();
    EXPECT_EQ(answers, 1);
}

TEST_F(ApplicationTest, Application_AdvertisingRequestWithoutCallbackOrRuntimeIsRefused) {
    // Runs before the Harness exists, so there is no main loop that could deliver the answer. The
    // second request has a runtime but no callback; the two reasons for refusal are tested apart.
    EXPECT_FALSE(Application::RequestAdvertisingIdentifierAsync([](const std::string&, bool, const std::string&) {}));
    Harness harness;
    EXPECT_FALSE(Application::RequestAdvertisingIdentifierAsync(nullptr));
}

// ---------------------------------------------------------------------------
// Device identifier
// ---------------------------------------------------------------------------

bool IsLowerHex32(const std::string& text) {
    // The length test is needed beside the search: an empty string holds no foreign character
    // either and would pass the search alone.
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(ApplicationTest, Application_DeviceIdentifierIsKeyedFromTheMachineIdWithoutRevealingIt) {
    Harness harness;
    TempFolder temp;
    // The machine id has the same form as the result, 32 lower-case hex digits, so the form check
    // would accept the raw id as well. The comparison below is what shows that it is not handed
    // out.
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    std::ofstream(temp.Path() / "machine-id") << machineId << "\n";
    Application::SetMachineIdPathForTests(temp.Path() / "machine-id");

    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex32(id)) << id;
    EXPECT_NE(id, machineId);

    Application::SetMachineIdPathForTests(temp.Path() / "machine-id"); // forgets the cached id
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id) << "stable for the same machine";
}

TEST_F(ApplicationTest, Application_DeviceIdentifierWithoutMachineIdIsStoredAndReadBack) {
    Harness harness;
    // A path with no file behind it forces the fallback, an id kept as device_id in the data
    // folder.
    Application::SetMachineIdPathForTests(harness.DataFolder() / "no-such-machine-id");

    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex32(id)) << id;
    std::ifstream stored(harness.DataFolder() / "device_id");
    std::string line;
    std::getline(stored, line);
    EXPECT_EQ(line, id);

    // Setting the path again drops the cached id, as a new start would, so the same answer must
    // come from the stored file.
    Application::SetMachineIdPathForTests(harness.DataFolder() / "no-such-machine-id");
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id) << "the next start reads the same id";
}

TEST_F(ApplicationTest, Application_DeviceIdentifierIsWrittenSyncedThroughTheFileLayer) {
    Harness harness;
    Application::SetMachineIdPathForTests(harness.DataFolder() / "no-such-machine-id");
    // No fault is set on this backend; it serves to count the file steps made while the id is
    // written.
    FaultInjectingBackend counting;
    std::string id;
    {
        ScopedFileBackend scope(counting);
        id = Application::DeviceUniqueIdentifier();
    }
    EXPECT_GE(counting.Calls(FileStep::Sync), 1);
    // The single rename shows that the file is moved to its final name instead of being written
    // there directly.
    EXPECT_EQ(counting.Calls(FileStep::Rename), 1);
    EXPECT_EQ(Files::ReadAllText((harness.DataFolder() / "device_id").string()), id + "\n");

    // A medium that refuses the write: the id still serves this run, and a warning says so.
    std::filesystem::remove(harness.DataFolder() / "device_id");
    // With the stored file removed and the cache dropped, the next call has to make and write a
    // new id.
    Application::SetMachineIdPathForTests(harness.DataFolder() / "no-such-machine-id");
    FaultInjectingBackend faults;
    // A failing rename means that device_id cannot appear, which the last check confirms.
    faults.FailFrom(FileStep::Rename, 1);
    LogCapture log;
    {
        ScopedFileBackend scope(faults);
        EXPECT_TRUE(IsLowerHex32(Application::DeviceUniqueIdentifier()));
    }
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_FALSE(std::filesystem::exists(harness.DataFolder() / "device_id"));
}

TEST_F(ApplicationTest, Application_DamagedStoredDeviceIdentifierIsReplaced) {
    Harness harness;
    // The text has the wrong length and letters outside the hex digits, so handing it back as read
    // would fail the check below.
    std::ofstream(harness.DataFolder() / "device_id") << "not an id\n";
    Application::SetMachineIdPathForTests(harness.DataFolder() / "no-such-machine-id");
    EXPECT_TRUE(IsLowerHex32(Application::DeviceUniqueIdentifier()));
}

} // namespace
