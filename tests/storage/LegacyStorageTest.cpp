// The older file store: names of the three copies, saves that rotate active and backup,
// failed saves that keep both, loads that fall back to the backup (and answer false when a
// broken copy has nothing in its place), broken files left on disk, moves, copies and
// deletes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "StorageTestSupport.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation.h"
#include "storage/json/JsonBinaryFormatter.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonValue.h"
#include "storage/storages/Storage.h"
#include "storage/storages/StorageExceptions.h"

namespace {

using Cairn::Storage;
using Cairn::StorageScope;
using StorageTesting::Present;
using StorageTesting::ReadFile;
using StorageTesting::WriteFile;

// Gives each test a running harness and the path of the storage folder, along with helpers that go
// through the store for texts and trees.
class LegacyStorageTest : public ::testing::Test {
protected:
    LegacyStorageTest() {
        // The harness member is built before this body runs, so it is already in place when stage
        // 1 starts. The storage path is asked for after that stage.
        Cairn::CairnFoundation::Instance()->RunStage1();
        folder = Cairn::CairnFoundation::Instance()->InternalStoragePath();
    }

    // Joins the path by hand, so the tests can look at files on disk without asking the store
    // itself.
    std::string At(const std::string& file) const { return (std::filesystem::path(folder) / file).string(); }

    static void SaveText(const std::string& name, const std::string& text) {
        Storage::Save(name, [&](Cairn::StorageFileStream& stream) { stream << text; });
    }
    static std::string LoadText(const std::string& name, StorageScope scope) {
        std::string text;
        // Reads up to a zero byte or the end of the file, so line breaks stay in the text. A
        // missing copy is not told apart from an empty one: both give an empty string unless Load
        // raises.
        Storage::Load(name, scope, [&](Cairn::StorageFileStream& stream) { std::getline(stream, text, '\0'); }, nullptr);
        return text;
    }
    static Cairn::Json::JsonNodePtr Tree(int value) {
        auto object = std::make_shared<Cairn::Json::JsonObject>();
        object->Set("v", std::int32_t{value});
        return object;
    }

    Engine::Harness harness;
    std::string folder;
};

TEST_F(LegacyStorageTest, CopyNamesPutTheSuffixBeforeTheExtension) {
    struct Case {
        const char* name;
        const char* backup;
        const char* temp;
    };
    // A dot counts as the start of the extension just when it is the last one and lies in the file
    // name itself. "dir.v2/save" therefore gets its suffix at the end, and "a/b.c.d" gets it
    // before ".d".
    for (const Case& c : {Case{"player.dat", "player_old.dat", "player_tmp.dat"}, Case{"save", "save_old", "save_tmp"},
                          Case{"dir.v2/save", "dir.v2/save_old", "dir.v2/save_tmp"}, Case{"a/b.c.d", "a/b.c_old.d", "a/b.c_tmp.d"}}) {
        EXPECT_EQ(Storage::GetFileName(c.name, StorageScope::Active), c.name);
        EXPECT_EQ(Storage::GetFileName(c.name, StorageScope::Backup), c.backup);
        EXPECT_EQ(Storage::GetFileName(c.name, StorageScope::Temp), c.temp);
    }
    EXPECT_EQ(Storage::GetFilePath("player.dat", StorageScope::Backup), At("player_old.dat"));
    try {
        // The cast makes a value outside the three known scopes. Its number must appear in the
        // message.
        Storage::GetFileName("player.dat", static_cast<StorageScope>(7));
        FAIL() << "an unknown scope must raise";
    } catch (const Cairn::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "StorageScope '7' is not supported.");
    }
}

