// The framework data file "cairn_data": segments made on first use and written at the first
// pause with their class name first, read back across a restart, the segment class chosen
// only from the registered segment classes (anything else skipped and logged), a broken
// element failing over to the backup, and an empty file object writing no segment list.
#include <gtest/gtest.h>

#include <bson/bson.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StorageEngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/DateTime.h"
#include "platform/GeoLocationCache.h"
#include "storage/savedata/CairnHostData.h"
#include "storage/serialization/ObjectSerializer.h"
#include "storage/serialization/SerializedDate.h"

namespace CairnHostDataTesting {

// A second segment class, so that lists of more than one class can be checked.
class CounterSegment final : public Cairn::CairnHostDataSegmentSingleton<CounterSegment> {
public:
    // Starts at 0 while a reset gives 7, so a test can tell a segment that was reset from one that
    // was newly constructed.
    int Count = 0;
    void ResetToDefault() override { Count = 7; }
    void DescribeMembers(Cairn::MemberVisitor& v) override { v("count", Count); }
};

} // namespace CairnHostDataTesting

namespace {

using Cairn::CairnHostData;
using Cairn::GeoLocations::GeoLocationCache;
using CairnHostDataTesting::CounterSegment;
using StorageTesting::Present;

// The form is class name, comma, module name. The tests use it both to write elements and to check
// the ones the program wrote.
const char* const GEO_TYPE = "Cairn.GeoLocations.GeoLocationCache, Velmora";
// A whole second in UTC, so the conversion to BSON's milliseconds loses nothing and the date can
// be compared exactly after a restart.
const Engine::DateTime JUNE_FIRST = Engine::DateTime(2030, 6, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);

// One element of "$dataSegments" as a test writes it into a file.
struct Element {
    std::optional<std::string> type;  // none: no "$type" member
    // Without a value the member is left out of the element altogether, which differs from the
    // null that the program writes for an unset code.
    std::optional<std::string> countryCode;
    // When false, a plain number is written in place of the document and the other two members are
    // ignored.
    bool isObject = true;
};

// A BSON document {"$dataSegments": [elements...], "storageFileVersion": "default"}.
std::string FileWith(const std::vector<Element>& elements) {
    bson_t document = BSON_INITIALIZER;
    bson_t array;
    // In libbson a nested array or document is written into its parent's buffer, so it must be
    // ended before anything more is appended to the parent. A length of -1 means that the text
    // ends at its null character.
    bson_append_array_begin(&document, "$dataSegments", -1, &array);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // BSON arrays are documents whose keys are the decimal indices "0", "1" and so on.
        const std::string key = std::to_string(i);
        const Element& element = elements[i];
        if (!element.isObject) {
            bson_append_int32(&array, key.c_str(), -1, 5);
            continue;
        }
        bson_t item;
        bson_append_document_begin(&array, key.c_str(), -1, &item);
        if (element.type) bson_append_utf8(&item, "$type", -1, element.type->c_str(), -1);
        bson_append_date_time(&item, "expirationDate", -1, Cairn::SerializedDate::ToUnixMilliseconds(JUNE_FIRST));
        if (element.countryCode) bson_append_utf8(&item, "countryCode", -1, element.countryCode->c_str(), -1);
        bson_append_document_end(&array, &item);
    }
    bson_append_array_end(&document, &array);
    bson_append_utf8(&document, "storageFileVersion", -1, "default", -1);
    // bson_get_data points into the document's own buffer, so the bytes are copied out before
    // bson_destroy releases it.
    std::string bytes(reinterpret_cast<const char*>(bson_get_data(&document)), document.len);
    bson_destroy(&document);
    return bytes;
}

// The document of a BSON file as relaxed extended JSON, members in file order.
nlohmann::ordered_json ReadDocument(const std::string& path) {
    const std::vector<std::uint8_t> bytes = StorageTesting::ReadBytes(path);
    bson_t document;
    // bson_init_static reads the bytes in place, so the vector has to outlive the document and
    // there is nothing to destroy afterwards. An empty or malformed file gives a JSON null, which
    // fails the callers' checks on members.
    if (bytes.empty() || !bson_init_static(&document, bytes.data(), bytes.size())) return nullptr;
    // The text belongs to the caller and is released with bson_free once parsed. In this form a
    // date-time appears as an object with a "$date" member, which the first-start test looks for.
    char* text = bson_as_relaxed_extended_json(&document, nullptr);
    nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text);
    bson_free(text);
    return tree;
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    // Gives file order only because ordered_json keeps members as they were read; the plain json
    // type would sort them by name.
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

