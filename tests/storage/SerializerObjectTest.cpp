// The object serializer and its two wrappers: which members are written, in which order
// and with which BSON types; what reading keeps, skips and refuses; the colour converter,
// item type names, the Base64 string form and the date holder.
#include <gtest/gtest.h>

#include <bson/bson.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "storage/serialization/Base64.h"
#include "storage/serialization/BsonMemberVisitors.h"
#include "storage/serialization/EngineColorConverter.h"
#include "storage/serialization/ObjectBsonSerializer.h"
#include "storage/serialization/ObjectJsonSerializer.h"
#include "storage/serialization/ObjectSerializer.h"
#include "storage/serialization/UDateTime.h"

namespace {

using Cairn::MemberVisitor;
using Cairn::ObjectSerializer;
using Cairn::SerializationException;

// Night is 7 and not 1, so a written value shows the underlying number and not the enumerator's
// position. Sample starts as Night, which lets a round trip of Light (0) show that the value was
// really read.
enum class Shade : int { Light = 0, Night = 7 };

// Unlike the classes below, this has no serializer base: a non-virtual Describe with the same
// visitor calls is enough, both as a list item and as the top-level object. It must stay an
// aggregate, because the tests build it with braces such as {3, -4}.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    void Describe(MemberVisitor& v) {
        v("x", x);
        v("y", y);
    }
};

// A base class whose member must come after the derived class's ones.
class Record : public Cairn::ISerializableObject {
public:
    std::string baseName = "base";
    void DescribeMembers(MemberVisitor& v) override { v("baseName", baseName); }
};

// Every member kind the data classes use.
class Sample : public Record {
public:
    // These starting values are part of the tests. The key and type test relies on the empty
    // optional being written as null, and the missing-members test expects 2, "t", a hidden 3 and
    // two list entries to survive a read. Change one and the matching expectation must follow.
    bool flag = true;
    std::int32_t small = 1;
    std::int64_t big = 2;
    // 0.25 has an exact binary form, so the JSON test can look for the literal text 0.25.
    float ratio = 0.25f;
    double precise = 0.5;
    std::string text = "t";
    std::optional<std::string> maybe;
    Engine::DateTime when = Engine::DateTime(2024, 5, 1, 9, 30, 15, 250, Engine::DateTimeKind::Utc);
    Shade shade = Shade::Night;
    std::vector<float> values{0.5f, 1.0f};
    std::vector<Point> points{{1, 2}};
    std::map<std::string, std::int32_t> counts{{"a", 1}};
    Engine::Color tint{0.25f, 0.5f, 0.75f, 1.0f};

    int Doubled() const { return _hidden * 2; }
    // Integer division drops the remainder, so only even values survive: 42 stores 21 and reads
    // back as 42, while 43 would also store 21. Doubled always yields an even number, so a written
    // value comes back unchanged.
    void SetDoubled(int value) { _hidden = value / 2; }
    int Hidden() const { return _hidden; }
    void SetHidden(int value) { _hidden = value; }

    // The same list serves writing and reading, and its order is the order of the written members.
    // The expected table in the key and type test repeats it line by line, so both change
    // together. Calling the base last is what puts baseName at the end.
    void DescribeMembers(MemberVisitor& v) override {
        v("flag", flag);
        v("small", small);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("maybe", maybe);
        v("when", when);
        v("shade", shade);
        v("values", values);
        v("points", points);
        v("counts", counts);
        v("tint", tint);
        v("hid", _hidden);
        // Writing takes the value from the first function and reading hands it to the second. With
        // a hidden value of 21 the document holds hid 21 and Doubled 42, and the setter then
        // halves 42 to 21 again.
        v.Property("Doubled", [this] { return Doubled(); }, [this](int value) { SetDoubled(value); });
        // The value is a temporary, so there is nothing to read back into: the member is written,
        // and a different text for it in the input is accepted without effect.
        v.ReadOnly("version", std::string("v1"));
        Record::DescribeMembers(v);
    }

private:
    int _hidden = 3;
};

