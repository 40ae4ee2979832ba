// The storage registry, the cache of loaded files and the two ways a data class reaches its
// file (the singleton base and the wrapper): registration conflicts, refused operations,
// loading once, saving at every pause, and clearing all files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StorageEngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "storage/storages/InMemoryKeyValueStorage.h"
#include "storage/storages/InMemoryKeyValueStorageFileDefinition.h"
#include "storage/storages/StorageFileSingleton.h"
#include "storage/storages/StorageFileWrapper.h"

namespace {

using Cairn::StorageFilesDataManager;
using Cairn::StoragesManager;
using StorageTesting::Present;

// A play-order-like file reached through the singleton base.
class Workspace final : public Cairn::StorageFileSingleton<Workspace> {
public:
    // This value differs from the one ResetToDefault sets, so the content tells where it came
    // from: "constructed" means neither a reset nor a file touched the object, "first run" means a
    // reset, anything else a test or a file.
    std::vector<std::string> order{"constructed"};
    // The counters and the flag belong to one object and are not described to the visitor, so they
    // don't travel through the file. After a restart they start from zero and tell only what
    // happened to the new object.
    int resets = 0;
    int afterLoads = 0;
    bool instanceSetInAfterLoad = false;

    // Replaces the whole list instead of adding to it, so a reset leaves exactly one entry
    // whatever was there before.
    void ResetToDefault() override {
        order = {"first run"};
        ++resets;
    }
    // Hands over its own member, then lets the base class describe its part. A member left out
    // here would keep its constructed value after a load.
    void DescribeMembers(Cairn::MemberVisitor& v) override {
        v("order", order);
        StorageFileSingleton<Workspace>::DescribeMembers(v);
    }

protected:
    // Calling Instance() from inside the hook checks an order: the comparison holds only if the
    // singleton already hands out this very object while its after-load step runs.
    void OnAfterLoad() override {
        ++afterLoads;
        instanceSetInAfterLoad = &Instance() == this;
    }
};

// Storage-file data kept through the wrapper.
class Settings final : public Cairn::IStorageFileData {
public:
    // Constructed as 1 and reset to 10, while the tests assign other numbers (5, 6, 7, 42), so a
    // level read back shows whether it came from construction, a reset or an assignment.
    std::int32_t level = 1;
    void ResetToDefault() override { level = 10; }
    void DescribeMembers(Cairn::MemberVisitor& v) override { v("level", level); }
};

// A storage that only answers its id.
class NamedStorage final : public Cairn::IStorage {
public:
    explicit NamedStorage(std::string id) : _id(std::move(id)) {}
    const std::string& Id() const override { return _id; }
    bool Exists(const Cairn::IStorageFileDefinition&) override { return false; }
    std::shared_ptr<Cairn::ISerializableObject> Load(const Cairn::IStorageFileDefinition&) override { return nullptr; }
    bool Save(const Cairn::IStorageFileDefinition&, const Cairn::ISerializableObject&) override { return false; }
    bool Delete(const Cairn::IStorageFileDefinition&) override { return false; }

private:
    std::string _id;
};

// A definition naming a storage nobody registered.
class StraySpec final : public Cairn::IStorageFileDefinition {
public:
    // The tests pass this definition to the registry directly, without registering it, so the
    // lookup that fails is the one for the storage and not the one for the file id.
    const std::string& FileId() const override { return _fileId; }
    const std::string& StorageId() const override { return _storageId; }

private:
    std::string _fileId = "stray";
    std::string _storageId = "Nowhere_StorageId";
};

class StorageFileRegistry : public StorageTesting::StorageEngineFixture {
protected:
    void RestartApp() { Restart(); }
};

TEST_F(StorageFileRegistry, Registry_ATakenIdIsRefusedWithoutForceAndReplacedWithIt) {
    StoragesManager& registry = StoragesManager::Instance();
    // The id is already taken when the test begins, which is why the very first registration here
    // is refused.
    auto first = std::make_shared<NamedStorage>("PlatformFileSystem_StorageId");
    {
        Engine::LogCapture log;
        EXPECT_FALSE(registry.RegisterStorage(first));
        EXPECT_TRUE(log.Contains("Failed to register a storage with id = 'PlatformFileSystem_StorageId' because another "
                                 "storage with same id is already registered."));
    }
    EXPECT_TRUE(registry.RegisterStorage(first, true));

    // Two separate objects share one id, so comparing pointers shows which of them the registry
    // holds: still the first after the refusal, the second after the forced call.
    auto a = std::make_shared<Cairn::InMemoryKeyValueStorageFileDefinition>("file", &Cairn::DataType::Of<Settings>());
    auto b = std::make_shared<Cairn::InMemoryKeyValueStorageFileDefinition>("file", &Cairn::DataType::Of<Settings>());
    EXPECT_TRUE(registry.RegisterFileDefinition(a));
    {
        Engine::LogCapture log;
        EXPECT_FALSE(registry.RegisterFileDefinition(b));
        EXPECT_TRUE(log.Contains("Failed to register a storage file definition with id = 'file' because another one with "
                                 "same id is already registered."));
    }
    EXPECT_EQ(registry.GetFileDefinition("file"), a);
    EXPECT_TRUE(registry.RegisterFileDefinition(b, true));
    EXPECT_EQ(registry.GetFileDefinition("file"), b);
}

// Covers both ways to name a file. By id, the operation stops at the missing definition; by
// definition object, it gets past that and stops at the missing storage.
TEST_F(StorageFileRegistry, Registry_RefusedOperationsLogWhatWasMissingAndAnswerFalseOrNone) {
    StoragesManager& registry = StoragesManager::Instance();
    Settings data;
    StraySpec stray;
    // Each lambda turns its operation's own failure answer into true: a null pointer for a load,
    // false for save, delete and the existence check. One loop can then judge them alike.
    struct Case {
        const char* message;
        std::function<bool()> refused;
    };
    const std::vector<Case> cases{
        {"Failed to load file with id = 'ghost' because it's not registered", [&] { return registry.LoadFile("ghost") == nullptr; }},
        {"Failed to save file with id = 'ghost' because it's not registered", [&] { return !registry.SaveFile("ghost", data); }},
        {"Failed to delete file with id = 'ghost' because it's not registered", [&] { return !registry.DeleteFile("ghost"); }},
        {"Failed to check existence of file with id = 'ghost' because it's not registered", [&] { return !registry.FileExists("ghost"); }},
        {"Failed to load file (id = 'stray') because storage with id = 'Nowhere_StorageId' is not registered",
         [&] { return registry.LoadFile(stray) == nullptr; }},
        {"Failed to save file (id = 'stray') because storage with id = 'Nowhere_StorageId' is not registered",
         [&] { return !registry.SaveFile(stray, data); }},
        {"Failed to delete file (id = 'stray') because storage with id = 'Nowhere_StorageId' is not registered",
         [&] { return !registry.DeleteFile(stray); }},
        {"Failed to check existence of file (id = 'stray') because storage with id = 'Nowhere_StorageId' is not registered",
         [&] { return !registry.FileExists(stray); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new capture for each case keeps the count below to that one operation. Exactly one
        // error means a refused call stops there instead of going on and logging a second failure.
        Engine::LogCapture log;
        EXPECT_TRUE(c.refused());
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
}

TEST_F(StorageFileRegistry, Cache_ASecondLoadKeepsTheCachedObjectUnlessForcedToReadTheFileAgain) {
    StorageFilesDataManager& cache = StorageFilesDataManager::Instance();
    auto definition = Cairn::StorageFileUtils::GenerateDefaultFileDefinition<Settings>();
    // No file exists yet, so the object comes from the factory, and that too counts as a
    // successful load.
    ASSERT_TRUE(cache.LoadData(definition, [] { return std::make_shared<Settings>(); }));
    auto cached = cache.GetData<Settings>(definition);
    ASSERT_NE(cached, nullptr);
    cached->level = 5;
    cache.Save(definition);
    // From here memory and disk differ: the cached object holds 6 and the file holds 5. The loads
    // below are told apart by which number they give.
    cached->level = 6;

    // False here means that nothing new was loaded, not that the data is absent: the entry stays
    // cached.
    EXPECT_FALSE(cache.LoadData(definition, [] { return std::make_shared<Settings>(); }));
    EXPECT_EQ(cache.GetData<Settings>(definition)->level, 6) << "unsaved changes stay";
    // The factory can be null because the file exists and supplies the data. The check after it
    // asks the cache again instead of reading through the earlier pointer, which need not be the
    // object cached now.
    EXPECT_TRUE(cache.LoadData(definition, nullptr, true));
    EXPECT_EQ(cache.GetData<Settings>(definition)->level, 5) << "forced: read from the file again";
    EXPECT_EQ(cache.GetData<Workspace>(definition), nullptr) << "the cached object is not a Workspace";
}

TEST_F(StorageFileRegistry, Cache_NothingIsCachedWhenTheFileIsMissingAndTheFactoryGivesNothing) {
    StorageFilesDataManager& cache = StorageFilesDataManager::Instance();
    auto definition = Cairn::StorageFileUtils::GenerateDefaultFileDefinition<Settings>("Empty_FileId");
    EXPECT_FALSE(cache.LoadData(definition, [] { return std::shared_ptr<Cairn::IStorageFileData>(); }));
    EXPECT_FALSE(cache.IsDataLoaded(definition));
    EXPECT_TRUE(StoragesManager::Instance().IsFileRegistered("Empty_FileId")) << "the definition is registered on the way";
    // The factory would give an object, but a load by id alone first needs a registered
    // definition, so it is refused.
    EXPECT_FALSE(cache.LoadData("Unknown_FileId", [] { return std::make_shared<Settings>(); }));
    EXPECT_FALSE(cache.IsDataLoaded(""));
    EXPECT_FALSE(cache.UnloadData(""));
}

TEST_F(StorageFileRegistry, Cache_SaveOfAFileNeverLoadedLogsAndWritesNothing) {
    Engine::LogCapture log;
    StorageFilesDataManager::Instance().Save("Settings_FileId");
    EXPECT_TRUE(log.Contains("Error! StorageFilesDataManager.Save() - file not loaded : fileId = 'Settings_FileId'"));
    EXPECT_FALSE(Present(InternalFile("Settings_FileId.bson")));
}

TEST_F(StorageFileRegistry, Singleton_FirstStartResetsToDefaultsAndIsWrittenAtEachPauseWithABackupFromTheSecond) {
    Workspace& workspace = Workspace::Instance();
    // With no file on disk the new object is reset once, and the after-load hook still runs once.
    EXPECT_EQ(workspace.resets, 1);
    EXPECT_EQ(workspace.order, std::vector<std::string>{"first run"});
    EXPECT_EQ(workspace.afterLoads, 1);
    EXPECT_TRUE(workspace.instanceSetInAfterLoad);
    EXPECT_EQ(&Workspace::Instance(), &workspace);
    EXPECT_FALSE(Present(InternalFile("Workspace_FileId.bson"))) << "nothing is written before the first pause";

    PauseAndResume();
    EXPECT_TRUE(Present(InternalFile("Workspace_FileId.bson")));
    EXPECT_FALSE(Present(InternalFile("Workspace_FileId_bak.bson")));
    // The first pause had no earlier file to keep, so it left no backup. The second finds the file
    // written by the first and keeps it as the backup.
    workspace.order.push_back("second");
    PauseAndResume();
    EXPECT_TRUE(Present(InternalFile("Workspace_FileId_bak.bson")));
}

TEST_F(StorageFileRegistry, Singleton_ReadFromItsFileSkipsTheResetAndRunsOnAfterLoadOnce) {
    // Nothing is saved explicitly: the restart includes a quit, which writes the cached data. The
    // order read afterwards therefore comes from the file.
    Workspace::Instance().order = {"b", "a", "c"};
    RestartApp();
    Workspace& loaded = Workspace::Instance();
    EXPECT_EQ(loaded.order, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(loaded.resets, 0);
    EXPECT_EQ(loaded.afterLoads, 1);
    EXPECT_TRUE(loaded.instanceSetInAfterLoad);
}

TEST_F(StorageFileRegistry, Wrapper_TakesItsDefaultDataOnceAndSavesTheCachedObject) {
    Cairn::StorageFileWrapper<Settings> wrapper;
    ASSERT_NE(wrapper.Data(), nullptr);
    EXPECT_EQ(wrapper.Data()->level, 10) << "a new object reset to defaults";
    wrapper.Data()->level = 42;
    wrapper.Save();

    // The replacement holds level 1 and reaches only the wrapper, so neither the cache nor the
    // restart's save picks it up.
    auto replacement = std::make_shared<Settings>();
    wrapper.SetData(replacement);
    EXPECT_EQ(StorageFilesDataManager::Instance().GetData<Settings>("Settings_FileId")->level, 42)
        << "setting Data replaces only the wrapper's reference";
    RestartApp();
    // Default data with level 7 would be used only if no file existed. The file holds 42, which
    // matches neither 7 nor the reset value 10.
    auto given = std::make_shared<Settings>();
    given->level = 7;
    Cairn::StorageFileWrapper<Settings> again(given);
    EXPECT_EQ(again.Data()->level, 42) << "the file wins over the default data";
}

TEST_F(StorageFileRegistry, SaveAll_GoesOnPastAFileThatFailsAndLogsIt) {
    // The parent folder "missing" is not created, so writing this file fails while the rest of the
    // scratch folder stays usable.
    auto broken = StorageTesting::FileOf<Settings>((folder.Root() / "missing" / "settings").string());
    Cairn::StorageFileWrapper<Settings> failing(broken);
    // Called only for its effect: it loads a second, writable file into the cache, so that SaveAll
    // has one that can succeed beside the failing one.
    Workspace::Instance();
    Engine::LogCapture log;
    StorageFilesDataManager::Instance().SaveAll();
    EXPECT_TRUE(log.Contains("Error! StorageFilesDataManager.SaveAll() - storage file save error : fileId = '" +
                             broken->FileId() + "'"));
    EXPECT_TRUE(Present(InternalFile("Workspace_FileId.bson")));
}

TEST_F(StorageFileRegistry, UnloadAndDeleteAllFiles_InstancesKeepServingTheirSaveFindsNoFileAndTheNextStartIsFresh) {
    Workspace& workspace = Workspace::Instance();
    workspace.order = {"kept in memory"};
    // Two pauses are needed: the first writes the main file, and only the second leaves a backup
    // for the wipe to delete.
    PauseAndResume();
    PauseAndResume();
    ASSERT_TRUE(Present(InternalFile("Workspace_FileId_bak.bson")));

    StorageFilesDataManager::Instance().UnloadAndDeleteAllFiles();
    EXPECT_FALSE(Present(InternalFile("Workspace_FileId.bson")));
    EXPECT_FALSE(Present(InternalFile("Workspace_FileId_bak.bson")));
    EXPECT_EQ(&Workspace::Instance(), &workspace);
    EXPECT_EQ(workspace.order, std::vector<std::string>{"kept in memory"});
    {
        Engine::LogCapture log;
        // The object outlives the wipe but its cache entry does not. Saving goes through the
        // cache, so it ends in an error and writes nothing.
        workspace.Save();
        EXPECT_TRUE(log.Contains("Error! StorageFilesDataManager.Save() - file not loaded : fileId = 'Workspace_FileId'"));
    }
    PauseAndResume();
    EXPECT_FALSE(Present(InternalFile("Workspace_FileId.bson"))) << "the deleted files stay absent for the run";

    // The quit inside this restart has no cached entry to write either. Had it saved the old
    // object, the order would read "kept in memory" instead of the reset value.
    RestartApp();
    EXPECT_EQ(Workspace::Instance().order, std::vector<std::string>{"first run"});
}

} // namespace