class CairnHostDataTest : public StorageTesting::StorageEngineFixture {
protected:
    // Quits (which saves at LatePause) and starts again on the same files.
    void RestartApp() { Restart(); }

    std::string DataFile() const { return InternalFile("cairn_data.bson"); }
    std::string BackupFile() const { return InternalFile("cairn_data_bak.bson"); }
};

TEST_F(CairnHostDataTest, FirstStart_SegmentIsMadeInsideTheFileAndWrittenAtTheFirstPause) {
    ASSERT_FALSE(Present(DataFile()));
    // Asking for the singleton is what puts the segment into the list of CairnHostData. The
    // address comparison below shows that the list holds this very object and not a copy, so
    // changes made through the reference are what gets saved.
    GeoLocationCache& cache = GeoLocationCache::Instance();
    EXPECT_LT(cache.ExpirationDate(), Engine::DateTime::UtcNow()) << "a fresh cache is expired";
    EXPECT_FALSE(cache.CountryCode().has_value());
    const auto segments = CairnHostData::Instance().GetDataSegments();
    ASSERT_TRUE(segments.has_value());
    ASSERT_EQ(segments->size(), 1u);
    EXPECT_EQ(segments->front().get(), &cache);

    PauseAndResume();
    const nlohmann::ordered_json file = ReadDocument(DataFile());
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"$dataSegments", "storageFileVersion"}));
    EXPECT_EQ(file["storageFileVersion"], "default");
    ASSERT_EQ(file["$dataSegments"].size(), 1u);
    const auto& element = file["$dataSegments"][0];
    EXPECT_EQ(Keys(element), (std::vector<std::string>{"$type", "expirationDate", "countryCode"}));
    EXPECT_EQ(element["$type"], GEO_TYPE);
    EXPECT_TRUE(element["expirationDate"].contains("$date")) << "stored as a BSON date-time";
    EXPECT_TRUE(element["countryCode"].is_null());
}

TEST_F(CairnHostDataTest, Segments_SurviveARestartInListOrder) {
    // The counter is asked for first, so it takes the first place in the list. The casts at the
    // end expect the same order after the restart.
    CounterSegment::Instance().Count = 42;
    GeoLocationCache::Instance().SetCountryCode("DE");
    GeoLocationCache::Instance().SetExpirationDate(JUNE_FIRST);
    RestartApp();

    // Each object is fetched again through Instance() after the restart, and no reference from
    // before it is used.
    EXPECT_EQ(GeoLocationCache::Instance().CountryCode(), "DE");
    EXPECT_EQ(GeoLocationCache::Instance().ExpirationDate(), JUNE_FIRST);
    EXPECT_EQ(CounterSegment::Instance().Count, 42);
    const auto segments = CairnHostData::Instance().GetDataSegments();
    ASSERT_EQ(segments->size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<CounterSegment>(segments->at(0)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GeoLocationCache>(segments->at(1)), nullptr);
}

TEST_F(CairnHostDataTest, Singleton_AndGetOrCreate_ReturnTheStoredObject) {
    GeoLocationCache& first = GeoLocationCache::Instance();
    EXPECT_EQ(&GeoLocationCache::Instance(), &first);
    EXPECT_EQ(CairnHostData::Instance().GetOrCreateDataSegment<GeoLocationCache>().get(), &first);
    EXPECT_EQ(CairnHostData::Instance().GetDataSegments()->size(), 1u);
    // FindDataSegment only looks. It returns null for a class that has no segment yet, where
    // GetOrCreateDataSegment would add one.
    EXPECT_EQ(CairnHostData::Instance().FindDataSegment<CounterSegment>(), nullptr);
}

TEST_F(CairnHostDataTest, EmptyFileObject_WritesNoSegmentList) {
    CairnHostData& data = CairnHostData::Instance();
    // No segment has been asked for, so there is no list at all, which is distinct from an empty
    // one. A reset does not create it, and the saved file then has no "$dataSegments" member.
    EXPECT_FALSE(data.GetDataSegments().has_value());
    data.ResetToDefault();
    data.Save();
    EXPECT_EQ(Keys(ReadDocument(DataFile())), (std::vector<std::string>{"storageFileVersion"}));
}

TEST_F(CairnHostDataTest, ResetToDefault_ResetsEverySegment) {
    GeoLocationCache::Instance().SetCountryCode("DE");
    CounterSegment::Instance().Count = 1;
    // The reset reaches the segments through the list and changes them in place: the country code
    // is cleared and the count goes from 1 to 7.
    CairnHostData::Instance().ResetToDefault();
    EXPECT_FALSE(GeoLocationCache::Instance().CountryCode().has_value());
    EXPECT_EQ(CounterSegment::Instance().Count, 7);
}

// "$type" texts that must never choose the class of a segment.
class UnresolvedSegmentTypeTest : public CairnHostDataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnresolvedSegmentTypeTest, ElementIsSkippedLoggedAndDroppedAtTheNextSave) {
    const std::string type = GetParam();
    // The file has to be in place before the first Instance() call, which loads it. Only the
    // middle element is usable: the first has a type that must not resolve, and the third is
    // written as a number, so its "IT" never reaches the file. Getting "FR" shows that a skipped
    // element does not stop the ones after it.
    StorageTesting::WriteFile(DataFile(), FileWith({{type, "XX"}, {GEO_TYPE, "FR"}, {GEO_TYPE, "IT", false}}));
    Engine::LogCapture log;
    EXPECT_EQ(GeoLocationCache::Instance().CountryCode(), "FR");
    EXPECT_EQ(CairnHostData::Instance().GetDataSegments()->size(), 1u);
    EXPECT_TRUE(log.Contains("unknown type '" + type + "'"));

