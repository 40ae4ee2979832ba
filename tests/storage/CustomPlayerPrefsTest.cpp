// Typed preferences: each type's stored form, its defaults for missing keys, values that
// survive a restart exactly (doubles bit for bit under a comma-decimal locale), and the
// setters and deletions that write the store to disk.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale>
#include <memory>
#include <vector>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "storage/serialization/MemberVisitor.h"
#include "storage/storages/CustomPlayerPrefs.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::PlayerPrefs;

namespace {

// A decimal comma and a dot for thousands, as a German or Brazilian phone formats numbers.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's code is the group size, here 3, and the last size repeats, so a stream that
    // follows this facet prints 1234567.25 as 1.234.567,25.
    std::string do_grouping() const override { return "\3"; }
};

// An open store in a fresh folder; Restart is what the next run of the game would see.
class CustomPlayerPrefsTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal. A fatal failure here keeps the test body from running.
    void SetUp() override {
        char pattern[] = "/tmp/velmora-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _folder = pattern;
        ASSERT_TRUE(PlayerPrefs::Open(_folder));
    }
    void TearDown() override {
        // Closed before the folder goes, so the store is not left open on files that no longer
        // exist.
        PlayerPrefs::Close();
        Engine::Files::DeleteDirectory(_folder);
    }

    // Closes the store and opens it again on the same folder, so later reads come from the file
    // and not from memory. Several tests set values without asking for a save and still expect
    // them afterwards, so they rely on closing to write what is pending.
    void Restart() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(_folder));
    }

    // The store's file as it is on disk now, without saving first.
    std::string FileOnDisk() const {
        // A store that has not been written yet reads as empty text, so a search for a key finds
        // nothing instead of failing on the absent file.
        return Engine::Files::ReadAllText(_folder + "/" + PlayerPrefs::FILE_NAME).value_or("");
    }

private:
    std::string _folder;
};

// The whole process's number format switched to comma decimals for one test, both for the
// C library and for C++ streams; put back afterwards.
class CommaLocaleScope {
public:
    // A locale built from a facet has no name, and std::locale::global changes the C library's
    // locale only for a named one. That is why LC_NUMERIC is switched separately below. The call
    // returns the locale it replaces, which is kept for the destructor.
    CommaLocaleScope() : _previous(std::locale::global(std::locale(std::locale::classic(), MakeFacet()))) {
        // A real comma-decimal C locale when the machine has one; the C++ facet above covers
        // the machines that have none.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "pt_BR.UTF-8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    // The C++ locale goes back first: restoring a named locale also sets the C library's locale,
    // and the last call then leaves LC_NUMERIC at "C" whatever that did.
    ~CommaLocaleScope() {
        std::locale::global(_previous);
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    // std::locale takes ownership of the facet and deletes it with the last locale using it.
    static CommaDecimal* MakeFacet() { return new CommaDecimal(); }
    std::locale _previous;
};

} // namespace

// ---- bool -------------------------------------------------------------------------------

struct BoolReadCase {
    const char* name;
    void (*store)(const char* key); // null: the key stays missing
    bool defaultValue;
    bool expected;
};

// The values go in through SetInt because SetBool writes only 1 or 0. The rows with 2, 5 and -1
// expect false although the default is true: a stored odd value is neither "not zero, so true" nor
// treated as missing.
const BoolReadCase BOOL_READS[] = {
    {"MissingWithoutDefault", nullptr, false, false},
    {"MissingDefaultTrue", nullptr, true, true},
    {"StoredOneDefaultFalse", [](const char* k) { CustomPlayerPrefs::SetInt(k, 1); }, false, true},
    {"StoredZeroDefaultTrue", [](const char* k) { CustomPlayerPrefs::SetInt(k, 0); }, true, false},
    {"StoredTwoDefaultTrue", [](const char* k) { CustomPlayerPrefs::SetInt(k, 2); }, true, false},
    {"StoredFiveDefaultTrue", [](const char* k) { CustomPlayerPrefs::SetInt(k, 5); }, true, false},
    {"StoredMinusOneDefaultTrue", [](const char* k) { CustomPlayerPrefs::SetInt(k, -1); }, true, false},
};

TEST_F(CustomPlayerPrefsTest, GetBool_IsTrueOnlyForAStoredOneOrAMissingKeyWithDefaultTrue) {
    for (const BoolReadCase& c : BOOL_READS) {
        SCOPED_TRACE(c.name);
        // All rows share one open store, so each needs its own key; otherwise a value stored by
        // one row would turn up in a row that expects a missing key.
        const std::string key = std::string("bool_") + c.name;
        if (c.store) c.store(key.c_str());
        EXPECT_EQ(CustomPlayerPrefs::GetBool(key, c.defaultValue), c.expected);
        // The call without a default must act as if false were given, so it can be compared only
        // in rows whose default is false.
        if (!c.defaultValue) {
            EXPECT_EQ(CustomPlayerPrefs::GetBool(key), c.expected);
        }
    }
}

TEST_F(CustomPlayerPrefsTest, SetBool_StoresOneOrZeroInTheIntSlot) {
    CustomPlayerPrefs::SetBool("rated", true);
    CustomPlayerPrefs::SetBool("muted", false);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("rated"), 1);
    // The default 7 tells a stored 0 from a missing key, which would answer 7. The default true in
    // the last check below does the same for the reopened store.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("muted", 7), 0);
    Restart();
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("rated"));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("muted", true));
}

