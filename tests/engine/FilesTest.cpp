// The file helpers' promises the storages rely on: copies and moves never overwrite,
// deleting what is not there is fine, folders come and go whole, and reads and writes
// survive short writes and report failures instead of throwing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "tests/engine/FilesTestFolder.h"

using Engine::FaultInjectingBackend;
using Engine::Files;
using Engine::FileStep;
using Engine::ScopedFileBackend;
using EngineTests::FilesTestFolder;

namespace {

// Gives each test a scratch folder and the real backend.
class FilesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no files carry over from one test
    // to the next.
    FilesTestFolder folder;

    // Writes through the test folder's helper instead of Files, so the setup does not lean on the
    // functions being tested. Tests that pass a nested name create its parent folder first.
    std::string Make(const std::string& name, const std::string& content) {
        const std::string path = folder.Path(name);
        FilesTestFolder::Write(path, content);
        return path;
    }
};

// Content bigger than one copy chunk, with a pattern that shows misplaced bytes.
std::string LargeContent() {
    // The length is 204807 bytes. Being odd, it is no multiple of an even chunk size, so the last
    // chunk is a partial one.
    std::string content(200 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        // The letters step by 7 and shift by one more every 251 bytes: index 0 gives 'a', index 1
        // gives 'h', and index 251 gives 'q' where the unshifted run would give 'p'. The whole
        // pattern repeats only after 26 * 251 = 6526 bytes, and no power of two is a multiple of
        // that, so swapped or repeated chunks of such a size show up in the comparison.
        content[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }
    return content;
}

} // namespace

TEST_F(FilesTest, Copy_RefusesToOverwriteAndLeavesBothFilesAlone) {
    const std::string from = Make("from.bson", "new");
    const std::string to = Make("to.bson", "precious");

    EXPECT_FALSE(Files::Copy(from, to));
    EXPECT_EQ(FilesTestFolder::Read(to), "precious");
    EXPECT_EQ(FilesTestFolder::Read(from), "new");
}

TEST_F(FilesTest, Copy_DuplicatesContentLargerThanOneChunk) {
    const std::string content = LargeContent();
    const std::string from = Make("big.bin", content);
    const std::string to = folder.Path("copy.bin");

    ASSERT_TRUE(Files::Copy(from, to));
    EXPECT_EQ(FilesTestFolder::Read(to), content);
    EXPECT_EQ(FilesTestFolder::Read(from), content);
}

TEST_F(FilesTest, Copy_FailingHalfwayRemovesThePartialTarget) {
    const std::string from = Make("big.bin", LargeContent());
    const std::string to = folder.Path("copy.bin");
    FaultInjectingBackend faults;
    // Failing the second write lets the first chunk land, so there really is a partial target to
    // clean up. Failing the first would leave at most an empty file.
    faults.FailNth(FileStep::Write, 2);
    ScopedFileBackend scope(faults);

    EXPECT_FALSE(Files::Copy(from, to));
    EXPECT_FALSE(FilesTestFolder::Present(to));
    EXPECT_FALSE(Files::LastError().empty());
}

TEST_F(FilesTest, Copy_OfMissingSourceFailsWithoutCreatingTarget) {
    const std::string to = folder.Path("copy.bin");
    // A missing source must not leave an empty target behind, since a later Copy or Move to that
    // name would then be refused.
    EXPECT_FALSE(Files::Copy(folder.Path("missing.bin"), to));
    EXPECT_FALSE(FilesTestFolder::Present(to));
}

TEST_F(FilesTest, Move_RefusesToOverwriteAndLeavesBothFilesAlone) {
    const std::string from = Make("player_tmp.bson", "new");
    const std::string to = Make("player.bson", "current");

    // A POSIX rename silently replaces its target, so Move has to refuse an occupied name by
    // itself. Rename, tested further down, keeps the replacing behaviour.
    EXPECT_FALSE(Files::Move(from, to));
    EXPECT_EQ(FilesTestFolder::Read(to), "current");
    EXPECT_EQ(FilesTestFolder::Read(from), "new");
}

TEST_F(FilesTest, Move_RenamesWhenTargetIsFree) {
    const std::string from = Make("player_tmp.bson", "new");
    const std::string to = folder.Path("player.bson");

    ASSERT_TRUE(Files::Move(from, to));
    EXPECT_EQ(FilesTestFolder::Read(to), "new");
    EXPECT_FALSE(FilesTestFolder::Present(from));
}

TEST_F(FilesTest, Move_RefusesAFolderAndAMissingSource) {
    std::filesystem::create_directory(folder.Path("sub"));
    // A bare rename would move a folder just as well; Move accepts files only.
    EXPECT_FALSE(Files::Move(folder.Path("sub"), folder.Path("moved")));
    EXPECT_FALSE(Files::Move(folder.Path("missing"), folder.Path("moved")));
    EXPECT_FALSE(FilesTestFolder::Present(folder.Path("moved")));
}