    // The skipped elements were never taken into the list, so this save writes the file without
    // them.
    CairnHostData::Instance().Save();
    const nlohmann::ordered_json file = ReadDocument(DataFile());
    ASSERT_EQ(file["$dataSegments"].size(), 1u);
    EXPECT_EQ(file["$dataSegments"][0]["$type"], GEO_TYPE);
}

INSTANTIATE_TEST_SUITE_P(Types, UnresolvedSegmentTypeTest,
                         ::testing::Values("Cairn.Retired.OldSegment, Velmora",
                                           // A class the serializer knows, but no segment.
                                           "Player, Velmora",
                                           // The right name in another module.
                                           "Cairn.GeoLocations.GeoLocationCache, OtherModule"));

TEST_F(CairnHostDataTest, ElementWithoutType_FailsTheFileAndTheBackupIsUsed) {
    // An element with no "$type" counts as a broken file, unlike one with an unknown type, which
    // is just skipped. The codes differ so that "PT" can only have come from the backup.
    StorageTesting::WriteFile(DataFile(), FileWith({{std::nullopt, "XX"}}));
    StorageTesting::WriteFile(BackupFile(), FileWith({{GEO_TYPE, "PT"}}));
    Engine::LogCapture log;
    EXPECT_EQ(GeoLocationCache::Instance().CountryCode(), "PT");
    EXPECT_GT(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(CairnHostDataTest, TypeWithoutModulePart_ResolvesInThisModule) {
    // The type is GEO_TYPE without its comma and module name.
    StorageTesting::WriteFile(DataFile(), FileWith({{"Cairn.GeoLocations.GeoLocationCache", "NL"}}));
    EXPECT_EQ(GeoLocationCache::Instance().CountryCode(), "NL");
}

TEST_F(CairnHostDataTest, SecondPause_KeepsThePreviousFileAsBackup) {
    GeoLocationCache::Instance().SetCountryCode("DE");
    PauseAndResume();
    GeoLocationCache::Instance().SetCountryCode("AT");
    // The first pause writes "DE" to the data file. The second turns that file into the backup and
    // writes "AT" as the new data file, so the backup is one save behind.
    PauseAndResume();
    EXPECT_EQ(ReadDocument(BackupFile())["$dataSegments"][0]["countryCode"], "DE");
    EXPECT_EQ(ReadDocument(DataFile())["$dataSegments"][0]["countryCode"], "AT");
}

TEST(CairnHostDataConverter, ClaimsTheSegmentListAndNeverWrites) {
    const CairnHostData::DataSegmentsCollectionJsonConverter converter;
    EXPECT_TRUE(converter.CanConvert(typeid(CairnHostData::Segments)));
    EXPECT_FALSE(converter.CanConvert(typeid(std::vector<int>)));
    // The converter takes part in reading only. CanWrite tells the serializer to write the list
    // without it, and a direct call to WriteJson throws.
    EXPECT_FALSE(converter.CanWrite());
    nlohmann::ordered_json out;
    CairnHostData::Segments segments;
    EXPECT_THROW(converter.WriteJson(out, &segments, Cairn::ObjectSerializer()), std::logic_error);
}

} // namespace
