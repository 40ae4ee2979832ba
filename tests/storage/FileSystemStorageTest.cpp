// The file-system and key-value storages: file and replica paths, the rotation of the
// current, backup and temporary replicas, reading around a bad current replica, refused
// saves that leave the files as they were, and entries of the key-value stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "StorageTestSupport.h"
#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "storage/storages/InMemoryKeyValueStorage.h"
#include "storage/storages/PlatformFileSystemStorage.h"
#include "storage/storages/PlayerPrefsStorage.h"

namespace {

using Cairn::BackupMode;
using Cairn::FileReplicaType;
using Cairn::FileSystemStorageScope;
using Cairn::PlatformFileSystemStorage;
using Cairn::PlatformFileSystemStorageFileDefinition;
using Engine::FileStep;
using StorageTesting::FileOf;
using StorageTesting::Present;
using StorageTesting::ReadFile;
using StorageTesting::ScratchFolder;
using StorageTesting::WriteFile;

// A small versioned record; `refuseWrite` makes writing it fail like a value the
// serializer cannot handle.
class Note final : public Cairn::ISerializableObject {
public:
    std::int32_t version = 0;
    std::string text = "first run";
    // Not described to the visitor, so it never reaches a file and a loaded note has it false.
    bool refuseWrite = false;

    void DescribeMembers(Cairn::MemberVisitor& v) override {
        // Only writing is refused. The throw comes before the first member is visited, and reading
        // the same record is unaffected.
        if (!v.IsReading() && refuseWrite) throw Cairn::SerializationException("this note cannot be written");
        v("version", version);
        v("text", text);
    }
};

Note NoteOf(int version) {
    Note note;
    note.version = version;
    // The text follows from the version, so version 5 gives "note 5", which the PlayerPrefs test
    // below expects in the stored JSON.
    note.text = "note " + std::to_string(version);
    return note;
}

// The version a load gives, or -1 for none.
int LoadedVersion(const std::shared_ptr<Cairn::ISerializableObject>& loaded) {
    // The cast gives null for a null load as well as for an object of another type, so both end as
    // -1. No test saves a version of -1.
    auto note = std::dynamic_pointer_cast<Note>(loaded);
    return note ? note->version : -1;
}

class FileSystemStorage : public ::testing::Test {
protected:
    // The definition below is given the path without an extension; the storage adds the replica
    // suffix and ".bson", and these three helpers spell out the result.
    std::string Current() const { return folder.Path("notes.bson"); }
    std::string Backup() const { return folder.Path("notes_bak.bson"); }
    std::string Temp() const { return folder.Path("notes_tmp.bson"); }