TEST_F(FilesTest, Rename_ReplacesAnExistingTarget) {
    const std::string from = Make("a", "new");
    const std::string to = Make("b", "old");

    ASSERT_TRUE(Files::Rename(from, to));
    EXPECT_EQ(FilesTestFolder::Read(to), "new");
    EXPECT_FALSE(FilesTestFolder::Present(from));
}

TEST_F(FilesTest, SetAside_KeepsTheNewestFewDamagedCopiesUnderTheirOwnNames) {
    const std::string path = folder.Path("save.bson");
    // Two rounds more than are kept, so the oldest copies have to fall out. With DAMAGED_KEPT at 3
    // there are five rounds: "torn 5", "torn 4" and "torn 3" remain, while 1 and 2 are gone.
    for (int round = 1; round <= Files::DAMAGED_KEPT + 2; ++round) {
        Make("save.bson", "torn " + std::to_string(round));
        const std::optional<std::string> moved = Files::SetAside(path);
        ASSERT_TRUE(moved) << round;
        // The newest copy gets the plain suffix in every round; older ones move on to .1 and then
        // .2. The returned path is therefore the same each time and names the latest damaged file
        // only until the next call.
        EXPECT_EQ(*moved, path + ".damaged");
        EXPECT_FALSE(FilesTestFolder::Present(path)) << round;
    }
    const int last = Files::DAMAGED_KEPT + 2;
    EXPECT_EQ(FilesTestFolder::Read(path + ".damaged"), "torn " + std::to_string(last));
    EXPECT_EQ(FilesTestFolder::Read(path + ".damaged.1"), "torn " + std::to_string(last - 1));
    EXPECT_EQ(FilesTestFolder::Read(path + ".damaged.2"), "torn " + std::to_string(last - 2));
    EXPECT_FALSE(FilesTestFolder::Present(path + ".damaged.3")) << "only the newest few are kept";
}

TEST_F(FilesTest, SetAside_FailingLeavesTheFileWhereItWas) {
    const std::string path = Make("save.bson", "torn");
    FaultInjectingBackend faults;
    // Breaks every rename from the first one on, so neither shifting older copies nor a further
    // attempt can succeed.
    faults.FailFrom(FileStep::Rename, 1);
    ScopedFileBackend scope(faults);
    EXPECT_FALSE(Files::SetAside(path));
    EXPECT_EQ(FilesTestFolder::Read(path), "torn");
    EXPECT_FALSE(Files::SetAside(folder.Path("missing")));
}

TEST_F(FilesTest, Delete_MissingFileIsNoFailureButAFolderIs) {
    EXPECT_TRUE(Files::Delete(folder.Path("never_there.sav")));
    // A missing parent folder counts as already deleted too, not just a missing file.
    EXPECT_TRUE(Files::Delete(folder.Path("no_folder/never_there.sav")));

    const std::string path = Make("there.sav", "x");
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(FilesTestFolder::Present(path));

    std::filesystem::create_directory(folder.Path("sub"));
    // Folders have to go through DeleteDirectory; here the folder must survive the refused call.
    EXPECT_FALSE(Files::Delete(folder.Path("sub")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("sub")));
}

TEST_F(FilesTest, Exists_TellsFilesFromFolders) {
    const std::string file = Make("a.sav", "x");
    std::filesystem::create_directory(folder.Path("sub"));

    EXPECT_TRUE(Files::Exists(file));
    EXPECT_FALSE(Files::DirectoryExists(file));
    // Exists answers for files only, so a false result does not mean that the name is free.
    EXPECT_FALSE(Files::Exists(folder.Path("sub")));
    EXPECT_TRUE(Files::DirectoryExists(folder.Path("sub")));
    EXPECT_FALSE(Files::Exists(folder.Path("missing")));
    EXPECT_FALSE(Files::DirectoryExists(folder.Path("missing")));
}

