// CSVReader: rows without comments, fields with quoted commas and doubled quotes, the grid's
// extra column and row, JSON surviving as one field, the writers' lines, and the inspector
// attributes' choice lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/helpers/CSVReader.h"
#include "common/helpers/InspectorAttributes.h"
#include "engine/core/Log.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

// Rows are cut at the line feed alone, so a text ending in one yields a last empty row. The
// comment marker drops the whole row wherever it stands, even after other text.
TEST(CSVReader, RowsKeepEmptyLinesAndDropComments) {
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a,b\n[@comment] note\nc,d"), (Fields{"a,b", "c,d"}));
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a\n\nb\r\n"), (Fields{"a", "", "b\r", ""}))
        << "a carriage return stays in its line";
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("x [@comment]"), Fields{});
}

// An empty field is kept at the start or in the middle, but a trailing comma adds none: "a,b,"
// gives two fields, and an empty line gives no fields at all. Quotes may open in the middle of a
// field; they protect the comma and vanish from the result, while a doubled quote leaves one
// behind.
TEST(CSVReader, SplitLineByTable) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {"", {}},
        {"key,value", {"key", "value"}},
        {"k,say \"\"hi\"\"", {"k", "say \"hi\""}},
        {"k,one\",\"two", {"k", "one,two"}},
        {",b", {"", "b"}},
        {"single", {"single"}},
        {"k,v\r", {"k", "v\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.line;
}

// Each text is read back both as a whole line and behind a key, because the first field and a
// later one must both survive. The expected value is a single field equal to the input, so any
// comma that still splits shows up as an extra field.
TEST(CSVReader, JsonPreparedForCsvComesBackAsOneField) {
    const std::string jsons[] = {
        R"({"a":1,"b":[1,2,3]})",
        R"({"name":"x, y","list":["p","q"],"empty":""})",
        R"([{"k":"v"},{"k":"w"}])",
        // escapes that touch each other: two commas in a row, a string of one comma, ...
        "x,,y", R"(["",",",""])", R"(",")", ",,,", R"(,")", R"(",)", R"("")", R"(""",""")", "\"a\",\"b\"",
    };
    for (const std::string& json : jsons) {
        const std::string field = CSVReader::GetJsonStringWithCsvFormat(json);
        EXPECT_EQ(CSVReader::SplitCsvLine(field), Fields{json}) << json;
        EXPECT_EQ(CSVReader::SplitCsvLine("key," + field), (Fields{"key", json})) << json;
    }
}

// The grid is indexed by column, then row. 5000 commas make 5000 empty fields, since the trailing
// one adds nothing; with the extra column that is 5001. The 5001 rows and the extra one make 5002.
TEST(CSVReader, GridOfFewLongRowsAndManyShortOnesHoldsOnlyTheFieldsPresent) {
    // A 20 KB table: one row of 5000 fields, then 5000 rows of one field. A full grid would
    // be 5001 x 5002 cells.
    std::string text(5000, ',');
    for (int i = 0; i < 5000; ++i) text += "\nr";
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    EXPECT_EQ(grid.size(), 5001u);
    ASSERT_EQ(grid[0].size(), 5002u);
    EXPECT_EQ(grid[0][0], "");
    // The last field of the long row is present but empty, so it reads as an empty string, unlike
    // the extra column beside it, which reads as nothing.
    EXPECT_EQ(grid[4999][0], "");
    EXPECT_EQ(grid[5000][0], std::nullopt);
    EXPECT_EQ(grid[0][5000], "r");
    EXPECT_EQ(grid[1][5000], std::nullopt);
    EXPECT_EQ(grid[4999][4999], std::nullopt);
    EXPECT_EQ(grid[0][5001], std::nullopt) << "the extra row";
}

// The widest row sets the width: three fields plus one make 4 columns, and two rows plus one make
// 3. "e" is the third field of the second row, hence [2][1].
TEST(CSVReader, GridHasAnExtraColumnAndRowOfNothing) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("a,b\nc,d,e");
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(grid[0].size(), 3u);
    EXPECT_EQ(grid[0][0], "a");
    EXPECT_EQ(grid[1][0], "b");
    EXPECT_EQ(grid[2][0], std::nullopt) << "a missing field";
    EXPECT_EQ(grid[2][1], "e");
    EXPECT_EQ(grid[3][1], std::nullopt);
    EXPECT_EQ(grid[0][2], std::nullopt);
}

// The row ",x" is skipped because its first cell is empty. The widest row has two fields, so with
// the extra column three cells are joined by ", ", and absent cells print as empty text: "c"
// becomes "c, , ".
TEST(CSVReader, DebugOutputLogsRowsWithAFirstCell) {
    Engine::LogCapture log;
    {
        TestSupport::ScopedDebugBuild debugBuild(true);
        CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid("a,b\n,x\nc"));
    }
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "a, b, ");
    EXPECT_EQ(entries[1].message, "c, , ");
}

// A working folder that the writers' relative paths land in.
class CSVReaderFiles : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders,
    // and leftovers are removed first. The old working folder is remembered before the switch,
    // which comes last because the new one must exist by then.
    void SetUp() override {
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("velmora_csv_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "Assets/Resources/Texts/Localisation");
        fs::current_path(folder);
    }
    void TearDown() override {
        // The working folder is restored before the deletion, so the process is not left standing
        // in a removed folder.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    static std::string Read(const fs::path& file) {
        // Binary mode keeps line endings as written, so the exact comparison holds on every
        // platform.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path previous, folder;
};

TEST_F(CSVReaderFiles, SaveCsvReplacesTheFileAndSaveLineAppends) {
    ASSERT_TRUE(CSVReader::SaveCSV({{"old", "1"}}));
    ASSERT_TRUE(CSVReader::SaveCSV({{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(Read(CSVReader::DEFAULT_KEYS_PATH), "b,2\na,1\n") << "emptied, then written in the given order";

    // The last argument is a bare name that resolves to Assets/Resources/Texts/Extra.csv, whereas
    // SaveCSV takes a path with its extension.
    ASSERT_TRUE(CSVReader::SaveLineToCSV("k1", "v1", "Extra"));
    // The JSON is put into CSV form before saving, so that its comma does not split the value into
    // two fields.
    ASSERT_TRUE(CSVReader::SaveLineToCSV("k2", CSVReader::GetJsonStringWithCsvFormat(R"({"x":1,"y":2})"), "Extra"));
    const std::string text = Read("Assets/Resources/Texts/Extra.csv");
    const std::vector<std::string> rows = CSVReader::SplitCsvGridByRows(text);
    // Two saved lines give three rows: each line ends with a line feed, and the last one leaves an
    // empty row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(CSVReader::SplitCsvLine(rows[1]), (Fields{"k2", R"({"x":1,"y":2})"}));
}

// A file that cannot be opened is reported by a false result and exactly one logged error.
TEST_F(CSVReaderFiles, WritingIntoAMissingFolderFailsWithAnError) {
    Engine::LogCapture log;
    EXPECT_FALSE(CSVReader::SaveCSV({{"a", "1"}}, "NoSuchFolder/keys.csv"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

// The list is filled once on construction, and ListForEnum() calls the named method again: the
// counter reads "1" first and "2" after the request. Without a method name the source's constants
// are listed.
TEST(InspectorAttributes, EnumAttributeListsGivenTextsConstantsOrAMethodsResult) {
    EnumSourceClass source{"Layers", {"Background", "Default", "UI"}, {}};
    int calls = 0;
    source.staticMethods["Names"] = [&calls] {
        ++calls;
        return std::vector<std::string>{"first", std::to_string(calls)};
    };

    EXPECT_EQ(EnumAttribute({"x", "y"}).listForEnum, (Fields{"x", "y"}));
    EnumAttribute constants(&source);
    EXPECT_EQ(constants.ListForEnum(), (Fields{"Background", "Default", "UI"}));

    EnumAttribute method(&source, "Names");
    EXPECT_EQ(method.listForEnum, (Fields{"first", "1"}));
    EXPECT_EQ(method.ListForEnum(), (Fields{"first", "2"})) << "re-read on every request";

    EXPECT_TRUE(EnumAttribute(nullptr, "Names").listForEnum.empty());
    // The capture starts after the null source case, so the single error counted belongs to the
    // unknown method name.
    Engine::LogCapture log;
    EnumAttribute missing(&source, "Nope");
    EXPECT_TRUE(missing.listForEnum.empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);

    EXPECT_EQ(PreProcessBuildAttribute().callbackOrder(), 1);
    EXPECT_EQ(PreProcessBuildAttribute(5).callbackOrder(), 5);
    EXPECT_EQ(SortingLayerAttribute("SortingLayer").PropertyName(), "SortingLayer");
}

} // namespace
