// The localisation tables: CSV text as the tables are written, a table's entries and font
// sizes, the shipped tables and the language picked at start, and changes of language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/CsvText.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::LocalizationManager;
using Engine::LocalizedEntry;
using Rows = std::vector<std::vector<std::string>>;

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv or unsetenv changes the environment. A null value removes the variable for the
    // scope.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty _old means the variable did not exist before, so it is removed again and not set to
    // an empty string. Nested scopes for one name must end in reverse order for the first value to
    // come back.
    ~ScopedEnv() { _old ? setenv(_name.c_str(), _old->c_str(), 1) : unsetenv(_name.c_str()); }

private:
    std::string _name;
    std::optional<std::string> _old;
};

TEST(LocalizationCsv, Csv_CellsQuotesAndLineEnds) {
    struct Case {
        const char* what;
        const char* text;
        Rows rows;
    };
    // A trailing comma counts as one more empty cell, so "a,," is three cells, while a line with
    // nothing on it gives no row. The byte-order mark must not stick to the first cell, or a
    // header lookup for "key" would miss. A quoted empty cell at the very end of the text still
    // counts.
    const Case cases[] = {
        {"plain cells and CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"quoted comma, doubled quote, line break", "k,\"x, \"\"y\"\"\nz\"\n", {{"k", "x, \"y\"\nz"}}},
        {"empty cells are kept, blank lines are not", "a,,\n\n,b", {{"a", "", ""}, {"", "b"}}},
        {"byte-order mark and no final line end", "\xEF\xBB\xBFkey,\"\"", {{"key", ""}}},
    };
    for (const Case& c : cases) {
        Rows rows;
        std::string error;
        EXPECT_TRUE(Engine::ParseCsv(c.text, rows, error)) << c.what << ": " << error;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    for (const char* bad : {"a,\"never closed\nb", "a,\"x\"y,b"}) {
        Rows rows;
        std::string error;
        EXPECT_FALSE(Engine::ParseCsv(bad, rows, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(LocalizationCsv, Table_EntriesTextsAndFontSizes) {
    Engine::LogCapture log;
    std::unordered_map<std::string, LocalizedEntry> table;
    std::string error;
    // Six data rows leave four entries: the second A is dropped and the row with an empty key is
    // skipped. The header names the columns and is not an entry.
    ASSERT_TRUE(LocalizationManager::ParseTable("Key,Text,FontSize\n"
                                                "A,Alpha,\n"
                                                "B,\"Be, two\",28\n"
                                                "C,,40\n"
                                                "A,Again,10\n"
                                                ",orphan,\n"
                                                "D,Delta,big\n",
                                                table, error))
        << error;
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table["A"].Text, std::optional<std::string>("Alpha")) << "a repeated key keeps its first entry";
    // -1 stands for "no size given", here from an empty cell.
    EXPECT_EQ(table["A"].FontSize, -1);
    EXPECT_EQ(table["B"].Text, std::optional<std::string>("Be, two"));
    EXPECT_EQ(table["B"].FontSize, 28);
    EXPECT_FALSE(table["C"].Text.has_value()) << "an empty text cell is an entry without text";
    EXPECT_EQ(table["C"].FontSize, 40);
    // A size that is not a number costs only the size: the entry for D stays, with -1, and a
    // message names the key.
    EXPECT_EQ(table["D"].FontSize, -1);
    EXPECT_TRUE(log.Contains("font size \"big\" of key D"));

    // The header must supply the Key and Text columns; without them the parse fails before any row
    // matters. A CSV error, as in the unclosed quote below, makes ParseTable fail as well.
    EXPECT_FALSE(LocalizationManager::ParseTable("Name,Value\nA,1\n", table, error));
    EXPECT_NE(error.find("Key or Text"), std::string::npos);
    EXPECT_FALSE(LocalizationManager::ParseTable("Key,Text\nA,\"open\n", table, error));
}

// Members are built in declaration order, so the environment is in place before the harness
// starts, and the harness is torn down before the variables are restored. Keep harness last.
class LocalizationManagerTest : public ::testing::Test {
protected:
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed to let the German LANG
    // decide whatever the machine's own settings are.
    ScopedEnv all{"LC_ALL", nullptr};
    ScopedEnv messages{"LC_MESSAGES", nullptr};
    ScopedEnv lang{"LANG", "de_DE.UTF-8"};
    Engine::Harness harness;
};

TEST_F(LocalizationManagerTest, Manager_StartsInTheSystemLanguageAndChangesByIndexOrCode) {
    // Asking HasInstance does not create the manager; the first Instance call does, and the
    // language is picked from the environment by then.
    EXPECT_FALSE(LocalizationManager::HasInstance());
    LocalizationManager& manager = LocalizationManager::Instance();
    EXPECT_TRUE(LocalizationManager::HasInstance());
    ASSERT_GE(manager.Languages().size(), 2u);
    EXPECT_EQ(manager.Languages()[0].Code, "en");
    EXPECT_EQ(manager.CurrentLanguage(), "de") << "the system's language is shipped";

    const LocalizedEntry* video = manager.GetLocalizedEntry("Common.VideoIsNotAvailable");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->Text, std::optional<std::string>("Das Video ist gerade nicht verfügbar"));
    EXPECT_EQ(video->FontSize, 32);

    std::vector<std::string> heard;
    // The listener is added after the start language was chosen, so heard holds later changes
    // only.
    manager.LanguageChanged.Add([&](LocalizationManager* m) { heard.push_back(m->CurrentLanguage()); });

    // Codes match without regard to case: "EN" selects the entry "en" at index 0.
    EXPECT_TRUE(manager.SetLanguage("EN"));
    EXPECT_EQ(manager.CurrentLanguageIndex(), 0);
    // The entry is looked up again because the earlier pointer was obtained for German. The size
    // differs too: 32 in German, none (-1) in English.
    video = manager.GetLocalizedEntry("Common.VideoIsNotAvailable");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->Text, std::optional<std::string>("Video is not available right now"));
    EXPECT_EQ(video->FontSize, -1);

    EXPECT_TRUE(manager.SetLanguage(1));
    EXPECT_EQ(manager.CurrentLanguage(), "de");

    // Capturing starts here so that the warning count covers just the two refused calls. An
    // unknown code and an index past the end each warn once, keep the current language and do not
    // notify, which is why heard ends at two items.
    Engine::LogCapture log;
    EXPECT_FALSE(manager.SetLanguage("xx"));
    EXPECT_FALSE(manager.SetLanguage(7));
    EXPECT_EQ(manager.CurrentLanguage(), "de");
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_EQ(heard, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(manager.GetLocalizedEntry("No.Such.Key"), nullptr);
}

TEST_F(LocalizationManagerTest, Manager_UnshippedSystemLanguageStartsInEnglish) {
    // LC_ALL outranks the fixture's German LANG and must be set before the first Instance call.
    // This local is destroyed before the fixture's members, so LC_ALL goes back to unset first and
    // then to its value from before the test.
    ScopedEnv japanese("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(LocalizationManager::Instance().CurrentLanguage(), "en");
}

// Every key the widgets and the match screen use has a text in every shipped language, and
// every language splits the tutorial texts over the same number of labels.
TEST_F(LocalizationManagerTest, Manager_ShippedTablesHoldEveryKeyInEveryLanguage) {
    LocalizationManager& manager = LocalizationManager::Instance();
    const char* keys[] = {"Common.NoInternetConnection", "Common.VideoIsNotAvailable", "Common.SomethingWentWrong",
                          "Tutorial.TwirlTheSphere1",    "Tutorial.TwirlTheSphere2",   "Tutorial.TwirlTheSphere3"};
    for (std::size_t i = 0; i < manager.Languages().size(); ++i) {
        ASSERT_TRUE(manager.SetLanguage(static_cast<int>(i)));
        for (const char* key : keys) {
            const LocalizedEntry* entry = manager.GetLocalizedEntry(key);
            ASSERT_NE(entry, nullptr) << manager.CurrentLanguage() << " " << key;
            ASSERT_TRUE(entry->Text.has_value()) << manager.CurrentLanguage() << " " << key;
            if (std::string(key).starts_with("Tutorial.")) {
                EXPECT_NE(entry->Text->find("<next>"), std::string::npos) << manager.CurrentLanguage() << " " << key;
            }
        }
    }

    // Every language holds exactly the keys of the English table, artwork titles included.
    auto keysOf = [](const std::string& code) {
        std::unordered_map<std::string, LocalizedEntry> table;
        std::string error;
        // The asset is loaded and parsed directly because GetLocalizedEntry answers for one key at
        // a time, while this check needs the whole key set.
        auto* asset = Engine::Resources::Load<Engine::TextAsset>("Localization/" + code);
        EXPECT_NE(asset, nullptr) << code;
        // ASSERT macros return without a value and so cannot be used in a lambda that returns a
        // set. A missing asset is therefore recorded by EXPECT and yields an empty set.
        if (asset) {
            EXPECT_TRUE(LocalizationManager::ParseTable(asset->Text(), table, error)) << code << ": " << error;
        }
        std::set<std::string> keys;
        for (const auto& [key, entry] : table) {
            EXPECT_TRUE(entry.Text.has_value()) << code << " " << key;
            keys.insert(key);
        }
        return keys;
    };
    const std::set<std::string> english = keysOf("en");
    EXPECT_TRUE(english.contains("artwork_tutorial_apple"));
    // Set equality works both ways: a key missing from a language fails, and so does one that
    // English lacks.
    for (const auto& language : manager.Languages()) EXPECT_EQ(keysOf(language.Code), english) << language.Code;
}

} // namespace
