// The preference store: typed values that survive a restart exactly, writes only when
// something changed, and a damaged or unreadable file that costs the values but never
// the game.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/FilesTestFolder.h"

using Engine::FaultInjectingBackend;
using Engine::FileStep;
using Engine::LogCapture;
using Engine::LogType;
using Engine::PlayerPrefs;
using Engine::ScopedFileBackend;
using EngineTests::FilesTestFolder;

namespace {

// Drives the static preference store through saves, restarts, injected file faults and damaged
// files, and checks both the values it answers and the bytes on disk. Most tests open it in a
// scratch folder, change values, then close and reopen it to see what was really stored. The store
// is shared by the whole process, so tests close it when they are done. Tests about bad files use
// their own setup, because the file has to exist before Open reads it. Floats are compared by
// their bits, since NaN differs from itself and -0.0 equals 0.0.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// An open store in a scratch folder, closed again after the test.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // A member outlives TearDown, so the folder still exists when Close writes pending changes.
    FilesTestFolder folder;

    // Opening a folder with no preference file yet counts as success. If this assertion fails, the
    // test body is skipped.
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(folder.Root())); }
    // Without this, values and the open folder would carry over into the next test in the same
    // process.
    void TearDown() override { PlayerPrefs::Close(); }

    std::string FilePath() const { return folder.Path(PlayerPrefs::FILE_NAME); }

    // What the next run of the game would see.
    bool Restart() {
        // Close writes unsaved changes and empties memory, so whatever is read after Open came
        // from the file.
        PlayerPrefs::Close();
        return PlayerPrefs::Open(folder.Root());
    }
};

} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestartExactly) {
    // Values that a careless text form loses: 0.1 needs enough digits, -0.0 its sign, 1e-45 is the
    // smallest subnormal, and JSON has no numbers for infinity or NaN. 16777217 is 2^24 + 1, which
    // a float rounds to 16777216 before it is stored.
    const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), 16777217.0f, 3.14159274f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        PlayerPrefs::SetFloat("float_" + std::to_string(i), floats[i]);
    }
    // Passing through a float would turn 2147483647 into 2147483648, so the limits show that ints
    // keep their full precision.
    PlayerPrefs::SetInt("gems_count", std::numeric_limits<int>::max());
    PlayerPrefs::SetInt("lowest", std::numeric_limits<int>::min());
    PlayerPrefs::SetString("language", "pt-BR");
    PlayerPrefs::SetString("tricky", "quote \" backslash \\ newline \n tab \t nul \0 end");
    // Holds UTF-8 sequences of two, three and four bytes.
    PlayerPrefs::SetString("unicode", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());

    ASSERT_TRUE(Restart());

    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const std::string key = "float_" + std::to_string(i);
        ASSERT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // The default of 42 is in none of the stored values, so a failed read can't pass for a
        // good one.
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat(key, 42.0f)), Bits(floats[i])) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("gems_count"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetString("language"), "pt-BR");
    // Shorter than the literal passed in: the text ends at its embedded nul, so " end" was not
    // stored.
    EXPECT_EQ(PlayerPrefs::GetString("tricky"), "quote \" backslash \\ newline \n tab \t nul ");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value and wins over the default.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefaultBeforeAndAfterRestart) {
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetInt("sessions_count_key", 3);
    PlayerPrefs::SetString("initialized_key", "1");

    // The first pass reads values set in memory, the second those loaded from the file, so the
    // type must be saved along with the value.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
        // The int 3 is not converted to 3.0f; a getter answers only for a value set with its own
        // type.
        EXPECT_EQ(PlayerPrefs::GetFloat("sessions_count_key", -1.0f), -1.0f);
        // Text that looks like a number isn't parsed, so the built-in default 0 comes back instead
        // of 1.
        EXPECT_EQ(PlayerPrefs::GetInt("initialized_key"), 0);
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        ASSERT_TRUE(Restart());
    }
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
    PlayerPrefs::SetInt("mixed", 5);
    PlayerPrefs::SetString("mixed", "five");
    // A key holds one value whatever its type, so the int must be gone once the string is set.
    EXPECT_EQ(PlayerPrefs::GetInt("mixed", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("mixed"), "five");
    // The file groups values by type, so an int entry left behind could compete with the string on
    // load.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(PlayerPrefs::GetString("mixed"), "five");
}