// Two item classes behind one base, for item type names.
class Shape : public Cairn::ISerializableObject {
public:
    std::int32_t size = 0;
    void DescribeMembers(MemberVisitor& v) override { v("size", size); }
};
class Circle final : public Shape {
public:
    double radius = 1;
    void DescribeMembers(MemberVisitor& v) override {
        v("radius", radius);
        Shape::DescribeMembers(v);
    }
};
class Square final : public Shape {
public:
    double side = 2;
    void DescribeMembers(MemberVisitor& v) override {
        v("side", side);
        Shape::DescribeMembers(v);
    }
};
class Drawing final : public Cairn::ISerializableObject {
public:
    std::vector<std::shared_ptr<Shape>> shapes;
    std::optional<std::string> note;
    void DescribeMembers(MemberVisitor& v) override {
        // Both options apply to this member alone. The items are held through a base pointer, so
        // without a type name in each item the reader could not tell a Circle from a Square.
        v("shapes", shapes, Cairn::MemberOptions{.omitNull = true, .itemTypeNames = true});
        v("note", note, Cairn::MemberOptions{.omitNull = true});
    }
};

// The keys and BSON types of a document's top level, in order.
std::vector<std::pair<std::string, bson_type_t>> TopLevel(const std::vector<std::uint8_t>& bytes) {
    bson_t doc;
    // The document borrows the caller's bytes instead of copying them, so they must stay alive
    // until the walk ends. The keys are copied into strings, so the returned list no longer
    // depends on the buffer.
    EXPECT_TRUE(bson_init_static(&doc, bytes.data(), bytes.size()));
    std::vector<std::pair<std::string, bson_type_t>> members;
    bson_iter_t iter;
    bson_iter_init(&iter, &doc);
    while (bson_iter_next(&iter)) members.emplace_back(bson_iter_key(&iter), bson_iter_type(&iter));
    return members;
}

TEST(SerializerObject, Bson_MembersComeInDeclarationOrderDerivedFirstWithTheirDeclaredTypes) {
    // Comparing whole vectors checks the order, the types and the absence of extra members at
    // once. BSON has no 32-bit float, so ratio appears as a double; the enum goes out as an int32,
    // the map as a document and the vectors as arrays.
    const std::vector<std::pair<std::string, bson_type_t>> expected{
        {"flag", BSON_TYPE_BOOL},      {"small", BSON_TYPE_INT32},    {"big", BSON_TYPE_INT64},
        {"ratio", BSON_TYPE_DOUBLE},   {"precise", BSON_TYPE_DOUBLE}, {"text", BSON_TYPE_UTF8},
        {"maybe", BSON_TYPE_NULL},     {"when", BSON_TYPE_DATE_TIME}, {"shade", BSON_TYPE_INT32},
        {"values", BSON_TYPE_ARRAY},   {"points", BSON_TYPE_ARRAY},   {"counts", BSON_TYPE_DOCUMENT},
        {"tint", BSON_TYPE_DOCUMENT},  {"hid", BSON_TYPE_INT32},      {"Doubled", BSON_TYPE_INT32},
        {"version", BSON_TYPE_UTF8},   {"baseName", BSON_TYPE_UTF8},
    };
    Sample sample;
    sample.big = 2; // small enough for an int32, still written as the int64 it is declared
    EXPECT_EQ(TopLevel(ObjectSerializer().ToBson(sample)), expected);
}

TEST(SerializerObject, Bson_DateIsUtcMillisecondsSinceTheEpochAndReadsBackAsUtc) {
    Sample sample;
    const std::vector<std::uint8_t> bytes = ObjectSerializer().ToBson(sample);
    bson_t doc;
    ASSERT_TRUE(bson_init_static(&doc, bytes.data(), bytes.size()));
    bson_iter_t iter;
    ASSERT_TRUE(bson_iter_init_find(&iter, &doc, "when"));
    EXPECT_EQ(bson_iter_date_time(&iter), 1714555815250LL); // 2024-05-01T09:30:15.250Z

    Sample back;
    // A new Sample already holds the expected date. Without this reset the comparison below would
    // pass even if the read never touched the member.
    back.when = Engine::DateTime();
    ObjectSerializer().FromBson(bytes, back);
    EXPECT_EQ(back.when, sample.when);
    // The stored value is a bare count of milliseconds and carries no kind, so the reader itself
    // has to mark the result as UTC.
    EXPECT_EQ(back.when.Kind(), Engine::DateTimeKind::Utc);
}