    // Has to stay above the definition: members are initialised in the order they are declared,
    // and the definition's initialiser asks this folder for its path.
    ScratchFolder folder;
    // No backup mode is passed, and the rotation tests expect a backup, so they depend on FileOf
    // choosing a mode that keeps the previous copy.
    std::shared_ptr<PlatformFileSystemStorageFileDefinition> definition = FileOf<Note>(folder.Path("notes"));
    PlatformFileSystemStorage storage;
};

// ---------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------

TEST(FileSystemStoragePaths, ScopesPlaceTheFileAndItsReplicasWithTheBsonExtension) {
    Engine::Harness harness;
    // The internal and external roots are asked of the host's instance, so the host is created
    // first.
    Cairn::CairnFoundation::CreateHost();
    const std::filesystem::path internal = Cairn::CairnFoundation::Instance()->InternalStoragePath();
    const std::filesystem::path external = Cairn::CairnFoundation::Instance()->ExternalStoragePath();
    struct Case {
        FileSystemStorageScope scope;
        std::string path;
        std::string current, backup, temp;
    };
    // Only the last extension is replaced: "shared.v2.json" becomes "shared.v2.bson", and the dot
    // in the folder "dir.d" is not taken for one. Native and Internal resolve to the same root
    // here, while None leaves the path as given.
    const std::vector<Case> cases{
        {FileSystemStorageScope::Native, "Player_FileId", (internal / "Player_FileId.bson").string(),
         (internal / "Player_FileId_bak.bson").string(), (internal / "Player_FileId_tmp.bson").string()},
        {FileSystemStorageScope::Internal, "saves/cairn_data.dat", (internal / "saves/cairn_data.bson").string(),
         (internal / "saves/cairn_data_bak.bson").string(), (internal / "saves/cairn_data_tmp.bson").string()},
        {FileSystemStorageScope::External, "shared.v2.json", (external / "shared.v2.bson").string(),
         (external / "shared.v2_bak.bson").string(), (external / "shared.v2_tmp.bson").string()},
        {FileSystemStorageScope::None, "/var/games/dir.d/state", "/var/games/dir.d/state.bson",
         "/var/games/dir.d/state_bak.bson", "/var/games/dir.d/state_tmp.bson"},
    };
    // Capturing starts before any definition exists, so the warning about the missing scope is
    // caught whether it comes from building the definition or from resolving its path.
    Engine::LogCapture log;
    PlatformFileSystemStorage storage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PlatformFileSystemStorageFileDefinition definition(c.path, &Cairn::DataType::Of<Note>(), c.scope, BackupMode::KeepPreviousCopy);
        EXPECT_EQ(storage.GetPath(definition), c.current);
        EXPECT_EQ(storage.GetPath(definition, FileReplicaType::Current), c.current);
        EXPECT_EQ(storage.GetPath(definition, FileReplicaType::Backup), c.backup);
        EXPECT_EQ(storage.GetPath(definition, FileReplicaType::Temp), c.temp);
        // A value outside the three replica kinds must throw and not quietly resolve to one of the
        // real files.
        EXPECT_THROW(storage.GetPath(definition, static_cast<FileReplicaType>(3)), Cairn::NotSupportedException);
    }
    EXPECT_TRUE(log.Contains("A scope is not specified for the file '/var/games/dir.d/state'. You have to specify it for "
                             "multi-platform support."));
}

TEST(FileSystemStoragePaths, DefinitionsRefuseAnEmptyPathOrKeyAndAMissingDataType) {
    const Cairn::DataType* type = &Cairn::DataType::Of<Note>();
    // Runs the constructor call and returns the name of the refused argument. An exception of
    // another type is not caught and fails the test. Both returns have to deduce to the same type,
    // which is why the literal is wrapped in a std::string.
    auto paramOf = [](auto make) {
        try {
            make();
        } catch (const Cairn::ArgumentException& error) {
            return error.ParamName();
        }
        return std::string("(nothing thrown)");
    };
    EXPECT_EQ(paramOf([&] { PlatformFileSystemStorageFileDefinition("", type, FileSystemStorageScope::Native, BackupMode::Disabled); }), "path");
    EXPECT_EQ(paramOf([&] { PlatformFileSystemStorageFileDefinition("a", nullptr, FileSystemStorageScope::Native, BackupMode::Disabled); }), "dataType");
    EXPECT_EQ(paramOf([&] { Cairn::PlayerPrefsStorageFileDefinition("", type); }), "key");
    EXPECT_EQ(paramOf([&] { Cairn::InMemoryKeyValueStorageFileDefinition("k", nullptr); }), "dataType");
}

// ---------------------------------------------------------------------------------------
// Replica rotation
// ---------------------------------------------------------------------------------------

TEST_F(FileSystemStorage, Rotation_FirstSaveWritesOnlyTheCurrentReplicaLaterOnesKeepThePreviousAsBackup) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    EXPECT_TRUE(Present(Current()));
    EXPECT_FALSE(Present(Backup()));
    EXPECT_FALSE(Present(Temp()));
    // The raw bytes are kept, because the backup has to be this very file moved over, not the
    // record written out again.
    const std::string first = ReadFile(Current());

    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    EXPECT_EQ(ReadFile(Backup()), first);
    EXPECT_FALSE(Present(Temp()));
    EXPECT_EQ(LoadedVersion(storage.Load(*definition)), 2);

    // The third save moves version 2 into the backup, and version 1 is gone: one older version is
    // kept, not a history.
    ASSERT_TRUE(storage.Save(*definition, NoteOf(3)));
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Current)), 3);
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Backup)), 2);
}