TEST_F(LegacyStorageTest, SavesRotateActiveIntoBackupAndLeaveNoTemporaryCopy) {
    SaveText("player.dat", "one");
    EXPECT_EQ(ReadFile(At("player.dat")), "one");
    // The first save finds no active copy to turn into a backup.
    EXPECT_FALSE(Present(At("player_old.dat")));
    SaveText("player.dat", "two");
    SaveText("player.dat", "three");
    EXPECT_EQ(ReadFile(At("player.dat")), "three");
    // The third save pushed "two" into the backup and "one" out of existence: one older state is
    // kept, not a history.
    EXPECT_EQ(ReadFile(At("player_old.dat")), "two");
    EXPECT_FALSE(Present(At("player_tmp.dat")));
}

TEST_F(LegacyStorageTest, FailedSaveKeepsBothCopies) {
    SaveText("player.dat", "old");
    SaveText("player.dat", "current");
    EXPECT_THROW(Storage::Save("player.dat",
                               [](Cairn::StorageFileStream& stream) {
                                   // Some text has already gone to the stream when the writer
                                   // fails, so the test shows that a partial save never reaches
                                   // the active copy. The writer's own exception comes through to
                                   // the caller.
                                   stream << "half";
                                   throw std::runtime_error("writer failed");
                               }),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(At("player.dat")), "current");
    EXPECT_EQ(ReadFile(At("player_old.dat")), "old");
    // An unwritable JSON value fails the same way.
    auto bad = std::make_shared<Cairn::Json::JsonObject>();
    // A value that was never set can't be serialized. Here that surfaces as a FormatException,
    // after the object has been begun.
    bad->Set("e", Cairn::Json::JsonNodePtr(std::make_shared<Cairn::Json::JsonValue>()));
    EXPECT_THROW(Storage::SaveJson("player.dat", bad), Cairn::Json::FormatException);
    EXPECT_EQ(ReadFile(At("player.dat")), "current");
}

TEST_F(LegacyStorageTest, LoadFallsBackToTheBackupAndReportsBrokenCopies) {
    enum State { Missing, Good, Broken };
    struct Case {
        State active, backup;
        bool answer;
        // The active copy holds 1 and the backup 2, so the value also tells which copy was read.
        int expectedValue; // -1: nothing read
        int activeErrors, backupErrors;
    };
    // A missing copy is no error: with both missing the answer is true and nothing is read. A good
    // active copy ends the search, so a broken backup behind it goes unreported. The answer is
    // false when a broken copy was met and no good one was found.
    const Case cases[] = {
        {Missing, Missing, true, -1, 0, 0}, {Good, Broken, true, 1, 0, 0},     {Broken, Good, true, 2, 1, 0},
        {Broken, Missing, false, -1, 1, 0}, {Broken, Broken, false, -1, 1, 1}, {Missing, Good, true, 2, 0, 0},
        {Missing, Broken, false, -1, 0, 1},
    };
    const std::string broken = "\x07 not a tree";
    auto place = [&](State state, const std::string& file, int value) {
        // Clears what the previous case left, so that Missing really means there is no file.
        std::filesystem::remove(At(file));
        if (state == Missing) return;
        if (state == Broken) {
            WriteFile(At(file), broken);
            return;
        }
        std::ostringstream out;
        // LoadJson expects the binary form, so good copies are written with the binary formatter,
        // straight to disk and without the store's rotation.
        Cairn::Json::JsonBinaryFormatter().Serialize(out, Tree(value));
        WriteFile(At(file), out.str());
    };
    for (const Case& c : cases) {
        place(c.active, "player.dat", 1);
        place(c.backup, "player_old.dat", 2);
        // A new capture for each case, begun after the files are placed, keeps messages from
        // earlier cases out of the checks.
        Engine::LogCapture log;
        int activeErrors = 0, backupErrors = 0;
        // The object starts empty, so "v" reads as -1 unless the load has filled it.
        auto node = std::make_shared<Cairn::Json::JsonObject>();
        const bool answer = Storage::LoadJson(
            "player.dat", node.get(), [&](const std::exception&) { ++activeErrors; }, [&](const std::exception&) { ++backupErrors; });
        const std::string label = "active " + std::to_string(c.active) + ", backup " + std::to_string(c.backup);
        EXPECT_EQ(answer, c.answer) << label;
        EXPECT_EQ(node->OptInt32("v", -1), c.expectedValue) << label;
        EXPECT_EQ(activeErrors, c.activeErrors) << label;
        EXPECT_EQ(backupErrors, c.backupErrors) << label;
        // The message names the file by its plain name whichever copy is broken, so a missing
        // active copy with a broken backup is also reported as 'player.dat'.
        EXPECT_EQ(log.Contains("File 'player.dat' is corrupted. Take a look to the next message for more information"),
                  c.activeErrors + c.backupErrors > 0)
            << label;
        EXPECT_EQ(log.Contains("File 'player.dat' is loaded"), c.expectedValue != -1) << label;
        // A broken copy is left on disk as it was.
        if (c.active == Broken) {
            EXPECT_EQ(ReadFile(At("player.dat")), broken) << label;
        }
        if (c.backup == Broken) {
            EXPECT_EQ(ReadFile(At("player_old.dat")), broken) << label;
        }
        // The tree form answers the same copy.
        const Cairn::Json::JsonNodePtr tree = Storage::LoadJson("player.dat");
        // This form has no separate answer: a null tree stands for nothing read and is mapped to
        // the same -1.
        EXPECT_EQ(tree ? tree->OptInt32("v", -1) : -1, c.expectedValue) << label;
    }
}