TEST(SerializerObject, Json_TextIsCompactAndKeepsMemberOrder) {
    Point point{3, -4};
    EXPECT_EQ(ObjectSerializer().ToJsonText(point), R"({"x":3,"y":-4})");
    Sample sample;
    const std::string text = ObjectSerializer().ToJsonText(sample);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_LT(text.find("\"flag\""), text.find("\"baseName\""));
    EXPECT_NE(text.find(R"("ratio":0.25)"), std::string::npos);
    // The fraction has seven digits, so 250 milliseconds become .2500000, and the Z stands for the
    // UTC kind.
    EXPECT_NE(text.find(R"("when":"2024-05-01T09:30:15.2500000Z")"), std::string::npos);
    EXPECT_NE(text.find(R"("maybe":null)"), std::string::npos);
}

// A round trip through one format: every member comes back, the private field included.
struct Format {
    const char* name;
    std::function<void(const Sample&, Sample&)> roundTrip;
};

TEST(SerializerObject, RoundTrip_EveryMemberKindComesBackInBothFormats) {
    const std::vector<Format> formats{
        {"bson", [](const Sample& in, Sample& out) { ObjectSerializer().FromBson(ObjectSerializer().ToBson(in), out); }},
        {"json", [](const Sample& in, Sample& out) { ObjectSerializer().FromJsonText(ObjectSerializer().ToJsonText(in), out); }},
    };
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        // Each value set below differs from what a new Sample holds, so a member that the read
        // skipped would show up as its default. 1LL << 40 does not fit an int32, 0.3f and 1.0 /
        // 3.0 have no exact decimal or binary form and must still come back equal, and the text
        // holds multi-byte characters.
        Sample in;
        in.flag = false;
        in.small = -7;
        in.big = 1LL << 40;
        in.ratio = 0.3f;
        in.precise = 1.0 / 3.0;
        in.text = "naïve ✓";
        in.maybe = "here";
        in.shade = Shade::Light;
        in.values = {0.1f, 0.2f, 0.3f};
        in.points = {{5, 6}, {7, 8}};
        in.counts = {{"x", 9}, {"y", 10}};
        in.tint = {0.1f, 0.2f, 0.3f, 0.4f};
        in.SetHidden(21);
        in.baseName = "changed";
        Sample out;
        out.values.clear();
        format.roundTrip(in, out);
        EXPECT_EQ(out.flag, in.flag);
        EXPECT_EQ(out.small, in.small);
        EXPECT_EQ(out.big, in.big);
        EXPECT_EQ(out.ratio, in.ratio);
        EXPECT_EQ(out.precise, in.precise);
        EXPECT_EQ(out.text, in.text);
        EXPECT_EQ(out.maybe, in.maybe);
        EXPECT_EQ(out.when, in.when);
        EXPECT_EQ(out.shade, in.shade);
        EXPECT_EQ(out.values, in.values);
        // The target began with one point and the count "a", so exactly two points and an equal
        // map show that reading replaces a container's contents instead of adding to them. The
        // size is asserted because the next line indexes the second item.
        ASSERT_EQ(out.points.size(), 2u);
        EXPECT_EQ(out.points[1].y, 8);
        EXPECT_EQ(out.counts, in.counts);
        EXPECT_EQ(out.tint, in.tint);
        // The property comes after the field it reads and sets it again, to the same value.
        EXPECT_EQ(out.Hidden(), 21);
        EXPECT_EQ(out.baseName, "changed");
    }
}

