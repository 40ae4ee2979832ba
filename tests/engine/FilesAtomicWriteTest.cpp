// Atomic replacement: whatever step of the write fails, the file keeps its old content
// and no temporary file is left beside it; a success syncs the file and its folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileSystem.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "tests/engine/FilesTestFolder.h"

using Engine::FaultInjectingBackend;
using Engine::Files;
using Engine::FileStep;
using Engine::ScopedFileBackend;
using EngineTests::FilesTestFolder;

namespace {

// The two texts differ in length, 17 and 40 bytes, as well as in value, so a file that mixes them
// matches neither.
const std::string OLD_CONTENT = "{\"gems_count\":10}";
const std::string NEW_CONTENT = "{\"gems_count\":25,\"sessions_count_key\":3}";

// One way to break a save before the new content is in place.
struct FaultCase {
    const char* name;
    // Plain function pointer, so the lambdas in the table can capture nothing and reach the
    // backend only through their argument.
    void (*arm)(FaultInjectingBackend&);
};

// Each entry stops the save at a different step. The byte limit of 5 is below the 40 bytes of the
// new content, so that save breaks partway through its data. The sync that fails here is the first
// one, for the file itself; the second, for the folder, comes after the rename and has its own
// test below.
const FaultCase FAULTS_BEFORE_RENAME[] = {
    {"OpenOfTemp", [](FaultInjectingBackend& b) { b.FailNth(FileStep::Open, 1); }},
    {"FirstWrite", [](FaultInjectingBackend& b) { b.FailNth(FileStep::Write, 1); }},
    {"ShortWriteThenFullDisk", [](FaultInjectingBackend& b) { b.LimitWrittenBytes(5); }},
    {"FsyncOfFile", [](FaultInjectingBackend& b) { b.FailNth(FileStep::Sync, 1); }},
    {"Close", [](FaultInjectingBackend& b) { b.FailNth(FileStep::Close, 1); }},
    {"Rename", [](FaultInjectingBackend& b) { b.FailNth(FileStep::Rename, 1); }},
};

// A target holding the old content, and the backend that will break the next save.
class AtomicWriteFault : public ::testing::TestWithParam<FaultCase> {
protected:
    FilesTestFolder folder;
    // Built from folder, so folder has to stay declared above it: members are initialised in
    // declaration order.
    std::string path = folder.Path("prefs.json");
    FaultInjectingBackend faults;

    void SetUp() override { FilesTestFolder::Write(path, OLD_CONTENT); }
};

} // namespace

TEST_P(AtomicWriteFault, OldFileStaysReadableAndNoTempIsLeft) {
    GetParam().arm(faults);
    {
        // Leaving this block puts the previous backend back, so the checks and the second save
        // below run without faults.
        ScopedFileBackend scope(faults);
        EXPECT_FALSE(Files::WriteAtomically(path, NEW_CONTENT));
    }
    // Proves that the save failed because of the armed fault and not for some unrelated reason.
    EXPECT_GE(faults.InjectedFailures(), 1);
    EXPECT_EQ(Files::ReadAllText(path), OLD_CONTENT);
    EXPECT_FALSE(FilesTestFolder::Present(Files::TempPathFor(path)));
    EXPECT_FALSE(Files::LastError().empty());

    // The failure leaves nothing that stops the next attempt.
    EXPECT_TRUE(Files::WriteAtomically(path, NEW_CONTENT));
    EXPECT_EQ(Files::ReadAllText(path), NEW_CONTENT);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFault, ::testing::ValuesIn(FAULTS_BEFORE_RENAME),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilesAtomicWrite, SuccessSyncsFileAndFolderAndReplacesContent) {
    FilesTestFolder folder;
    const std::string path = folder.Path("prefs.json");
    FilesTestFolder::Write(path, OLD_CONTENT);
    FaultInjectingBackend counter;
    {
        ScopedFileBackend scope(counter);
        ASSERT_TRUE(Files::WriteAtomically(path, NEW_CONTENT));
    }
    // One sync for the file's data and one for its folder, which makes the rename itself durable.
    EXPECT_EQ(counter.Calls(FileStep::Sync), 2);
    EXPECT_EQ(counter.Calls(FileStep::Rename), 1);
    EXPECT_EQ(FilesTestFolder::Read(path), NEW_CONTENT);
    EXPECT_FALSE(FilesTestFolder::Present(Files::TempPathFor(path)));
}

TEST(FilesAtomicWrite, FolderSyncFailureReportsFalseWithNewContentInPlace) {
    FilesTestFolder folder;
    const std::string path = folder.Path("prefs.json");
    FilesTestFolder::Write(path, OLD_CONTENT);
    FaultInjectingBackend faults;
    // The second sync is the folder's and follows the rename. A false result therefore does not
    // prove that the old content is still there.
    faults.FailNth(FileStep::Sync, 2);
    {
        ScopedFileBackend scope(faults);
        EXPECT_FALSE(Files::WriteAtomically(path, NEW_CONTENT));
    }
    EXPECT_EQ(FilesTestFolder::Read(path), NEW_CONTENT);
    EXPECT_FALSE(FilesTestFolder::Present(Files::TempPathFor(path)));
}

TEST(FilesAtomicWrite, LeftoverTempOfACrashIsOverwritten) {
    FilesTestFolder folder;
    const std::string path = folder.Path("prefs.json");
    // Only the temporary file exists beforehand; the target does not.
    FilesTestFolder::Write(Files::TempPathFor(path), "torn half of an old save that is longer");

    ASSERT_TRUE(Files::WriteAtomically(path, NEW_CONTENT));
    EXPECT_EQ(FilesTestFolder::Read(path), NEW_CONTENT);
    EXPECT_FALSE(FilesTestFolder::Present(Files::TempPathFor(path)));
}

TEST(FilesAtomicWrite, CreatesTheFileWhenNoneExistedAndFailsInAMissingFolder) {
    FilesTestFolder folder;
    const std::string path = folder.Path("first.json");
    ASSERT_TRUE(Files::WriteAtomically(path, NEW_CONTENT));
    EXPECT_EQ(FilesTestFolder::Read(path), NEW_CONTENT);

    // The parent folder is not created on demand, so the write fails.
    EXPECT_FALSE(Files::WriteAtomically(folder.Path("missing/first.json"), NEW_CONTENT));
}
