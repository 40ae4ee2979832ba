// Clearing all storage files while the game keeps running: the clear-data wipe at launch
// must leave fresh data objects, saveable (registered and cached again), while the
// personal-data wipe must leave nothing on disk and nothing that a later save could write.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "StorageEngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "storage/storages/StorageFileWrapper.h"

namespace {

using Cairn::StorageFilesDataManager;
using Cairn::StoragesManager;
using StorageTesting::Present;

// Storage-file data kept through the wrapper rather than the singleton base.
class GallerySettings final : public Cairn::IStorageFileData {
public:
    std::int32_t columns = 1;
    void ResetToDefault() override { columns = 3; }
    void DescribeMembers(Cairn::MemberVisitor& v) override { v("columns", columns); }
};

// A player file and a wrapper-held file, both loaded, changed and saved twice (so every
// replica exists) before the test clears anything.
class StorageFileClearData : public StorageTesting::StorageEngineFixture {
protected:
    StorageFileClearData() {
        settings = std::make_unique<Cairn::StorageFileWrapper<GallerySettings>>();
        Player& player = Player::Instance();
        player.CompletedArtworks = 12;
        player.TapticEnabled = false;
        settings->Data()->columns = 5;
        PauseAndResume();
        PauseAndResume();
    }

    bool AnyReplicaPresent(const std::string& fileId) const {
        return Present(InternalFile(fileId + ".bson")) || Present(InternalFile(fileId + "_bak.bson")) ||
               Present(InternalFile(fileId + "_tmp.bson"));
    }

    // Quits and starts again on the same folder, the internal storage files put back as they
    // were before the quit: a new run without the save that quitting makes.
    void RestartWithoutTheQuitSave() {
        const std::filesystem::path internal = Cairn::CairnFoundation::Instance()->InternalStoragePath();
        const std::filesystem::path kept = folder.Root() / "kept";
        std::filesystem::copy(internal, kept, std::filesystem::copy_options::recursive);
        settings.reset();
        Restart();
        std::filesystem::remove_all(internal);
        std::filesystem::copy(kept, internal, std::filesystem::copy_options::recursive);
    }

