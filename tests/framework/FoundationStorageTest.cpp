// Where the foundation says the app's storage lives: the engine's data folder on the
// desktop once the native part runs, the Java side's answers on Android.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "FoundationTestSupport.h"
#include "engine/testing/FakeJavaClass.h"

namespace {

using namespace FoundationTesting;
using Cairn::CairnFoundation;

class FoundationStorage : public FoundationFixture {};

TEST_F(FoundationStorage, Desktop_BothFoldersAreTheEngineDataFolderOnceTheNativePartRuns) {
    CairnFoundation& foundation = StartNative();
    const std::string dataPath = Engine::Application::PersistentDataPath();
    // Compared as paths, not as text, because the harness gives its folder as a path while the
    // engine gives a string.
    EXPECT_EQ(std::filesystem::path(dataPath), harness->DataFolder());
    EXPECT_EQ(foundation.InternalStoragePath(), dataPath);
    EXPECT_EQ(foundation.ExternalStoragePath(), dataPath);
}

TEST_F(FoundationStorage, Desktop_FoldersAreRefusedBeforeTheNativeStart) {
    // The foundation exists but stage 1 has not run, and the desktop getters refuse with an
    // exception instead of returning an empty path.
    CairnFoundation& foundation = *CairnFoundation::Instance();
    EXPECT_THROW(foundation.InternalStoragePath(), std::logic_error);
    EXPECT_THROW(foundation.ExternalStoragePath(), std::logic_error);
}

TEST_F(FoundationStorage, Android_FoldersComeFromTheJavaSideEvenWhenTheNativeStartFailed) {
    // Must come before StartNative(), since the platform decides which foundation is made.
    Engine::Application::SetPlatformForTests(Engine::RuntimePlatform::Android);
    auto java = Engine::FakeJavaClass::Install("org.cairn.foundation.Foundation");
    // Only "start" fails; the fake still answers its other methods.
    java->Fail("start", "java.lang.IllegalStateException: no activity");
    java->Answer("getInternalStoragePath", "/data/user/0/app/files");
    java->Answer("getExternalStoragePath", "/storage/emulated/0/Android/data/app/files");

    CairnFoundation& foundation = StartNative();
    ASSERT_FALSE(foundation.NativeStarted());
    // Unlike the desktop getters, these do not ask whether the native part started, so the app can
    // find its storage even after a failed start.
    EXPECT_EQ(foundation.InternalStoragePath(), "/data/user/0/app/files");
    EXPECT_EQ(foundation.ExternalStoragePath(), "/storage/emulated/0/Android/data/app/files");
}

} // namespace