TEST_F(FileSystemStorage, Rotation_ASaveAfterALostCurrentReplicaKeepsTheBackupUntilTheNewOneIsIn) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    // An earlier save stopped between its two moves: only the backup holds a version.
    std::filesystem::remove(Current());
    // The leftover must neither be loaded in place of the backup nor stand in the way of the next
    // save.
    WriteFile(Temp(), "leftover of the stopped save");
    EXPECT_EQ(LoadedVersion(storage.Load(*definition)), 1);

    // There is no current replica to move, so the backup must stay at version 1. Deleting it up
    // front would leave nothing readable if this save were cut off as well.
    ASSERT_TRUE(storage.Save(*definition, NoteOf(3)));
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Current)), 3);
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Backup)), 1);
}

TEST_F(FileSystemStorage, Load_FallsBackToTheBackupWhenTheCurrentReplicaIsBad) {
    struct Case {
        const char* name;
        std::string content;
    };
    // A BSON document starts with its total length as a little-endian 32-bit number. The second
    // case keeps four of the five bytes of an empty document, and the third announces 0x20 = 32
    // bytes but holds 27. The explicit sizes are needed because a zero byte would end a C string.
    const std::vector<Case> cases{
        {"empty", ""},
        {"header only", std::string("\x05\x00\x00\x00\x00", 5).substr(0, 4)},
        {"garbage after a length header", std::string("\x20\x00\x00\x00garbage that is not BSON", 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second round on, this save meets the bad file of the round before. It still
        // leads to version 2 current and version 1 as backup, so the rounds do not need a fresh
        // folder.
        ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
        ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
        WriteFile(Current(), c.content);
        Engine::LogCapture log;
        EXPECT_EQ(LoadedVersion(storage.Load(*definition)), 1);
        EXPECT_TRUE(log.Contains("Failed to deserialize object from file " + Current())) << "the bad replica is reported";
    }
}

TEST_F(FileSystemStorage, Rotation_ADamagedCurrentReplicaIsSetAsideAndNeverPushesOutTheBackup) {
    // The save is cut off (a failed rename stands for a kill) after its first N renames.
    for (int renamesThatSucceed : {-1, 0, 1}) {
        SCOPED_TRACE("renames before the cut: " + std::to_string(renamesThatSucceed));
        // A fresh folder each round, so a ".damaged" file from an earlier round cannot satisfy the
        // checks below.
        std::filesystem::remove_all(folder.Root());
        std::filesystem::create_directories(folder.Root());
        ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
        ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
        WriteFile(Current(), "torn from outside");
        ASSERT_EQ(LoadedVersion(storage.Load(*definition)), 1) << "the game runs on the backup";

        Engine::FaultInjectingBackend faults;
        // FailFrom counts calls from 1, so with one rename allowed the second and all later ones
        // fail. With -1 no fault is set and the save runs through.
        if (renamesThatSucceed >= 0) faults.FailFrom(FileStep::Rename, renamesThatSucceed + 1);
        bool saved = false;
        {
            Engine::LogCapture log;
            // The faulty backend is in force only inside this block, so the loads below read
            // through the real one.
            Engine::ScopedFileBackend scoped(faults);
            saved = storage.Save(*definition, NoteOf(3));
        }
        EXPECT_EQ(saved, renamesThatSucceed < 0);
        EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Backup)), 1) << "the backup stays";
        // A cut save leaves no readable current replica, whether the torn file is still in place
        // or already moved, so the load answers version 1 from the backup.
        EXPECT_EQ(LoadedVersion(storage.Load(*definition)), saved ? 3 : 1);
        // The first rename moves the torn file aside. If even that one fails, the file must still
        // be under its own name, so its bytes are never lost.
        if (saved || renamesThatSucceed > 0) EXPECT_EQ(ReadFile(Current() + ".damaged"), "torn from outside");
        else EXPECT_EQ(ReadFile(Current()), "torn from outside");
    }
}

