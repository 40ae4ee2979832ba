// A save of a platform storage file broken at every single step on the medium (through the
// engine's fault-injecting file backend): each broken save answers false, the previous
// version stays readable, and the next save goes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StorageTestSupport.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "storage/storages/PlatformFileSystemStorage.h"

namespace {

using Cairn::FileReplicaType;
using Engine::FileStep;

// A record with one version number.
class Counter final : public Cairn::ISerializableObject {
public:
    std::int64_t value = -1;
    void DescribeMembers(Cairn::MemberVisitor& v) override { v("value", value); }
};

Counter CounterOf(std::int64_t value) {
    Counter counter;
    counter.value = value;
    return counter;
}

std::int64_t ValueOf(const std::shared_ptr<Cairn::ISerializableObject>& loaded) {
    auto counter = std::dynamic_pointer_cast<Counter>(loaded);
    return counter ? counter->value : -1;
}

class FileSystemStorageFault : public ::testing::Test {
protected:
    // Two saves through the real backend: version 2 current, version 1 as backup.
    void Prepare() {
        std::filesystem::remove_all(folder.Root());
        std::filesystem::create_directories(folder.Root());
        ASSERT_TRUE(storage.Save(*definition, CounterOf(1)));
        ASSERT_TRUE(storage.Save(*definition, CounterOf(2)));
    }

    StorageTesting::ScratchFolder folder;
    std::shared_ptr<Cairn::PlatformFileSystemStorageFileDefinition> definition =
        StorageTesting::FileOf<Counter>(folder.Path("counter"));
    Cairn::PlatformFileSystemStorage storage;
};

TEST_F(FileSystemStorageFault, EveryStepOfASaveThatFailsLeavesThePreviousVersionReadable) {
    // How often a clean save uses each kind of step.
    Prepare();
    Engine::FaultInjectingBackend counting;
    {
        Engine::ScopedFileBackend scoped(counting);
        ASSERT_TRUE(storage.Save(*definition, CounterOf(3)));
    }
    ASSERT_GE(counting.Calls(FileStep::Sync), 3) << "the new version and the folder after each move are synced";
    ASSERT_EQ(counting.Calls(FileStep::Rename), 2);

    int broken = 0;
    for (FileStep step : {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename,
                          FileStep::Unlink, FileStep::Stat}) {
        for (int call = 1; call <= counting.Calls(step); ++call) {
            SCOPED_TRACE(std::string(Engine::FileStepName(step)) + " #" + std::to_string(call));
            Prepare();
            Engine::FaultInjectingBackend faulty;
            faulty.FailNth(step, call);
            bool saved = true;
            bool logged = false;
            {
                Engine::LogCapture log;
                Engine::ScopedFileBackend scoped(faulty);
                saved = storage.Save(*definition, CounterOf(3));
                logged = log.Contains("Failed to save file ");
            }
            const std::int64_t current = ValueOf(storage.Load(*definition, FileReplicaType::Current));
            const std::int64_t backup = ValueOf(storage.Load(*definition, FileReplicaType::Backup));
            if (saved) {
                // Only a complaint from closing the current replica after reading it back
                // whole cannot stop the save, which then ends as a clean one.
                EXPECT_EQ(step, FileStep::Close);
                EXPECT_EQ(current, 3);
                EXPECT_EQ(backup, 2);
            } else {
                ++broken;
                EXPECT_TRUE(logged) << "the failure is logged";
                // Version 2 is still on disk under the current or the backup name, and a load
                // gives it, or version 3 when only the last folder sync failed.
                EXPECT_TRUE(current == 2 || backup == 2) << "current " << current << ", backup " << backup;
                const std::int64_t loaded = ValueOf(storage.Load(*definition));
                EXPECT_TRUE(loaded == 2 || (loaded == 3 && step != FileStep::Rename)) << "loaded " << loaded;
            }
            EXPECT_FALSE(std::filesystem::exists(folder.Path("counter.bson.damaged"))) << "a fault of the medium is no damage";
            // The next save, with the medium well again, goes through.
            EXPECT_TRUE(storage.Save(*definition, CounterOf(4)));
            EXPECT_EQ(ValueOf(storage.Load(*definition)), 4);
        }
    }
    EXPECT_GE(broken, 10);
}

TEST_F(FileSystemStorageFault, AWriteCutShortByAFullDiskAnswersFalseAndKeepsBothVersions) {
    Prepare();
    Engine::FaultInjectingBackend full;
    full.LimitWrittenBytes(5);
    Engine::LogCapture log;
    {
        Engine::ScopedFileBackend scoped(full);
        EXPECT_FALSE(storage.Save(*definition, CounterOf(3)));
    }
    EXPECT_TRUE(log.Contains("Failed to save file " + folder.Path("counter_tmp.bson")));
    EXPECT_EQ(ValueOf(storage.Load(*definition, FileReplicaType::Current)), 2);
    EXPECT_EQ(ValueOf(storage.Load(*definition, FileReplicaType::Backup)), 1);
    EXPECT_FALSE(StorageTesting::Present(folder.Path("counter_tmp.bson"))) << "the torn temporary replica is removed";
}

TEST_F(FileSystemStorageFault, AFailingReadOfTheCurrentReplicaFallsBackToTheBackup) {
    Prepare();
    Engine::FaultInjectingBackend faulty;
    faulty.FailNth(FileStep::Read, 1);
    Engine::LogCapture log;
    Engine::ScopedFileBackend scoped(faulty);
    EXPECT_EQ(ValueOf(storage.Load(*definition)), 1);
    EXPECT_TRUE(log.Contains("Failed to load file " + folder.Path("counter.bson")));
}

} // namespace