TEST(SerializerObject, Reading_MissingMembersKeepConstructorValuesAndUnknownOnesAreSkipped) {
    Sample out;
    // The unknown member holds an object with a list inside, so skipping it means passing over a
    // whole nested value before the read goes on.
    ObjectSerializer().FromJsonText(R"({"small":42,"nobody":{"deep":[1,2]},"version":"other"})", out);
    EXPECT_EQ(out.small, 42);
    EXPECT_EQ(out.big, 2);
    EXPECT_EQ(out.text, "t");
    EXPECT_EQ(out.Hidden(), 3);
    ASSERT_EQ(out.values.size(), 2u);
}

TEST(SerializerObject, Reading_ValuesOfTheWrongKindFailTheRead) {
    // Nothing is converted to make it fit: 1099511627776 is 2 to the power 40, a valid JSON number
    // but above the int32 limit of 2147483647, and 1.5 is refused instead of being cut to 1. Text
    // that does not parse ends in the same exception type, so callers have one type to catch.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"bool from text", R"({"flag":"yes"})"},
        {"int32 beyond its range", R"({"small":1099511627776})"},
        {"int32 from a fraction", R"({"small":1.5})"},
        {"list from a number", R"({"values":3})"},
        {"record from text", R"({"points":["a"]})"},
        {"date from a number", R"({"when":12})"},
        {"malformed text", R"({"small":)"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Sample out;
        EXPECT_THROW(ObjectSerializer().FromJsonText(text, out), SerializationException);
    }
}

TEST(SerializerObject, Bson_CorruptOrTruncatedDocumentsFailTheRead) {
    const std::vector<std::uint8_t> good = ObjectSerializer().ToBson(Sample());
    // The first four bytes still declare the full length, so half of the buffer no longer matches
    // it.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> torn = good;
    // Bytes 0 to 3 are the length, byte 4 is the type of flag and bytes 5 to 9 are its name with
    // the closing zero. Byte 10 is therefore the boolean's value, and 0x7F is neither 0 nor 1. The
    // index depends on flag being the first member.
    torn[10] = 0x7F; // a member type byte libbson does not accept in this place
    std::vector<std::uint8_t> lying = good;
    // Byte 0 is the lowest byte of the little-endian length, so changing it makes the declared
    // length differ from the buffer's real size while all other bytes stay intact.
    lying[0] = static_cast<std::uint8_t>(lying[0] + 1);
    for (const auto& bytes : {std::vector<std::uint8_t>{}, truncated, torn, lying}) {
        Sample out;
        EXPECT_THROW(ObjectSerializer().FromBson(bytes, out), SerializationException);
    }
}

// A document holding `levels` documents one inside the other under the name "a".
std::vector<std::uint8_t> NestedBson(int levels) {
    // The smallest BSON document: a length of 5 that counts itself, then the closing zero.
    std::vector<std::uint8_t> doc{5, 0, 0, 0, 0};
    for (int i = 0; i < levels; ++i) {
        // Each level adds 8 bytes: four for the length, one for the type, two for the name "a"
        // with its zero, and one closing zero. One level gives 13 bytes, three give 29, and 10,000
        // give 80,005.
        const std::uint32_t length = static_cast<std::uint32_t>(doc.size() + 8);
        std::vector<std::uint8_t> outer{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
                                        0x03, 'a', 0};
        outer.insert(outer.end(), doc.begin(), doc.end());
        outer.push_back(0);
        doc = std::move(outer);
    }
    return doc;
}

TEST(SerializerObject, Bson_DeepNestingIsRefusedWithoutRecursingThroughIt) {
    // 80 KB of 10,000 levels would overflow the stack inside libbson's own checks.
    for (int levels : {10000, static_cast<int>(Cairn::BsonMemberReader::MAX_DEPTH)}) {
        SCOPED_TRACE(levels);
        Sample out;
        // MAX_DEPTH levels are refused here and one fewer is accepted below, which pins the limit
        // to an exact number.
        EXPECT_THROW(ObjectSerializer().FromBson(NestedBson(levels), out), SerializationException);
    }
    // Within the bound the bytes reach the reader, which finds no member it knows.
    Sample out;
    EXPECT_NO_THROW(ObjectSerializer().FromBson(NestedBson(static_cast<int>(Cairn::BsonMemberReader::MAX_DEPTH) - 1), out));
    // Lengths that overrun their container are caught by the same walk.
    std::vector<std::uint8_t> overrun = NestedBson(3);
    // Three levels make documents of 29, 21, 13 and 5 bytes. Byte 7 is the low length byte of the
    // 21-byte one, which now claims 127 bytes inside a document of 29.
    overrun[7] = 0x7F;
    EXPECT_THROW(ObjectSerializer().FromBson(overrun, out), SerializationException);
}