TEST_F(FileSystemStorage, Rotation_ANewRunReadsTheCurrentReplicaBackBeforeRotatingIt) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    WriteFile(Current(), "torn from outside");
    // Knows nothing of what the other storage object wrote or read, so only its own read during
    // the save can find the damage. Without that read, the torn file would be moved over the good
    // backup.
    PlatformFileSystemStorage nextRun; // saves before it has loaded anything
    {
        Engine::LogCapture log;
        ASSERT_TRUE(nextRun.Save(*definition, NoteOf(3)));
    }
    EXPECT_EQ(ReadFile(Current() + ".damaged"), "torn from outside");
    EXPECT_EQ(LoadedVersion(nextRun.Load(*definition, FileReplicaType::Backup)), 1);
    EXPECT_EQ(LoadedVersion(nextRun.Load(*definition)), 3);
}

TEST_F(FileSystemStorage, Rotation_ACurrentReplicaThisRunSawWholeIsStillReadBackBeforeRotatingIt) {
    // What the run saw earlier says nothing of a file damaged from outside since.
    for (bool loadedFirst : {false, true}) {
        SCOPED_TRACE(loadedFirst ? "read by this run" : "written by this run");
        std::filesystem::remove_all(folder.Root());
        std::filesystem::create_directories(folder.Root());
        // One storage object does everything in a round, so whatever it might remember about the
        // file is there when the damage comes.
        PlatformFileSystemStorage run;
        ASSERT_TRUE(run.Save(*definition, NoteOf(1)));
        ASSERT_TRUE(run.Save(*definition, NoteOf(2)));
        // The two rounds differ only in this load. Both must end alike, so a save may not skip its
        // read on the strength of an earlier write or load.
        if (loadedFirst) {
            ASSERT_EQ(LoadedVersion(run.Load(*definition)), 2);
        }
        WriteFile(Current(), "torn from outside");
        {
            Engine::LogCapture log;
            ASSERT_TRUE(run.Save(*definition, NoteOf(3)));
        }
        EXPECT_EQ(ReadFile(Current() + ".damaged"), "torn from outside");
        EXPECT_EQ(LoadedVersion(run.Load(*definition, FileReplicaType::Backup)), 1) << "the good backup stays";
        EXPECT_EQ(LoadedVersion(run.Load(*definition)), 3);
    }
}

TEST_F(FileSystemStorage, Rotation_ReplicasThatBothFailedToReadAreSetAsideNotDeleted) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    WriteFile(Current(), "damaged current");
    WriteFile(Backup(), "damaged backup");
    {
        // One capture spans the load and both saves, so the message about the backup is found
        // whichever save moves it.
        Engine::LogCapture log;
        EXPECT_EQ(storage.Load(*definition), nullptr);
        ASSERT_TRUE(storage.Save(*definition, NoteOf(3)));
        // The second save needs the backup name for version 3. The damaged backup must have been
        // moved away by then, or the rotation would overwrite it.
        ASSERT_TRUE(storage.Save(*definition, NoteOf(4)));
        EXPECT_TRUE(log.Contains("Set the unreadable file " + Backup() + " aside as " + Backup() + ".damaged"));
    }
    EXPECT_EQ(ReadFile(Current() + ".damaged"), "damaged current");
    EXPECT_EQ(ReadFile(Backup() + ".damaged"), "damaged backup");
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Current)), 4);
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Backup)), 3);
}