TEST_F(PlayerPrefsTest, MissingKeysAnswerTheirDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));
    // Without a default argument the getters fall back to 0, 0.0f and an empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("nothing", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("nothing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nothing", "en"), "en");
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeletedAfterRestart) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // No Save follows: the deletion itself must count as a change for Close to write it.
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    // Also shows that a store emptied this way leaves a file that loads without error.
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, SaveTouchesTheDiskOnlyAfterAChange) {
    PlayerPrefs::SetFloat("play_time", 1.0f);
    ASSERT_TRUE(PlayerPrefs::Save());

    // No fault is set, so this backend just counts file calls. It is made after the first save,
    // which therefore isn't counted.
    FaultInjectingBackend counter;
    ScopedFileBackend scope(counter);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetFloat("play_time", 1.0f);
    // A new key, so this is the change that makes the next Save write.
    PlayerPrefs::SetFloat("missing_nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());
    const int callsAfterRealChange = counter.TotalCalls();
    EXPECT_GT(callsAfterRealChange, 0);

    // The same values again, NaN included, are no change.
    PlayerPrefs::SetFloat("play_time", 1.0f);
    // NaN never equals itself, so a plain float comparison would see a change each time and write
    // the file again.
    PlayerPrefs::SetFloat("missing_nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::DeleteKey("never_set");
    // True means nothing is left unsaved, even though no file was touched.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(counter.TotalCalls(), callsAfterRealChange);

    // Setting does no disk work of its own.
    PlayerPrefs::SetFloat("play_time", 2.0f);
    // The value 2.0 is still pending here. It is written when TearDown closes the store, after the
    // counting scope has ended.
    EXPECT_EQ(counter.TotalCalls(), callsAfterRealChange);
}

TEST_F(PlayerPrefsTest, CloseSavesWhatChanged) {
    PlayerPrefs::SetInt("gems_count", 40);
    PlayerPrefs::Close();
    // Close empties memory as well, so the 40 read below must come from disk.
    EXPECT_FALSE(PlayerPrefs::HasKey("gems_count"));
    ASSERT_TRUE(PlayerPrefs::Open(folder.Root()));
    EXPECT_EQ(PlayerPrefs::GetInt("gems_count"), 40);
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsTheOldFileLogsAndRetriesNextTime) {
    PlayerPrefs::SetInt("gems_count", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    // From here the file holds 10 and memory holds 25, and that gap stays open through each
    // failing pass.
    PlayerPrefs::SetInt("gems_count", 25);

    // The stages of a save that writes a temporary file and then renames it over the real one. A
    // failure at any of them must leave the real file alone.
    const FileStep steps[] = {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename};
    for (FileStep step : steps) {
        SCOPED_TRACE(Engine::FileStepName(step));
        LogCapture log;
        {
            // A fresh backend for each step starts its count at zero, so the first call of that
            // step is the one that fails.
            FaultInjectingBackend faults;
            faults.FailNth(step, 1);
            ScopedFileBackend scope(faults);
            EXPECT_FALSE(PlayerPrefs::Save());
        }
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains("prefs.json"));
        // A failed save cleans up after itself and leaves no half-written temporary file.
        EXPECT_FALSE(FilesTestFolder::Present(Engine::Files::TempPathFor(FilePath())));

        // Another process starting now would find the last good save.
        EXPECT_NE(FilesTestFolder::Read(FilePath()).find("10"), std::string::npos);
        EXPECT_EQ(FilesTestFolder::Read(FilePath()).find("25"), std::string::npos);
    }

    // Nothing was set since the failures, so this writes only because a failed save keeps its
    // change pending.
    EXPECT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(PlayerPrefs::GetInt("gems_count"), 25);
}

TEST_F(PlayerPrefsTest, SaveMakesAMissingDataFolder) {
    PlayerPrefs::Close();
    const std::string nested = folder.Path("files/data");
    // Neither of the two nested folders exists yet. Open accepts that, and Save creates them.
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(FilesTestFolder::Present(nested + "/" + PlayerPrefs::FILE_NAME));
}

TEST_F(PlayerPrefsTest, InvalidUtf8IsSavedWithoutFailing) {
    // 0xFF can't occur in UTF-8, and 0xC3 needs a continuation byte but is followed by a space.
    // JSON text has to be valid UTF-8, so such strings can't be written as they are.
    PlayerPrefs::SetString("bad\xFF", "value \xC3 broken");
    PlayerPrefs::SetInt("good", 1);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(Restart());
    // One bad string must not cost the other values. What becomes of the bad one is left open
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST(PlayerPrefsClosed, ValuesSetBeforeOpenStayInMemoryAndSaveAnswersFalse) {
    // Gives a known start whatever ran before; closing a store that isn't open is allowed.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("early", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 1);
    // There is no folder to write to, so the value lives in memory until Close drops it.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
}

// ---------------------------------------------------------------------------------------
// Damaged files
// ---------------------------------------------------------------------------------------

namespace {

// A file the store may find after a crash or a hand edit.
struct DamagedFile {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A view carries its length, which lets the content hold nul bytes.
    std::string_view content;
};

// Some entries are broken JSON, others are valid JSON with the wrong shape, type or range.
// 4294967296 is 2^32 and would become 0 if cut to 32 bits; 1e300 fits a double but not a float.
const DamagedFile DAMAGED_FILES[] = {
    {"Empty", ""},
    {"Torn", "{\"int\":{\"gems_count\":1"},
    {"NotJson", "gems_count=1"},
    {"Array", "[1,2,3]"},
    {"SectionNotObject", "{\"int\":5}"},
    {"IntAsText", "{\"int\":{\"gems_count\":\"1\"}}"},
    {"IntTooLarge", "{\"int\":{\"gems_count\":4294967296}}"},
    {"IntFractional", "{\"int\":{\"gems_count\":1.5}}"},
    {"FloatTooLarge", "{\"float\":{\"volume\":1e300}}"},
    {"FloatUnknownWord", "{\"float\":{\"volume\":\"loud\"}}"},
    {"StringAsNumber", "{\"string\":{\"language\":5}}"},
    {"NulBytes", std::string_view("\0\0\0\0", 4)},
};

// A scratch folder holding one damaged preferences file.
class PlayerPrefsDamagedFile : public ::testing::TestWithParam<DamagedFile> {
protected:
    // Not opened in a SetUp, because the damaged file has to be in place first.
    FilesTestFolder folder;
    void TearDown() override { PlayerPrefs::Close(); }
};

} // namespace

TEST_P(PlayerPrefsDamagedFile, GivesAnEmptyStoreAndOneErrorLine) {
    FilesTestFolder::Write(folder.Path(PlayerPrefs::FILE_NAME), std::string(GetParam().content));
    LogCapture log;
    // False means the file couldn't be loaded, not that the store is unusable: it is open and
    // empty.
    EXPECT_FALSE(PlayerPrefs::Open(folder.Root()));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey("gems_count"));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("language"));
    EXPECT_TRUE(log.Contains(folder.Path("prefs.json.damaged"))) << "the log says where the file went";

    // The store works on; its next save writes a new file, and the damaged one is kept aside.
    PlayerPrefs::SetInt("gems_count", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // The file set aside must match byte for byte, so its content can still be recovered by hand.
    EXPECT_EQ(FilesTestFolder::Read(folder.Path("prefs.json.damaged")), std::string(GetParam().content));
    EXPECT_TRUE(PlayerPrefs::Open(folder.Root()));
    EXPECT_EQ(PlayerPrefs::GetInt("gems_count"), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerPrefsDamagedFile, ::testing::ValuesIn(DAMAGED_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsTornFile, EveryCutOfAGoodFileLoadsAllOrNothing) {
    FilesTestFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder.Root()));
    PlayerPrefs::SetInt("gems_count", 1234);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("language", "de");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    const std::string path = folder.Path(PlayerPrefs::FILE_NAME);
    const std::string whole = FilesTestFolder::Read(path);
    ASSERT_FALSE(whole.empty());

    // Runs from an empty file to one byte short, so the complete file isn't among the cuts.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        FilesTestFolder::Write(path, whole.substr(0, cut));
        LogCapture log;
        const bool loaded = PlayerPrefs::Open(folder.Root());
        if (loaded) {
            // Only a cut in trailing whitespace could still parse; then it is all there.
            EXPECT_EQ(PlayerPrefs::GetInt("gems_count"), 1234) << cut;
            EXPECT_EQ(PlayerPrefs::GetString("language"), "de") << cut;
        } else {
            // Each cut gets its own capture, so one error is expected per failed load, even when
            // an earlier cut was already set aside.
            EXPECT_EQ(log.Count(LogType::Error), 1u) << cut;
            EXPECT_FALSE(PlayerPrefs::HasKey("gems_count")) << cut;
            EXPECT_FALSE(PlayerPrefs::HasKey("language")) << cut;
        }
        PlayerPrefs::Close();
    }
}

TEST(PlayerPrefsUnreadableFile, ReadFailureGivesAnEmptyStoreAndOneErrorLine) {
    FilesTestFolder folder;
    // The content is valid; it is the injected read fault that makes loading fail.
    FilesTestFolder::Write(folder.Path(PlayerPrefs::FILE_NAME), "{\"int\":{\"gems_count\":1}}");
    FaultInjectingBackend faults;
    faults.FailNth(FileStep::Read, 1);
    LogCapture log;
    {
        // Covers only the opening, so the save made by Close below works normally.
        ScopedFileBackend scope(faults);
        EXPECT_FALSE(PlayerPrefs::Open(folder.Root()));
    }
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey("gems_count"));
    PlayerPrefs::SetInt("volume", 2);
    PlayerPrefs::Close();
    EXPECT_EQ(FilesTestFolder::Read(folder.Path("prefs.json.damaged")), "{\"int\":{\"gems_count\":1}}")
        << "a file that failed one read is set aside, not replaced by the next save";
}

TEST(PlayerPrefsUnreadableFile, WhileTheFileCannotBeSetAsideNothingIsWrittenOverIt) {
    FilesTestFolder folder;
    const std::string original = "{\"int\":{\"gems_count\":1}}";
    FilesTestFolder::Write(folder.Path(PlayerPrefs::FILE_NAME), original);
    FaultInjectingBackend faults;
    faults.FailNth(FileStep::Read, 1);
    // Every rename fails from the first on, so the unread file can't be moved out of the way.
    faults.FailFrom(FileStep::Rename, 1);
    LogCapture log;
    {
        ScopedFileBackend scope(faults);
        EXPECT_FALSE(PlayerPrefs::Open(folder.Root()));
        PlayerPrefs::SetInt("volume", 2);
        // Saving now would replace a file whose content nobody has read, so Save refuses and keeps
        // the change pending.
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_EQ(FilesTestFolder::Read(folder.Path(PlayerPrefs::FILE_NAME)), original);
    // Once the medium lets it, the file goes aside first and the store is saved.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FilesTestFolder::Read(folder.Path("prefs.json.damaged")), original);
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::Open(folder.Root()));
    // The value set while saving was impossible is still written later.
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 2);
    PlayerPrefs::Close();
}