TEST_F(LegacyStorageTest, MovesCopiesAndDeletes) {
    // Two saves give a.dat both an active copy (a2) and a backup (a1), while b.dat has an active
    // copy alone. The steps below depend on this difference and on each other's results.
    SaveText("a.dat", "a1");
    SaveText("a.dat", "a2");
    SaveText("b.dat", "b1");
    // A move onto an existing active copy is the file system's error; with scopes it is false.
    EXPECT_THROW(Storage::Move("a.dat", "b.dat"), Cairn::IOException);
    EXPECT_FALSE(Storage::Move("a.dat", StorageScope::Active, "b.dat", StorageScope::Active, false));
    EXPECT_FALSE(Storage::Move("none.dat", StorageScope::Active, "b.dat", StorageScope::Active, true));

    // The backup is copied along with the active copy.
    Storage::Copy("a.dat", "c.dat", false);
    EXPECT_EQ(LoadText("c.dat", StorageScope::Active), "a2");
    EXPECT_EQ(LoadText("c.dat", StorageScope::Backup), "a1");
    // A source without backup removes the destination's.
    Storage::Copy("b.dat", "c.dat", true);
    EXPECT_EQ(LoadText("c.dat", StorageScope::Active), "b1");
    EXPECT_FALSE(Storage::FileExists("c.dat", StorageScope::Backup));
    // With false as the last argument an existing destination is an error, where the same copy
    // with true went through just above.
    EXPECT_THROW(Storage::Copy("b.dat", "c.dat", false), Cairn::IOException);

    // The move takes the backup with it, so d.dat now has both copies for the next step.
    Storage::Move("a.dat", "d.dat");
    EXPECT_FALSE(Storage::FileExists("a.dat"));
    EXPECT_EQ(LoadText("d.dat", StorageScope::Backup), "a1");

    // A null tree deletes active and backup and leaves a temporary copy alone.
    WriteFile(At("d_tmp.dat"), "left over");
    Storage::SaveJson("d.dat", nullptr);
    EXPECT_FALSE(Storage::FileExists("d.dat"));
    EXPECT_TRUE(Storage::FileExists("d.dat", StorageScope::Temp));

    // Activating without a temporary copy leaves only the backup.
    Storage::Activate("b.dat");
    EXPECT_FALSE(Storage::FileExists("b.dat", StorageScope::Active));
    EXPECT_EQ(LoadText("b.dat", StorageScope::Backup), "b1");
}

} // namespace