TEST_F(FileSystemStorage, Rotation_ReplicasThatFailedOneReadAreSetAsideEvenWhenTheyReadLater) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    Engine::FaultInjectingBackend faults;
    // Every read fails while the bytes on disk stay intact, so the load finds nothing although
    // versions 2 and 1 are both there.
    faults.FailFrom(FileStep::Read, 1);
    {
        Engine::LogCapture log;
        Engine::ScopedFileBackend scoped(faults);
        EXPECT_EQ(storage.Load(*definition), nullptr) << "the game starts from defaults";
    }
    // The medium works again: the defaults are saved twice, and neither old version is lost.
    Engine::LogCapture log;
    // The same storage object has to do the saving, since it is the one that saw the reads fail.
    // An ordinary rotation would find both files readable again and push them out: after 10 and
    // 11, versions 2 and 1 would be gone.
    ASSERT_TRUE(storage.Save(*definition, NoteOf(10)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(11)));
    EXPECT_TRUE(log.Contains("Set the unreadable file " + Current() + " aside as " + Current() + ".damaged"));
    // A definition's path always ends in ".bson", so the files set aside are copied to such names
    // before they can be loaded.
    ASSERT_TRUE(std::filesystem::copy_file(Current() + ".damaged", folder.Path("was_current.bson")));
    ASSERT_TRUE(std::filesystem::copy_file(Backup() + ".damaged", folder.Path("was_backup.bson")));
    // With the backup disabled a load looks at this one file only, so the version it gives cannot
    // come from another replica.
    auto wasCurrent = FileOf<Note>(folder.Path("was_current"), BackupMode::Disabled);
    auto wasBackup = FileOf<Note>(folder.Path("was_backup"), BackupMode::Disabled);
    EXPECT_EQ(LoadedVersion(storage.Load(*wasCurrent)), 2);
    EXPECT_EQ(LoadedVersion(storage.Load(*wasBackup)), 1);
    EXPECT_EQ(LoadedVersion(storage.Load(*definition)), 11);
}

TEST_F(FileSystemStorage, Rotation_AFailingReadBackStopsTheSaveAndTouchesNoReplica) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    // A new run, which has not read the current replica yet, saves first.
    PlatformFileSystemStorage nextRun;
    Engine::FaultInjectingBackend faults;
    // Here the read fails inside the save itself, with no failed load before it. The save cannot
    // tell whether the current replica is good, so it gives up, unlike in the test above, where
    // replicas that failed in a load are set aside.
    faults.FailNth(FileStep::Read, 1);
    {
        Engine::LogCapture log;
        Engine::ScopedFileBackend scoped(faults);
        EXPECT_FALSE(nextRun.Save(*definition, NoteOf(3)));
    }
    EXPECT_FALSE(Present(Current() + ".damaged")) << "a read the medium refused says nothing of the bytes";
    // Loaded through the fixture's storage and the real backend, which shows that the refused save
    // moved nothing.
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Current)), 2);
    EXPECT_EQ(LoadedVersion(storage.Load(*definition, FileReplicaType::Backup)), 1);
}

TEST_F(FileSystemStorage, Load_NeverReadsTheTemporaryReplica) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    // The temporary replica is a whole, valid copy, so the null below can only mean that it was
    // not looked at. After a single save there is no backup to fall back on either.
    ASSERT_TRUE(std::filesystem::copy_file(Current(), Temp()));
    std::filesystem::remove(Current());
    EXPECT_EQ(storage.Load(*definition), nullptr);
    EXPECT_FALSE(storage.Exists(*definition));
}

TEST_F(FileSystemStorage, Save_ThatCannotSerialiseLeavesEveryReplicaAsItWas) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    // Compared as bytes, so even a rewrite with the same content but another form would be
    // noticed.
    const std::string current = ReadFile(Current());
    const std::string backup = ReadFile(Backup());
    Note refused = NoteOf(3);
    refused.refuseWrite = true;
    Engine::LogCapture log;
    // The serializer's exception is turned into a false answer; its text goes to the log together
    // with the path of the temporary replica.
    EXPECT_FALSE(storage.Save(*definition, refused));
    EXPECT_TRUE(log.Contains("Failed to serialize object to file " + Temp()));
    EXPECT_TRUE(log.Contains("this note cannot be written"));
    EXPECT_EQ(ReadFile(Current()), current);
    EXPECT_EQ(ReadFile(Backup()), backup);
    EXPECT_FALSE(Present(Temp()));
}