// ---- plain slots and defaults -----------------------------------------------------------

TEST_F(CustomPlayerPrefsTest, MissingKeys_AnswerTheFixedDefaults) {
    EXPECT_EQ(CustomPlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(CustomPlayerPrefs::GetString("none"), "");
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("none"), 0.0);
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("none").Ticks(), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("none", 4), 4);
    EXPECT_EQ(CustomPlayerPrefs::GetFloat("none", 0.5f), 0.5f);
    EXPECT_EQ(CustomPlayerPrefs::GetString("none", "en"), "en");
    // Asked after all the reads above: answering a default must not store it under the key.
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("none"));
}

// ---- double -----------------------------------------------------------------------------

const double DOUBLES[] = {0.1,
                          -0.0,
                          1.0 / 3.0,
                          1234567.25,
                          -2.5e-300,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::lowest(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          9007199254740993.0};

// The comma locale stays in force for writing, reopening and reading, so a number formatted or
// parsed by the process's locale on either side would show up.
TEST_F(CustomPlayerPrefsTest, Doubles_SurviveARestartBitForBitUnderACommaDecimalLocale) {
    CommaLocaleScope comma;
    for (std::size_t i = 0; i < std::size(DOUBLES); ++i)
        CustomPlayerPrefs::SetDouble("double_" + std::to_string(i), DOUBLES[i]);
    Restart();
    for (std::size_t i = 0; i < std::size(DOUBLES); ++i) {
        SCOPED_TRACE(i);
        // 42.0 is not in the table, so a key that was lost or a text that could not be parsed
        // cannot pass for a correct read.
        const double read = CustomPlayerPrefs::GetDouble("double_" + std::to_string(i), 42.0);
        // Bits are compared because == holds between -0.0 and 0.0 and would miss a lost sign. The
        // last table entry, 2^53 + 1, has no double of its own: the literal already rounds to
        // 9007199254740992, and that is the value which must return.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(DOUBLES[i]));
    }
}

TEST_F(CustomPlayerPrefsTest, Doubles_AreStoredAsInvariantShortestTextWhateverTheLocale) {
    CommaLocaleScope comma;
    CustomPlayerPrefs::SetDouble("price", 1234567.25);
    CustomPlayerPrefs::SetDouble("ratio", 0.1);
    CustomPlayerPrefs::SetDouble("huge", 1e300);
    // Reading through GetString shows that a double lives in the string slot. The text has a dot
    // and no grouping, and only as many digits as are needed to get the same double back, hence
    // "0.1" and the exponent form for 1e300.
    EXPECT_EQ(CustomPlayerPrefs::GetString("price"), "1234567.25");
    EXPECT_EQ(CustomPlayerPrefs::GetString("ratio"), "0.1");
    EXPECT_EQ(CustomPlayerPrefs::GetString("huge"), "1e+300");
}

TEST_F(CustomPlayerPrefsTest, Doubles_NotANumberReadsBackAsNotANumber) {
    CustomPlayerPrefs::SetDouble("nan", std::numeric_limits<double>::quiet_NaN());
    // NaN is unequal even to itself, so it is tested with isnan and kept out of the table above.
    // Its sign and payload bits are not promised.
    EXPECT_TRUE(std::isnan(CustomPlayerPrefs::GetDouble("nan", 1.0)));
}

TEST_F(CustomPlayerPrefsTest, GetDouble_AnswersTheDefaultForEmptyOrUnreadableText) {
    // The whole text must be one number: "1,5" must not stop at the comma and give 1, and "1.5x"
    // or a space at either end is refused too. "1e999" lies beyond the largest double, about
    // 1.8e308, and gives the default, not infinity.
    for (const char* text : {"", "abc", "1,5", "1.5x", " 1.5", "1.5 ", "1e999"}) {
        SCOPED_TRACE(text);
        CustomPlayerPrefs::SetString("double", text);
        EXPECT_EQ(CustomPlayerPrefs::GetDouble("double", -7.0), -7.0);
    }
}

// ---- date-time --------------------------------------------------------------------------

TEST_F(CustomPlayerPrefsTest, DateTime_IsStoredAsTheDecimalBinaryForm) {
    const DateTime utc(2024, 5, 1, 9, 30, 15, 250, DateTimeKind::Utc);
    CustomPlayerPrefs::SetDateTime("utc", utc);
    EXPECT_EQ(CustomPlayerPrefs::GetString("utc"), std::to_string(utc.ToBinary()));
    // Pins the layout without going through ToBinary: UTC is marked by bit 62 on top of the ticks.
    // Changing that layout would make dates already stored read back wrongly. The shift needs the
    // 64-bit one, as an int has no bit 62.
    EXPECT_EQ(CustomPlayerPrefs::GetString("utc"), std::to_string(utc.Ticks() | (std::int64_t{1} << 62)));
}

TEST_F(CustomPlayerPrefsTest, DateTime_KeepsTheInstantAndTheKindAcrossARestart) {
    const DateTime utc(2024, 5, 1, 9, 30, 15, 250, DateTimeKind::Utc);
    const DateTime unspecified(1999, 12, 31, 23, 59, 59, 999, DateTimeKind::Unspecified);
    // Derived from a UTC instant, so it is a local time that really occurs in whatever zone the
    // machine uses; one typed in by hand could fall into a skipped or repeated hour.
    const DateTime local = DateTime(2023, 7, 14, 18, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    CustomPlayerPrefs::SetDateTime("utc", utc);
    CustomPlayerPrefs::SetDateTime("unspecified", unspecified);
    CustomPlayerPrefs::SetDateTime("local", local);
    Restart();

    const DateTime readUtc = CustomPlayerPrefs::GetDateTime("utc");
    EXPECT_EQ(readUtc, utc);
    // The kind is checked on its own, so the test does not depend on whether == looks at it.
    EXPECT_EQ(readUtc.Kind(), DateTimeKind::Utc);
    const DateTime readUnspecified = CustomPlayerPrefs::GetDateTime("unspecified");
    EXPECT_EQ(readUnspecified, unspecified);
    EXPECT_EQ(readUnspecified.Kind(), DateTimeKind::Unspecified);
    const DateTime readLocal = CustomPlayerPrefs::GetDateTime("local");
    EXPECT_EQ(readLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(readLocal.ToUniversalTime(), local.ToUniversalTime());
}

TEST_F(CustomPlayerPrefsTest, GetDateTime_AnswersTheGivenDefaultForEmptyOrForeignText) {
    // A real date, different from the zero-tick answer for a missing key, so falling back to the
    // wrong default fails. Of the texts below, the twenty nines exceed the 64-bit maximum
    // 9223372036854775807 and must be refused, not clamped, and "12abc" must not be read as 12.
    const DateTime fallback(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    for (const char* text : {"", "yesterday", "12abc", "99999999999999999999", "1.5"}) {
        SCOPED_TRACE(text);
        CustomPlayerPrefs::SetString("date", text);
        EXPECT_EQ(CustomPlayerPrefs::GetDateTime("date", fallback), fallback);
    }
}

// ---- writing to disk --------------------------------------------------------------------

TEST_F(CustomPlayerPrefsTest, SaveImmediately_PutsTheValueOnDiskAtOnce) {
    CustomPlayerPrefs::SetInt("later", 3);
    EXPECT_EQ(FileOnDisk().find("later"), std::string::npos);
    // The third argument asks for a save, and a save writes the whole store, so the pending
    // "later" reaches the disk along with "language".
    CustomPlayerPrefs::SetString("language", "pt", true);
    EXPECT_NE(FileOnDisk().find("language"), std::string::npos);
    EXPECT_NE(FileOnDisk().find("later"), std::string::npos);
}

TEST_F(CustomPlayerPrefsTest, DeleteKeyAndDeleteAll_AlwaysWriteTheStore) {
    // "kept" and "gone" are put on disk first, so their absence later proves that the deletions
    // were written. "unsaved" stays in memory until DeleteKey writes the store.
    CustomPlayerPrefs::SetInt("kept", 1, true);
    CustomPlayerPrefs::SetInt("gone", 2, true);
    CustomPlayerPrefs::SetInt("unsaved", 3);
    CustomPlayerPrefs::DeleteKey("gone");
    std::string disk = FileOnDisk();
    EXPECT_EQ(disk.find("gone"), std::string::npos);
    EXPECT_NE(disk.find("unsaved"), std::string::npos);

    CustomPlayerPrefs::DeleteAll();
    disk = FileOnDisk();
    EXPECT_EQ(disk.find("kept"), std::string::npos);
    EXPECT_EQ(disk.find("unsaved"), std::string::npos);
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("kept"));
}

// ---- objects ----------------------------------------------------------------------------

namespace {

// A small record kept as one preference.
struct OfflineReward : Cairn::ISerializableObject {
    int gems = 0;
    std::string reason;
    std::vector<float> multipliers;

    // Reading and writing both go through this one description. The strings are the JSON keys and
    // the order of the calls is their order in the text, so renaming or reordering members changes
    // what the object test below compares.
    void DescribeMembers(Cairn::MemberVisitor& v) override {
        v("gems", gems);
        v("reason", reason);
        v("multipliers", multipliers);
    }
};

} // namespace

TEST_F(CustomPlayerPrefsTest, Objects_AreStoredAsJsonTextAndReadBackWhole) {
    OfflineReward reward;
    reward.gems = 25;
    // The quotes force escaping: inside the stored JSON they appear as \"7\", which the raw string
    // literal below shows exactly as kept.
    reward.reason = "day \"7\"";
    // 0.3f is written as 0.3, not as its widened double value 0.30000001192092896, and that short
    // text must give the same float back.
    reward.multipliers = {1.5f, 0.3f};
    CustomPlayerPrefs::SetObjectValue("reward", &reward, true);
    EXPECT_EQ(CustomPlayerPrefs::GetString("reward"), R"({"gems":25,"reason":"day \"7\"","multipliers":[1.5,0.3]})");
    Restart();
    const std::shared_ptr<OfflineReward> read = CustomPlayerPrefs::GetObjectValue<OfflineReward>("reward");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->gems, 25);
    EXPECT_EQ(read->reason, "day \"7\"");
    EXPECT_EQ(read->multipliers, reward.multipliers);
}

TEST_F(CustomPlayerPrefsTest, Objects_NoneIsTheEmptyStringAndReadsBackAsNone) {
    // nullptr carries no type to deduce from, so the record type is named explicitly.
    CustomPlayerPrefs::SetObjectValue<OfflineReward>("reward", nullptr);
    EXPECT_TRUE(CustomPlayerPrefs::HasKey("reward"));
    // The default "x" shows that an empty string is really stored. A stored none and a missing key
    // both read as null, so only HasKey tells them apart.
    EXPECT_EQ(CustomPlayerPrefs::GetString("reward", "x"), "");
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<OfflineReward>("reward"), nullptr);
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<OfflineReward>("missing"), nullptr);
}

TEST_F(CustomPlayerPrefsTest, Objects_TextThatIsNotJsonAnswersNone) {
    // The key is unquoted and the brace is never closed; the read must answer null and not throw.
    CustomPlayerPrefs::SetString("reward", "{gems: twenty");
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<OfflineReward>("reward"), nullptr);
}
