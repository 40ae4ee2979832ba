// The in-memory file backend answers every file operation as the POSIX one does on a real
// folder: one script of operations (moves onto existing files, folders that are missing or
// not empty, set-aside copies, listings) runs on both and must give the same outcomes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FilesTestFolder.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/MemoryFileBackend.h"

namespace {

using Engine::Files;

// Runs the script under `root` and answers one line per step.
std::vector<std::string> Script(const std::string& root) {
    std::vector<std::string> out;
    const auto at = [&root](const std::string& relative) { return root + "/" + relative; };
    const auto step = [&out](const std::string& what, bool ok) { out.push_back(what + (ok ? ": yes" : ": no")); };
    const auto text = [&out](const std::string& what, const std::optional<std::string>& value) {
        out.push_back(what + ": " + value.value_or("(none)"));
    };
    step("write into a missing folder", Files::WriteAllText(at("a/b/f.txt"), "x"));
    step("create folders", Files::CreateDirectory(at("a/b")));
    step("folder exists", Files::DirectoryExists(at("a/b")));
    step("folder is no file", Files::Exists(at("a/b")));
    step("write", Files::WriteAllText(at("a/b/f.txt"), "first"));
    step("write another", Files::WriteAllText(at("a/b/g.txt"), "second"));
    step("move onto an existing file", Files::Move(at("a/b/f.txt"), at("a/b/g.txt")));
    step("rename over it", Files::Rename(at("a/b/f.txt"), at("a/b/g.txt")));
    text("read the renamed", Files::ReadAllText(at("a/b/g.txt")));
    step("old name is gone", Files::Exists(at("a/b/f.txt")));
    step("copy", Files::Copy(at("a/b/g.txt"), at("a/h.txt")));
    step("copy onto it again", Files::Copy(at("a/b/g.txt"), at("a/h.txt")));
    step("move a missing file", Files::Move(at("a/none.txt"), at("a/other.txt")));
    step("delete a folder as a file", Files::Delete(at("a/b")));
    step("delete a missing file", Files::Delete(at("a/none.txt")));
    const std::optional<std::string> aside = Files::SetAside(at("a/h.txt"));
    text("set aside", aside ? std::optional<std::string>(aside->substr(root.size())) : std::nullopt);
    Files::WriteAllText(at("a/h.txt"), "third");
    const std::optional<std::string> again = Files::SetAside(at("a/h.txt"));
    text("set aside again", again ? std::optional<std::string>(again->substr(root.size())) : std::nullopt);
    text("kept first", Files::ReadAllText(at("a/h.txt.damaged.1")));
    step("atomic write", Files::WriteAtomically(at("a/b/g.txt"), std::string_view("fourth")));
    text("read it", Files::ReadAllText(at("a/b/g.txt")));
    const std::optional<std::vector<std::string>> listed = Files::ListFiles(at("a"));
    std::string names;
    for (const std::string& path : listed.value_or(std::vector<std::string>{})) names += path.substr(root.size()) + " ";
    text("list", names);
    text("list with extension", std::to_string(Files::ListFiles(at("a/b"), "txt").value_or(std::vector<std::string>{}).size()));
    step("delete the tree", Files::DeleteDirectory(at("a")));
    step("tree is gone", Files::DirectoryExists(at("a")));
    text("read a missing file", Files::ReadAllText(at("a/b/g.txt")));
    return out;
}

TEST(MemoryFileBackend, AnswersEveryFileOperationAsTheDiskDoes) {
    EngineTests::FilesTestFolder folder;
    const std::vector<std::string> onDisk = Script(folder.Root());
    Engine::MemoryFileBackend memory;
    std::vector<std::string> inMemory;
    {
        Engine::ScopedFileBackend scoped(memory);
        ASSERT_TRUE(Files::CreateDirectory("/scratch"));
        inMemory = Script("/scratch");
    }
    EXPECT_EQ(inMemory, onDisk);
    EXPECT_FALSE(Files::DirectoryExists("/scratch")) << "nothing reached the disk";

    // Clear drops everything.
    Engine::ScopedFileBackend scoped(memory);
    ASSERT_TRUE(Files::WriteAllText("/scratch/kept.txt", "k"));
    memory.Clear();
    EXPECT_FALSE(Files::Exists("/scratch/kept.txt"));
    EXPECT_FALSE(Files::DirectoryExists("/scratch"));
}

} // namespace