TEST_F(FileSystemStorage, Save_IntoAMissingSubFolderFailsAndCreatesNoFolder) {
    auto nested = FileOf<Note>(folder.Path("missing/notes"));
    Engine::LogCapture log;
    EXPECT_FALSE(storage.Save(*nested, NoteOf(1)));
    EXPECT_TRUE(log.Contains("Failed to save file " + folder.Path("missing/notes_tmp.bson")));
    // The storage does not create parent folders for a path, so callers must see to it that they
    // exist before saving.
    EXPECT_FALSE(Present(folder.Path("missing")));
}

TEST_F(FileSystemStorage, Delete_RemovesAllThreeReplicasAndExistsLooksAtCurrentThenBackup) {
    ASSERT_TRUE(storage.Save(*definition, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*definition, NoteOf(2)));
    WriteFile(Temp(), "partial");
    // Leaves only the backup and the temporary replica. The general Exists then answers through
    // the backup, the one for the current replica does not, and Delete has to cope with the gap.
    std::filesystem::remove(Current());
    EXPECT_TRUE(storage.Exists(*definition));
    EXPECT_FALSE(storage.Exists(*definition, FileReplicaType::Current));
    EXPECT_TRUE(storage.Delete(*definition));
    EXPECT_FALSE(Present(Backup()));
    EXPECT_FALSE(Present(Temp()));
    EXPECT_FALSE(storage.Exists(*definition));
    EXPECT_TRUE(storage.Delete(*definition)) << "deleting what is not there is no failure";
}

TEST_F(FileSystemStorage, DisabledBackup_KeepsOneReplicaReplacedWholeAndIgnoresABackup) {
    auto single = FileOf<Note>(folder.Path("single"), BackupMode::Disabled);
    ASSERT_TRUE(storage.Save(*single, NoteOf(1)));
    ASSERT_TRUE(storage.Save(*single, NoteOf(2)));
    EXPECT_FALSE(Present(folder.Path("single_bak.bson")));
    EXPECT_FALSE(Present(folder.Path("single_tmp.bson")));
    EXPECT_EQ(LoadedVersion(storage.Load(*single)), 2);
    // A valid backup is planted by hand and the current file removed, so a null load proves that
    // the backup is ignored and not merely absent.
    std::filesystem::copy_file(folder.Path("single.bson"), folder.Path("single_bak.bson"));
    std::filesystem::remove(folder.Path("single.bson"));
    EXPECT_EQ(storage.Load(*single), nullptr);
    EXPECT_FALSE(storage.Exists(*single));
}

TEST_F(FileSystemStorage, DisabledBackup_AnUnreadableReplicaIsSetAsideBeforeTheNewOneReplacesIt) {
    auto single = FileOf<Note>(folder.Path("single"), BackupMode::Disabled);
    WriteFile(folder.Path("single.bson"), "damaged");
    Engine::LogCapture log;
    // Having no backup does not allow a file that cannot be read to be overwritten: it is kept
    // under ".damaged", and the new version takes its place.
    ASSERT_TRUE(storage.Save(*single, NoteOf(1)));
    EXPECT_EQ(ReadFile(folder.Path("single.bson.damaged")), "damaged");
    EXPECT_EQ(LoadedVersion(storage.Load(*single)), 1);
}

TEST_F(FileSystemStorage, UnknownBackupMode_IsRefusedWithAnError) {
    auto odd = FileOf<Note>(folder.Path("odd"), static_cast<BackupMode>(5));
    // An unsupported mode throws, while a failing medium or serializer only makes Save answer
    // false, so callers cannot mistake one for the other.
    EXPECT_THROW(storage.Save(*odd, NoteOf(1)), Cairn::NotSupportedException);
    EXPECT_THROW(storage.Load(*odd), Cairn::NotSupportedException);
    // Written out by hand because EXPECT_THROW checks the type but gives no access to the message.
    try {
        storage.Exists(*odd);
        ADD_FAILURE() << "nothing thrown";
    } catch (const Cairn::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "Backup mode '5' is not supported");
    }
}