TEST_F(FilesTest, CreateDirectory_MakesEveryMissingLevel) {
    const std::string deep = folder.Path("Photos/2024/03");
    ASSERT_TRUE(Files::CreateDirectory(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // Repeating the call on a folder that is already there succeeds, so callers need not check
    // first.
    EXPECT_TRUE(Files::CreateDirectory(deep));
    // The trailing slash must not be taken for one more level with an empty name.
    EXPECT_TRUE(Files::CreateDirectory(folder.Path("Trailing/Slash/")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("Trailing/Slash")));
}

TEST_F(FilesTest, CreateDirectory_FailsWhenAFileIsInTheWay) {
    Make("blocker", "x");
    // An existing path is not enough for success: it has to be a folder. The next call meets the
    // same file as a parent instead of as the last level.
    EXPECT_FALSE(Files::CreateDirectory(folder.Path("blocker")));
    EXPECT_FALSE(Files::CreateDirectory(folder.Path("blocker/below")));
    EXPECT_EQ(FilesTestFolder::Read(folder.Path("blocker")), "x");
}

TEST_F(FilesTest, DeleteDirectory_RemovesEverythingBelowButNotWhatLinksPointAt) {
    const std::string outside = folder.Path("outside");
    std::filesystem::create_directories(outside);
    Make("outside/keep.txt", "keep");

    const std::string doomed = folder.Path("doomed");
    std::filesystem::create_directories(doomed + "/a/b");
    Make("doomed/top.txt", "1");
    Make("doomed/a/b/deep.txt", "2");
    // The link sits inside the doomed tree and leads out of it. A walk that followed links would
    // delete keep.txt, so the link itself has to be removed without entering its target.
    std::filesystem::create_directory_symlink(outside, doomed + "/a/link");

    ASSERT_TRUE(Files::DeleteDirectory(doomed));
    EXPECT_FALSE(FilesTestFolder::Present(doomed));
    EXPECT_EQ(FilesTestFolder::Read(outside + "/keep.txt"), "keep");
}

TEST_F(FilesTest, DeleteDirectory_MissingIsFineAFileIsNot) {
    EXPECT_TRUE(Files::DeleteDirectory(folder.Path("missing")));
    const std::string file = Make("file", "x");
    // The counterpart of Delete refusing a folder: a path of the wrong kind is a failure and stays
    // untouched.
    EXPECT_FALSE(Files::DeleteDirectory(file));
    EXPECT_TRUE(FilesTestFolder::Present(file));
}

TEST_F(FilesTest, ReadAllText_DropsTheByteOrderMarkOnly) {
    // The three bytes EF BB BF are the UTF-8 byte order mark. A hex escape takes in every hex
    // digit that follows it, and the brace ends the last one here.
    EXPECT_EQ(Files::ReadAllText(Make("bom.json", "\xEF\xBB\xBF{\"a\":1}")), "{\"a\":1}");
    // Starts with a non-ASCII character of two bytes, C3 A9, which has to survive: only the exact
    // mark is dropped, not just any high bytes at the start.
    EXPECT_EQ(Files::ReadAllText(Make("plain.json", "\xC3\xA9t\xC3\xA9")), "\xC3\xA9t\xC3\xA9");
    // An empty file gives an empty string, while a missing one gives no value, so callers can tell
    // the two apart.
    EXPECT_EQ(Files::ReadAllText(Make("empty.json", "")), "");
    EXPECT_EQ(Files::ReadAllText(folder.Path("missing.json")), std::nullopt);
}

TEST_F(FilesTest, WriteAllBytes_RoundTripsBinaryWithZeroBytes) {
    // Zeros at the start, in the middle and at the end would be lost by code that treats the data
    // as a C string; 0x80 and 255 cover bytes outside ASCII.
    const std::vector<std::uint8_t> bytes = {0, 1, 0, 255, 0x80, 0};
    const std::string path = folder.Path("a.poly");
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
    EXPECT_EQ(Files::ReadAllBytes(path), bytes);

    ASSERT_TRUE(Files::WriteAllText(path, "shorter"));
    EXPECT_EQ(Files::ReadAllText(path), "shorter");
}

TEST_F(FilesTest, WriteAllText_FinishesDespiteShortWrites) {
    const std::string content = LargeContent();
    FaultInjectingBackend faults;
    // Each write takes at most 1000 bytes, so the 204807 bytes need at least 205 calls, 204 full
    // ones and one of 807. The writer has to continue from where the last write stopped, and the
    // count above 200 proves that the limit was in force.
    faults.LimitBytesPerWrite(1000);
    ScopedFileBackend scope(faults);

    ASSERT_TRUE(Files::WriteAllText(folder.Path("chunked.txt"), content));
    EXPECT_GT(faults.Calls(FileStep::Write), 200);
    EXPECT_EQ(FilesTestFolder::Read(folder.Path("chunked.txt")), content);
}

TEST_F(FilesTest, WriteAllText_ReportsAFullDisk) {
    FaultInjectingBackend faults;
    // Four bytes fit and the text has twenty, so the write starts and then runs out of room.
    faults.LimitWrittenBytes(4);
    ScopedFileBackend scope(faults);

    EXPECT_FALSE(Files::WriteAllText(folder.Path("full.txt"), "more than four bytes"));
    // The message has to name the file concerned, not only the kind of error.
    EXPECT_NE(Files::LastError().find("full.txt"), std::string::npos);
}

TEST_F(FilesTest, CreateOrTruncate_EmptiesAnExistingFileAndWritesThroughTheWriter) {
    const std::string path = Make("state.sav", "old content that is long");
    {
        // The old text is much longer than the three bytes written next, so without truncation its
        // tail would still follow "new".
        std::optional<Engine::FileWriter> writer = Files::CreateOrTruncate(path);
        ASSERT_TRUE(writer.has_value());
        EXPECT_TRUE(writer->Write(std::string_view("new")));
        EXPECT_TRUE(writer->Close());
        // Writing after Close reports false and leaves the file as it was.
        EXPECT_FALSE(writer->Write(std::string_view("late")));
    }
    EXPECT_EQ(FilesTestFolder::Read(path), "new");
    EXPECT_FALSE(Files::CreateOrTruncate(folder.Path("no_such_folder/x.sav")).has_value());
}

TEST_F(FilesTest, ListFiles_FiltersByExtensionSortsAndSkipsFolders) {
    Make("b.sav", "");
    Make("a.sav", "");
    Make("c.txt", "");
    Make("noext", "");
    // A folder whose name matches the extension, so it can be left out only by its type.
    std::filesystem::create_directory(folder.Path("d.sav"));

    const auto saves = Files::ListFiles(folder.Root(), "sav");
    ASSERT_TRUE(saves.has_value());
    // b.sav was created before a.sav, so the expected order comes from sorting and not from
    // creation. The entries are full paths, not bare names.
    EXPECT_EQ(*saves, (std::vector<std::string>{folder.Path("a.sav"), folder.Path("b.sav")}));
    // The extension may be given with or without its dot.
    EXPECT_EQ(Files::ListFiles(folder.Root(), ".sav"), saves);

    const auto all = Files::ListFiles(folder.Root());
    ASSERT_TRUE(all.has_value());
    // Without an extension every file counts, noext included; the folder d.sav still does not.
    EXPECT_EQ(all->size(), 4u);
    // A folder that cannot be listed gives no value, which differs from an empty list for a folder
    // without matches.
    EXPECT_EQ(Files::ListFiles(folder.Path("missing")), std::nullopt);
}

TEST_F(FilesTest, EmptyPathFailsEveryOperationWithoutTouchingTheDisk) {
    FaultInjectingBackend counter;
    // Stays installed for the whole test, so the zero total at the end shows that each call was
    // turned down before it reached the backend.
    ScopedFileBackend scope(counter);

    EXPECT_FALSE(Files::Exists(""));
    EXPECT_FALSE(Files::DirectoryExists(""));
    EXPECT_FALSE(Files::Delete(""));
    // The empty path is tried as the source here and as the target in the Move below, so one valid
    // path does not let a call through.
    EXPECT_FALSE(Files::Copy("", "x"));
    EXPECT_FALSE(Files::Move("x", ""));
    EXPECT_FALSE(Files::Rename("", ""));
    EXPECT_FALSE(Files::CreateDirectory(""));
    EXPECT_FALSE(Files::DeleteDirectory(""));
    EXPECT_FALSE(Files::ReadAllBytes("").has_value());
    EXPECT_FALSE(Files::WriteAllText("", "x"));
    EXPECT_FALSE(Files::WriteAtomically("", "x"));
    EXPECT_FALSE(Files::FsyncFile(""));
    EXPECT_FALSE(Files::ListFiles("").has_value());
    EXPECT_FALSE(Files::CreateOrTruncate("").has_value());
    EXPECT_EQ(counter.TotalCalls(), 0);
}

TEST(FilesBackend, ScopedBackendRestoresThePreviousOneAndCountsSteps) {
    FaultInjectingBackend outer;
    FaultInjectingBackend inner;
    // Compares addresses, because what matters is which backend object is installed.
    EXPECT_EQ(&Files::Backend(), &Engine::PosixFileBackend::Shared());
    {
        ScopedFileBackend first(outer);
        {
            // Scopes nest and are undone in reverse order: the inner one gives back outer, not the
            // default.
            ScopedFileBackend second(inner);
            EXPECT_EQ(&Files::Backend(), &inner);
            Files::Exists("/");
        }
        EXPECT_EQ(&Files::Backend(), &outer);
    }
    EXPECT_EQ(&Files::Backend(), &Engine::PosixFileBackend::Shared());
    // Exists costs exactly one Stat, and it goes to the innermost backend alone; the zero for
    // outer shows that nothing is passed on to it.
    EXPECT_EQ(inner.Calls(FileStep::Stat), 1);
    EXPECT_EQ(outer.TotalCalls(), 0);
}
