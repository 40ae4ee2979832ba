// Files under the internal storage folder by sandbox path: nested folders made on create,
// empty paths refused without touching the disk, failures logged instead of thrown.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation.h"
#include "storage/storages/IOHelper.h"

namespace {

// A running engine with a started foundation, so the internal storage folder is known.
class IOHelperTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so harness is already up when stage 1 starts.
    IOHelperTest() { Cairn::CairnFoundation::Instance()->RunStage1(); }

    Engine::Harness harness;
};

} // namespace

TEST_F(IOHelperTest, CreateFile_MakesMissingFoldersAndTheFileReadsBack) {
    {
        auto stream = IOHelper::CreateFile("photos/2024/puzzle_1.bytes");
        ASSERT_NE(stream, nullptr);
        *stream << "polygons";
        // Close and the end of the inner scope both come before the read, so the content checked
        // below cannot depend on a stream that is still open.
        stream->Close();
    }
    EXPECT_TRUE(IOHelper::FileExists("photos/2024/puzzle_1.bytes"));
    // Asks the engine directly for the absolute path, so FileExists is not checked only against
    // its own idea of where the file lies.
    EXPECT_TRUE(Engine::Files::Exists(IOHelper::GetAbsolutePath("photos/2024/puzzle_1.bytes").value()));
    auto input = IOHelper::OpenFile("photos/2024/puzzle_1.bytes");
    ASSERT_NE(input, nullptr);
    const std::string content((std::istreambuf_iterator<char>(*input)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "polygons");

    IOHelper::DeleteFile("photos/2024/puzzle_1.bytes");
    EXPECT_FALSE(IOHelper::FileExists("photos/2024/puzzle_1.bytes"));
    EXPECT_EQ(IOHelper::OpenFile("photos/2024/puzzle_1.bytes"), nullptr);
}

TEST_F(IOHelperTest, EmptyPath_IsRefusedWithoutTouchingTheDisk) {
    Engine::FaultInjectingBackend counter;
    Engine::ScopedFileBackend scope(counter);
    EXPECT_EQ(IOHelper::OpenFile(""), nullptr);
    EXPECT_EQ(IOHelper::CreateFile(""), nullptr);
    EXPECT_FALSE(IOHelper::FileExists(""));
    IOHelper::DeleteFile("");
    // Zero covers the delete and the existence check too, not just the two opens.
    EXPECT_EQ(counter.TotalCalls(), 0);
}

TEST_F(IOHelperTest, PathsLeavingTheStorageFolder_AreRefusedWithoutTouchingTheDisk) {
    const std::filesystem::path storage = Cairn::CairnFoundation::Instance()->InternalStoragePath();
    const std::string outside = (storage.parent_path() / "outside.bytes").string();
    // Written before any counter is installed, so this write does not show up in the counts below.
    ASSERT_TRUE(Engine::Files::WriteAllText(outside, "keep"));
    // "." and "photos/.." resolve to the storage folder itself, which is no file inside it. The
    // last entry needs its explicit length of 9, or the string would end at the embedded zero as
    // plain "photos".
    const std::string refused[] = {outside, "../outside.bytes", "photos/../../outside.bytes", "./..", ".",
                                   "photos/..", std::string("photos\0/x", 9)};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        Engine::FaultInjectingBackend counter;
        Engine::LogCapture log;
        {
            Engine::ScopedFileBackend scope(counter);
            EXPECT_EQ(IOHelper::GetAbsolutePath(path), std::nullopt);
            EXPECT_EQ(IOHelper::CreateFile(path), nullptr);
            EXPECT_EQ(IOHelper::OpenFile(path), nullptr);
            EXPECT_FALSE(IOHelper::FileExists(path));
            IOHelper::DeleteFile(path);
        }
        EXPECT_EQ(counter.TotalCalls(), 0);
        // One error for each of the five calls above, GetAbsolutePath included.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 5u);
    }
    // Had a refused path got through, CreateFile could have emptied this file or DeleteFile
    // removed it.
    EXPECT_EQ(Engine::Files::ReadAllText(outside), "keep");
    // Steps that stay inside are fine.
    EXPECT_EQ(IOHelper::GetAbsolutePath("photos/../puzzle.bytes"), (storage / "puzzle.bytes").string());
}

TEST_F(IOHelperTest, CreateFile_LogsAFailureAndAnswersNone) {
    Engine::FaultInjectingBackend faults;
    faults.FailFrom(Engine::FileStep::Open, 1);
    Engine::LogCapture log;
    {
        Engine::ScopedFileBackend scope(faults);
        EXPECT_EQ(IOHelper::CreateFile("broken.bytes"), nullptr);
    }
    // Exactly one entry: the failed open is reported once, not again by each layer it passes
    // through.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}