// ---------------------------------------------------------------------------------------
// Definitions of another kind
// ---------------------------------------------------------------------------------------

TEST_F(FileSystemStorage, DefinitionOfAnotherKind_IsRefusedByEveryStorage) {
    Cairn::InMemoryKeyValueStorageFileDefinition memory("notes", &Cairn::DataType::Of<Note>());
    Engine::LogCapture log;
    // Unlike an unknown backup mode, a definition meant for another storage does not throw: the
    // calls answer false or null and the log names the definition's type.
    EXPECT_FALSE(storage.Save(memory, NoteOf(1)));
    EXPECT_EQ(storage.Load(memory), nullptr);
    EXPECT_FALSE(storage.Exists(memory));
    EXPECT_TRUE(log.Contains("Unsupported file definition type: Cairn.InMemoryKeyValueStorageFileDefinition"));

    Cairn::InMemoryKeyValueStorage keyValue;
    // Cleared so that the check below sees only what the key-value storage logs.
    log.Clear();
    EXPECT_FALSE(keyValue.Save(*definition, NoteOf(1)));
    EXPECT_EQ(keyValue.Load(*definition), nullptr);
    EXPECT_FALSE(keyValue.Delete(*definition));
    EXPECT_TRUE(log.Contains("Unsupported file definition type: Cairn.PlatformFileSystemStorageFileDefinition"));
}

// ---------------------------------------------------------------------------------------
// Key-value storages
// ---------------------------------------------------------------------------------------

TEST(KeyValueStorage, InMemory_HoldsJsonTextForTheRunAndReportsAMissingKey) {
    Cairn::InMemoryKeyValueStorage storage;
    Cairn::InMemoryKeyValueStorageFileDefinition definition("notes", &Cairn::DataType::Of<Note>());
    {
        Engine::LogCapture log;
        EXPECT_EQ(storage.Load(definition), nullptr);
        EXPECT_TRUE(log.Contains("Failed to get data by key notes"));
    }
    EXPECT_FALSE(storage.Exists(definition));
    ASSERT_TRUE(storage.Save(definition, NoteOf(4)));
    EXPECT_TRUE(storage.Exists(definition));
    EXPECT_EQ(LoadedVersion(storage.Load(definition)), 4);
    EXPECT_TRUE(storage.Delete(definition));
    // Deleting a key that is already gone answers false here, whereas the file storage answers
    // true when there is nothing to delete.
    EXPECT_FALSE(storage.Delete(definition));
}

TEST(KeyValueStorage, PlayerPrefs_StoresTheObjectsJsonTextUnderItsKey) {
    // The preferences belong to the whole process, so keys left by another test are cleared first,
    // and the last line leaves the store empty for the tests that follow.
    Engine::PlayerPrefs::DeleteAll();
    Cairn::PlayerPrefsStorage storage;
    Cairn::PlayerPrefsStorageFileDefinition definition("note_key", &Cairn::DataType::Of<Note>());
    ASSERT_TRUE(storage.Save(definition, NoteOf(5)));
    // The text is read past the storage, straight from the preferences. It carries the members in
    // the order in which Note describes them, and no trace of refuseWrite.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("note_key"), R"({"version":5,"text":"note 5"})");
    EXPECT_EQ(LoadedVersion(storage.Load(definition)), 5);

    // Broken text is planted under the same key behind the storage's back. Load must answer null
    // and log the key, and Delete must still remove the entry without having to parse it.
    Engine::PlayerPrefs::SetString("note_key", "{not json");
    Engine::LogCapture log;
    EXPECT_EQ(storage.Load(definition), nullptr);
    EXPECT_TRUE(log.Contains("Failed to deserialize object from data by key note_key"));
    EXPECT_TRUE(storage.Delete(definition));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("note_key"));
    Engine::PlayerPrefs::DeleteAll();
}

} // namespace