TEST(SerializerObject, ItemTypeNames_ItemsCarryTheirClassFirstAndReadBackAsThatClass) {
    // The results are dropped: these calls are made for their effect, ahead of the read that has
    // to turn a type name back into a class.
    Cairn::DataType::Of<Circle>();
    Cairn::DataType::Of<Square>();
    Drawing drawing;
    auto circle = std::make_shared<Circle>();
    circle->radius = 4;
    drawing.shapes = {circle, std::make_shared<Square>()};
    // The ordered tree keeps members as they were inserted, so its first key is the first one
    // written.
    const nlohmann::ordered_json tree = ObjectSerializer().ToJsonTree(drawing);
    ASSERT_FALSE(tree.contains("note")) << "a null member with omission is left out";
    EXPECT_EQ(tree["shapes"][0].begin().key(), "$type");
    EXPECT_EQ(tree["shapes"][0]["$type"], Cairn::DataType::Of<Circle>().TypeName());

    Drawing back;
    ObjectSerializer().FromBson(ObjectSerializer().ToBson(drawing), back);
    ASSERT_EQ(back.shapes.size(), 2u);
    auto* readCircle = dynamic_cast<Circle*>(back.shapes[0].get());
    ASSERT_NE(readCircle, nullptr);
    // The radius was set to 4 while a new Circle has 1, so this shows that the derived class's own
    // member was read, and not only that the right class was created.
    EXPECT_EQ(readCircle->radius, 4);
    EXPECT_NE(dynamic_cast<Square*>(back.shapes[1].get()), nullptr);

    Drawing unknown;
    // A type name that matches no class ends the read with an exception; the item is not quietly
    // dropped or created as the base class.
    EXPECT_THROW(ObjectSerializer().FromJsonText(R"({"shapes":[{"$type":"Nowhere.Gone, Velmora"}]})", unknown),
                 SerializationException);
}

TEST(SerializerObject, Colour_ConverterWritesFourNamedNumbersAndReadsThemInAnyOrder) {
    const ObjectSerializer serializer({std::make_shared<Cairn::EngineColorConverter>()});
    Engine::Color tint{0.1f, 0.2f, 0.3f, 0.4f};
    // The text must be the short form of the float. Widened to a double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(serializer.ToJsonText(tint), R"({"r":0.1,"g":0.2,"b":0.3,"a":0.4})");

    Engine::Color back;
    serializer.FromJsonText(R"({"a":0.4,"b":0.3,"g":0.2,"r":0.1})", back);
    EXPECT_EQ(back, tint);
    // Here a missing member is an error, unlike in a described class, where it keeps its earlier
    // value: a colour needs all four numbers.
    EXPECT_THROW(serializer.FromJsonText(R"({"r":0.1,"g":0.2,"b":0.3})", back), SerializationException);
}