    std::unique_ptr<Cairn::StorageFileWrapper<GallerySettings>> settings;
};

class StorageFileClearDataWrite;

// How the changes made after the clear are written.
struct WriteCase {
    const char* name;
    void (StorageFileClearDataWrite::*write)();
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class StorageFileClearDataWrite : public StorageFileClearData, public ::testing::WithParamInterface<WriteCase> {
public:
    void SaveEach() {
        Player::Instance().Save();
        settings->Save();
    }
    void PauseTheApp() { PauseAndResume(); }
};

TEST_P(StorageFileClearDataWrite, ClearData_ResetThenChangedDataReachesTheDiskAndAFreshLoadReadsIt) {
    Player& player = Player::Instance();
    ASSERT_TRUE(Present(InternalFile("Player_FileId_bak.bson")));

    // Members ResetToDefault leaves alone, which a start without files gives their defaults.
    player.PhotoIdx = 7;
    player.GameIsRated = true;
    player.FinishedCount = 9;
    const auto oldSettings = settings->Data();

    StorageFilesDataManager::Instance().DeleteAllFilesAndResetData();
    EXPECT_FALSE(AnyReplicaPresent("Player_FileId"));
    EXPECT_FALSE(AnyReplicaPresent("GallerySettings_FileId"));
    Player& fresh = Player::Instance();
    EXPECT_NE(&fresh, &player) << "a fresh object, as a start after the wipe makes";
    EXPECT_EQ(fresh.CompletedArtworks, 0);
    EXPECT_TRUE(fresh.TapticEnabled);
    EXPECT_EQ(fresh.PhotoIdx, 0);
    EXPECT_FALSE(fresh.GameIsRated);
    EXPECT_EQ(fresh.FinishedCount, 0);
    EXPECT_EQ(&Player::Instance(), &fresh) << "kept from then on";
    EXPECT_NE(settings->Data(), oldSettings) << "the wrapper takes the fresh object too";
    EXPECT_EQ(settings->Data()->columns, 3);

    fresh.CompletedArtworks = 1;
    settings->Data()->columns = 4;
    {
        Engine::LogCapture log;
        (this->*GetParam().write)();
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "no 'file not loaded' after the clear";
    }
    EXPECT_TRUE(Present(InternalFile("Player_FileId.bson")));
    EXPECT_TRUE(Present(InternalFile("GallerySettings_FileId.bson")));

    // A new run on the same folder, without the save that quitting would make.
    RestartWithoutTheQuitSave();
    Player& reloaded = Player::Instance();
    EXPECT_NE(&reloaded, &fresh);
    EXPECT_EQ(reloaded.CompletedArtworks, 1);
    EXPECT_TRUE(reloaded.TapticEnabled) << "the reset value was written, not the one before the clear";
    EXPECT_EQ(reloaded.PhotoIdx, 0);
    EXPECT_FALSE(reloaded.GameIsRated);
    EXPECT_EQ(reloaded.FinishedCount, 0);
    Cairn::StorageFileWrapper<GallerySettings> reloadedSettings;
    EXPECT_EQ(reloadedSettings.Data()->columns, 4);
}

INSTANTIATE_TEST_SUITE_P(Writes, StorageFileClearDataWrite,
                         ::testing::Values(WriteCase{"ExplicitSave", &StorageFileClearDataWrite::SaveEach},
                                           WriteCase{"LatePause", &StorageFileClearDataWrite::PauseTheApp}),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(StorageFileClearData, ClearData_ARegisteredFileNotYetLoadedIsDeletedButStaysRegistered) {
    auto declared = Cairn::StorageFileUtils::GenerateDefaultFileDefinition<GallerySettings>("Declared_FileId");
    StoragesManager& registry = StoragesManager::Instance();
    ASSERT_TRUE(registry.RegisterFileDefinition(declared));
    ASSERT_TRUE(registry.SaveFile(*declared, GallerySettings{}));
    ASSERT_TRUE(Present(InternalFile("Declared_FileId.bson")));

    StorageFilesDataManager& cache = StorageFilesDataManager::Instance();
    cache.DeleteAllFilesAndResetData();
    EXPECT_FALSE(Present(InternalFile("Declared_FileId.bson")));
    EXPECT_EQ(registry.GetFileDefinition("Declared_FileId"), declared);
    EXPECT_FALSE(cache.IsDataLoaded("Declared_FileId")) << "only what was loaded is cached again";
    EXPECT_TRUE(cache.LoadData("Declared_FileId", [] { return std::make_shared<GallerySettings>(); }))
        << "a load by file id alone still finds its definition";
}

TEST_F(StorageFileClearData, PlainWipe_LeavesNothingOnDiskNothingCachedAndNothingForALaterSaveToWrite) {
    Player& player = Player::Instance();
    StorageFilesDataManager& cache = StorageFilesDataManager::Instance();
    cache.UnloadAndDeleteAllFiles();

    EXPECT_FALSE(cache.IsDataLoaded("Player_FileId"));
    EXPECT_FALSE(cache.IsDataLoaded("GallerySettings_FileId"));
    EXPECT_FALSE(StoragesManager::Instance().IsFileRegistered("Player_FileId"));
    EXPECT_EQ(player.CompletedArtworks, 12) << "the wipe itself resets nothing";
    {
        Engine::LogCapture log;
        settings->Save();
        EXPECT_TRUE(log.Contains("Error! StorageFilesDataManager.Save() - file not loaded : fileId = 'GallerySettings_FileId'"));
    }
    PauseAndResume();
    EXPECT_FALSE(AnyReplicaPresent("Player_FileId"));
    EXPECT_FALSE(AnyReplicaPresent("GallerySettings_FileId"));
}

} // namespace