TEST(SerializerObject, Colour_ReadsBackEqualThroughTheStreamFormOfBothSerializers) {
    Sample sample;
    sample.tint = {0.9f, 0.01f, 0.333f, 0.5f};
    std::vector<std::unique_ptr<Cairn::IStreamSerializer>> serializers;
    serializers.push_back(std::make_unique<Cairn::ObjectBsonSerializer>());
    serializers.push_back(std::make_unique<Cairn::ObjectJsonSerializer>());
    for (auto& serializer : serializers) {
        // Each serializer gets its own stream. Reading starts at the stream's beginning, so it
        // takes exactly what was just written.
        std::stringstream stream;
        serializer->Serialize(stream, sample);
        auto back = std::dynamic_pointer_cast<Sample>(serializer->Deserialize(stream, Cairn::DataType::Of<Sample>()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->tint, sample.tint);
    }
}

TEST(SerializerObject, BsonStringForm_IsTheBase64OfTheStreamFormBytes) {
    Cairn::ObjectBsonSerializer serializer;
    Sample sample;
    std::ostringstream stream;
    serializer.Serialize(stream, sample);
    const std::string bytes = stream.str();
    const std::string text = serializer.Serialize(sample);
    // The byte count is passed explicitly because BSON contains zero bytes, where C string
    // handling would stop.
    EXPECT_EQ(text, Cairn::Base64::Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    auto back = std::dynamic_pointer_cast<Sample>(serializer.Deserialize(text, Cairn::DataType::Of<Sample>()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->big, sample.big);
}

TEST(SerializerObject, JsonStreamForm_AcceptsAByteOrderMarkAndWritesNone) {
    Cairn::ObjectJsonSerializer serializer;
    Sample sample;
    std::ostringstream out;
    serializer.Serialize(out, sample);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the output begins with the brace and with no mark before it.
    EXPECT_EQ(out.str().rfind("{", 0), 0u);
    std::istringstream in("\xEF\xBB\xBF" + out.str());
    EXPECT_NE(serializer.Deserialize(in, Cairn::DataType::Of<Sample>()), nullptr);
}

TEST(SerializerObject, CreateDefaultSerializer_AddsTheColourConverterWithoutGrowingTheSettings) {
    auto settings = std::make_shared<Cairn::JsonSerializerSettings>();
    Cairn::ObjectBsonSerializer serializer(settings);
    for (int i = 0; i < 3; ++i) {
        // The test keeps its own pointer to the settings. If the converter were added to that
        // shared list, each of the three calls would make it longer, and the check after the loop
        // would find it filled.
        const ObjectSerializer made = serializer.CreateDefaultSerializer(nullptr);
        EXPECT_NE(made.FindConverter(typeid(Engine::Color)), nullptr);
    }
    EXPECT_TRUE(settings->Converters.empty());
}

TEST(SerializerObject, Base64_FollowsTheRfcVectorsAndRefusesMalformedText) {
    // The inputs run through every remainder of three bytes: "f" leaves one byte and needs two
    // padding signs, "fo" leaves two and needs one, "foo" needs none.
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(Cairn::Base64::Encode(bytes), encoded);
        EXPECT_EQ(Cairn::Base64::Decode(encoded), bytes);
    }
    // In order: a length that is no multiple of four, a single character whose 6 bits cannot fill
    // a byte, data after padding, a character outside the alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Cairn::Base64::Decode(bad), SerializationException);
    }
}

TEST(SerializerObject, UDateTime_TextRoundTripsAndUnparsableTextGivesTheMinimumDate) {
    Cairn::UDateTime holder(Engine::DateTime(2023, 12, 31, 23, 59, 58));
    // The holder keeps a date and its text side by side. This call fills the text from the date,
    // month first, and OnAfterDeserialize goes the other way, so one must run before writing and
    // the other after reading.
    holder.OnBeforeSerialize();
    EXPECT_EQ(holder._dateTime, "12/31/2023 23:59:58");
    // Clearing the date forces the next call to rebuild it from the text alone.
    holder.dateTime = Engine::DateTime();
    holder.OnAfterDeserialize();
    EXPECT_EQ(holder.dateTime, Engine::DateTime(2023, 12, 31, 23, 59, 58));

    // Bad text raises no exception: the valid date from the step before is overwritten with the
    // minimum, so a caller recognises the failure only by that value.
    holder._dateTime = "the day after tomorrow";
    holder.OnAfterDeserialize();
    EXPECT_EQ(holder.dateTime, Engine::DateTime::MinValue());
    EXPECT_EQ(static_cast<Engine::DateTime>(holder), Engine::DateTime::MinValue());
}

} // namespace
