// Settings assets read from JSON under the resources: constructor defaults for what a file
// leaves out or gets wrong, nested records and lists, curves, enums, references to other
// assets, and the class chosen by "$type" or by the caller.
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/resources/SettingsAsset.h"
#include "engine/testing/LogCapture.h"

#include "ResourcesTestImages.h"
#include "ResourcesTestSupport.h"

namespace {

using namespace Engine;

// Writes JSON into a scratch resource folder, loads it as a settings object and compares the
// result with one built by its constructor alone. A class lists its fields once in Describe;
// loading fills the fields through that list, and the dump visitor walks the same list to print
// them, so two objects can be compared as text. Probe files get a new name per load, because
// loading one path twice can return the same object. Log counts show whether bad input was
// reported as well as ignored.
enum class Shade { Blue = 0, Purple = 1, Yellow = 2 };
// Lets files write a Shade by name. Unnamed has no such list, so only its numbers are accepted.
VELMORA_ENUM_NAMES(Shade, {"Blue", Shade::Blue}, {"Purple", Shade::Purple}, {"Yellow", Shade::Yellow})

enum class Unnamed : std::uint8_t { Zero, One };

// A nested record, as settings classes hold for grouped values.
struct Wave {
    float duration = 1.0f;
    int count = 2;
    std::vector<Vector2> offsets;
    // Neither virtual nor tied to an engine base: a nested record only has to offer a Describe
    // that takes the visitor.
    void Describe(FieldVisitor& v) {
        v("duration", duration);
        v("count", count);
        v("offsets", offsets);
    }
};

// A settings class with one field of every supported kind.
class ProbeSettings : public ScriptableObject {
public:
    // The plain values start away from zero and empty, so a load that cleared a field instead of
    // leaving it alone would change the dump.
    float velocity = 0.5f;
    double border = 0.98;
    int groups = 1;
    std::uint8_t small = 9;
    bool enabled = true;
    std::string title = "sphere";
    Vector3 rotation{1, 2, 3};
    Vector2 shake{5, 5};
    Color tint{1, 1, 1, 1};
    Color32 mark{1, 2, 3, 4};
    Shade shade = Shade::Purple;
    Unnamed unnamed = Unnamed::One;
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    Wave wave;
    std::vector<Wave> waves;
    // Starts with an element, so a list from a file can be seen to replace the default and not
    // extend it.
    std::vector<int> numbers{7};
    // std::vector<bool> hands out proxies, not bool references, so its elements cannot bind to a
    // bool& as those of other lists can.
    std::vector<bool> flags{true};
    Ref<TextAsset> note;
    Ref<Texture2D> picture;

    // The strings are the keys looked up in the file. A field left out here would be neither
    // loaded nor compared by the dump.
    void Describe(FieldVisitor& v) override {
        v("velocity", velocity);
        v("border", border);
        v("groups", groups);
        v("small", small);
        v("enabled", enabled);
        v("title", title);
        v("rotation", rotation);
        v("shake", shake);
        v("tint", tint);
        v("mark", mark);
        v("shade", shade);
        v("unnamed", unnamed);
        v("curve", curve);
        v("wave", wave);
        v("waves", waves);
        v("numbers", numbers);
        v("flags", flags);
        v("note", note);
        v("picture", picture);
    }
};
// The string is the name that "$type" in a file refers to.
VELMORA_SETTINGS_TYPE(ProbeSettings, "ProbeSettings")

// Another registered class, to see a file of one class refused as the other.
class OtherSettings : public ScriptableObject {
public:
    int value = 3;
    void Describe(FieldVisitor& v) override { v("value", value); }
};
VELMORA_SETTINGS_TYPE(OtherSettings, "OtherSettings")

// A writer over the same descriptions: prints every field, so two objects compare as text.
class DumpVisitor final : public FieldVisitor {
public:
    std::string Text() const { return _out.str(); }
    // Tells described classes that values are being taken out, not filled in.
    bool IsReading() const override { return false; }
    // The name, the equals sign and the closing semicolon keep neighbouring values apart, as in
    // "velocity=0.5;". Returning true asks for the field to be visited.
    bool EnterField(std::string_view name) override { _out << name << '='; return true; }
    bool EnterElement(std::size_t index) override { _out << '#' << index << '='; return true; }
    void Leave() override { _out << ';'; }
    bool BeginRecord() override { _out << '{'; return true; }
    void EndRecord() override { _out << '}'; }
    // Prints the length and leaves the count as it was, so the list being dumped keeps its size.
    bool BeginList(std::size_t& count) override { _out << '[' << count; return true; }
    void EndList() override { _out << ']'; }
    void Boolean(bool& value) override { _out << value; }
    void Integer(std::int64_t& value, std::int64_t, std::int64_t) override { _out << value; }
    // Uses the stream's default of six significant digits; smaller differences do not show in a
    // comparison.
    void Real(double& value) override { _out << value; }
    void String(std::string& value) override { _out << '"' << value << '"'; }
    // Prints the number and not the name, which also works for an enum without registered names.
    void Enumeration(std::int64_t& value, std::span<const EnumName>, std::int64_t, std::int64_t) override { _out << value; }
    void Reference(ReferenceSlot& slot) override { _out << slot.Get(); }

private:
    std::ostringstream _out;
};

// Takes a non-const object because Describe hands out references to the fields, as loading needs.
std::string Dump(ScriptableObject& settings) {
    DumpVisitor dump;
    settings.Describe(dump);
    return dump.Text();
}

class SettingsAssetTest : public ::testing::Test {
protected:
    // The counter goes up before the write, so the first file is Probe1, and the load then uses
    // the same number without the extension. Gives null when the load fails, so callers assert on
    // the result first.
    ProbeSettings* LoadProbe(const std::string& json) {
        root.Write("Settings/Probe" + std::to_string(++_files) + ".json", json);
        return Resources::Load<ProbeSettings>("Settings/Probe" + std::to_string(_files));
    }

    Harness harness;
    EngineTests::ScratchResourceRoot root;
    // Constructed directly and never loaded, so it shows what the constructor alone gives.
    // Declared after the harness, it is destroyed while the harness still exists.
    ProbeSettings defaults;

private:
    int _files = 0;
};

TEST_F(SettingsAssetTest, Settings_FieldsMissingFromTheFileKeepConstructorDefaults) {
    LogCapture log;
    ProbeSettings* settings = LoadProbe(R"({"velocity": 2})");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->velocity, 2.0f);
    // Puts the one loaded field back, so that the dump comparison covers all the others at once.
    settings->velocity = defaults.velocity;
    EXPECT_EQ(Dump(*settings), Dump(defaults));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(settings->Name(), "Probe1");
}

TEST_F(SettingsAssetTest, Settings_NestedRecordsListsVectorsAndColoursFillIn) {
    LogCapture log;
    ProbeSettings* settings = LoadProbe(R"({
        // comments are allowed in settings files
        "$type": "ProbeSettings",
        "border": 0.5, "groups": -4, "small": 255, "enabled": false, "title": "night",
        "rotation": {"x": 10, "z": -3},
        "tint": {"r": 0.25, "g": 0.5, "b": 0.75, "a": 0.5},
        "mark": {"r": 200, "a": 100},
        "wave": {"duration": 3.5, "offsets": [{"x": 1, "y": 2}, {"y": 4}]},
        "waves": [{"count": 9}, {}],
        "numbers": [1, 2, 3],
        "flags": [false, true]
    })");
    ASSERT_NE(settings, nullptr);
    // The message is only evaluated when the check fails, and then the list has a first entry to
    // read.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    EXPECT_DOUBLE_EQ(settings->border, 0.5);
    EXPECT_EQ(settings->groups, -4);
    EXPECT_EQ(settings->small, 255);
    EXPECT_FALSE(settings->enabled);
    EXPECT_EQ(settings->title, "night");
    EXPECT_EQ(settings->rotation, Vector3(10, 2, -3));  // y keeps its default
    EXPECT_EQ(settings->tint, Color(0.25f, 0.5f, 0.75f, 0.5f));
    // Red and alpha come from the file; green and blue keep 2 and 3 from the default.
    EXPECT_TRUE(settings->mark == Color32(200, 2, 3, 100));
    EXPECT_FLOAT_EQ(settings->wave.duration, 3.5f);
    EXPECT_EQ(settings->wave.count, 2);
    ASSERT_EQ(settings->wave.offsets.size(), 2u);
    // The second offset names only y, so its x is that of a new Vector2, 0.
    EXPECT_EQ(settings->wave.offsets[1], Vector2(0, 4));
    ASSERT_EQ(settings->waves.size(), 2u);
    EXPECT_EQ(settings->waves[0].count, 9);
    EXPECT_FLOAT_EQ(settings->waves[1].duration, 1.0f);  // a new element starts from its own defaults
    EXPECT_EQ(settings->numbers, (std::vector<int>{1, 2, 3}));  // replaces the default list
    EXPECT_EQ(settings->flags, (std::vector<bool>{false, true}));
}

// JSON has no number for infinity, so the file writes the tangent as a string. The keys are listed
// last first to show that loading sorts them.
TEST_F(SettingsAssetTest, Settings_CurvesReadKeysIncludingInfiniteTangents) {
    ProbeSettings* settings = LoadProbe(R"({"curve": {"keys": [
        {"time": 1, "value": 5, "inTangent": 0, "outTangent": 0},
        {"time": 0, "value": 2, "inTangent": 0, "outTangent": "Infinity"}
    ]}})");
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->curve.Length(), 2);
    EXPECT_FLOAT_EQ(settings->curve[0].time, 0.0f);  // sorted by time
    EXPECT_TRUE(std::isinf(settings->curve[0].outTangent));
    EXPECT_FLOAT_EQ(settings->curve.Evaluate(0.5f), 2.0f);  // a step holds the left value
    // The step ends exactly on the second key: at time 1 the value is already 5.
    EXPECT_FLOAT_EQ(settings->curve.Evaluate(1.0f), 5.0f);
}

// One enum value in a file and what the field holds afterwards.
struct EnumCase {
    const char* json;
    Shade shade;
    Unnamed unnamed;
    std::size_t errors;
};

class SettingsEnumTest : public SettingsAssetTest, public ::testing::WithParamInterface<EnumCase> {};

TEST_P(SettingsEnumTest, Settings_EnumsReadByNameOrNumber) {
    LogCapture log;
    ProbeSettings* settings = LoadProbe(GetParam().json);
    ASSERT_NE(settings, nullptr);
    // Both enum fields are checked, so a case that sets one also shows that the other was left
    // alone.
    EXPECT_EQ(settings->shade, GetParam().shade);
    EXPECT_EQ(settings->unnamed, GetParam().unnamed);
    EXPECT_EQ(log.Count(LogType::Error), GetParam().errors);
}

// Names match by exact case, so "yellow" is refused. 256 does not fit the eight-bit enum and would
// wrap to 0, Zero; keeping One proves it was refused. Cutting 1.5 down to 1 would give Purple, the
// default, so only the error count reveals that case.
INSTANTIATE_TEST_SUITE_P(Values, SettingsEnumTest,
                         ::testing::Values(EnumCase{R"({"shade": "Yellow"})", Shade::Yellow, Unnamed::One, 0},
                                           EnumCase{R"({"shade": 0, "unnamed": 0})", Shade::Blue, Unnamed::Zero, 0},
                                           EnumCase{R"({"shade": "Green"})", Shade::Purple, Unnamed::One, 1},
                                           EnumCase{R"({"shade": "yellow"})", Shade::Purple, Unnamed::One, 1},
                                           EnumCase{R"({"shade": 1.5})", Shade::Purple, Unnamed::One, 1},
                                           EnumCase{R"({"unnamed": "Zero"})", Shade::Purple, Unnamed::One, 1},
                                           EnumCase{R"({"unnamed": 256})", Shade::Purple, Unnamed::One, 1}));

// A value of the wrong shape: the asset still loads, with one error and every default kept.
class SettingsWrongTypeTest : public SettingsAssetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsWrongTypeTest, Settings_WrongTypeLogsAnErrorAndKeepsTheDefault) {
    // Makes the path real, so the note cases that name it fail for their shape and not for a
    // missing file.
    root.Write("Texts/readme.txt", "hello");
    LogCapture log;
    ProbeSettings* settings = LoadProbe(GetParam());
    ASSERT_NE(settings, nullptr);
    // Exactly one error, so a refused value is not reported again by the record or list around it.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(Dump(*settings), Dump(defaults));
}

// Some values would pass unnoticed without the error count: 1.5 cut to 1 equals the default of
// groups, and 1 read as true equals that of enabled. The range cases lie just outside their types:
// 3000000000 is above the int maximum of 2147483647, and in eight bits 300 would wrap to 44 and -1
// to 255.
INSTANTIATE_TEST_SUITE_P(Values, SettingsWrongTypeTest,
                         ::testing::Values(R"({"velocity": "fast"})", R"({"velocity": null})", R"({"groups": 1.5})",
                                           R"({"groups": 3000000000})", R"({"small": 300})", R"({"small": -1})",
                                           R"({"enabled": 1})", R"({"title": 5})", R"({"shake": [1, 2]})",
                                           R"({"rotation": {"x": "left"}})", R"({"numbers": {"a": 1}})",
                                           R"({"wave": 3})", R"({"curve": {"keys": 1}})",
                                           R"({"note": "Texts/readme"})", R"({"note": {"$ref": "Missing/thing"}})",
                                           R"({"note": {"path": "Texts/readme"}})"));

TEST_F(SettingsAssetTest, Settings_UnknownFieldsAreIgnoredWithAWarning) {
    LogCapture log;
    ProbeSettings* settings = LoadProbe(R"({"$type": "ProbeSettings", "velocity": 1, "speed": 3, "wave": {"durtion": 2}})");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->velocity, 1.0f);
    // One for each misspelt key, with the nested one named by its dotted path. "$type" is not a
    // field of the class, yet it raises no warning.
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_TRUE(log.Contains("unknown field 'speed'"));
    EXPECT_TRUE(log.Contains("unknown field 'wave.durtion'"));
}

TEST_F(SettingsAssetTest, Settings_ReferencesResolveThroughResources) {
    root.Write("Texts/readme.txt", "hello");
    root.Write("Textures/red.png", EngineTests::RedOverBluePng());
    ProbeSettings* settings = LoadProbe(R"({"note": {"$ref": "Texts/readme"}, "picture": {"$ref": "Textures/red"}})");
    ASSERT_NE(settings, nullptr);
    // Compares pointers: the reference must hold the same object that a direct load returns, not a
    // second copy.
    EXPECT_EQ(settings->note.Get(), Resources::Load<TextAsset>("Texts/readme"));
    EXPECT_EQ(settings->note->Text(), "hello");
    EXPECT_EQ(settings->picture.Get(), Resources::Load<Texture2D>("Textures/red"));

    LogCapture log;
    ProbeSettings* cleared = LoadProbe(R"({"note": null})");
    ASSERT_NE(cleared, nullptr);
    // For a reference null is a valid value meaning no asset, unlike null for a number, which is
    // an error.
    EXPECT_EQ(cleared->note.Get(), nullptr);
    // A reference to an asset of another kind is refused.
    ProbeSettings* mismatched = LoadProbe(R"({"note": {"$ref": "Textures/red"}})");
    ASSERT_NE(mismatched, nullptr);
    EXPECT_EQ(mismatched->note.Get(), nullptr);
    EXPECT_TRUE(log.Contains("not a resource of type Engine::TextAsset"));
}

TEST_F(SettingsAssetTest, Settings_TypeKeyChoosesTheClassAndFiltersTypedLoads) {
    root.Write("Settings/Named.json", R"({"$type": "OtherSettings", "value": 8})");
    root.Write("Settings/Plain.json", R"({"value": 8})");
    root.Write("Settings/Unknown.json", R"({"$type": "NoSuchSettings"})");

    auto* named = dynamic_cast<OtherSettings*>(Resources::Load("Settings/Named"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->value, 8);
    // The file itself is fine, but its class is not the one asked for, so the typed load gives
    // null. The right type then returns the object already loaded.
    EXPECT_EQ(Resources::Load<ProbeSettings>("Settings/Named"), nullptr);
    EXPECT_EQ(Resources::Load<OtherSettings>("Settings/Named"), named);

    // Without "$type" an untyped load sees text; a typed one makes the caller's class.
    EXPECT_NE(dynamic_cast<TextAsset*>(Resources::Load("Settings/Plain")), nullptr);
    // The same path was just loaded as text; that earlier result must not stand in for the
    // settings object.
    OtherSettings* plain = Resources::Load<OtherSettings>("Settings/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->value, 8);

    LogCapture log;
    EXPECT_EQ(Resources::Load<ProbeSettings>("Settings/Unknown"), nullptr);
    EXPECT_TRUE(log.Contains("'NoSuchSettings', which is not registered"));
    // Nor can a file without "$type" be made when the caller names only the base class.
    root.Write("Settings/Untyped.json", R"({"value": 8})");
    EXPECT_EQ(Resources::Load<ScriptableObject>("Settings/Untyped"), nullptr);
    // One error for the unregistered name and one for the base class, which gives the loader no
    // concrete class to make. The capture starts after the earlier loads, so the null from the
    // mismatched type is not counted.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(SettingsAssetTest, Settings_BrokenJsonGivesNullWithAnError) {
    LogCapture log;
    EXPECT_EQ(LoadProbe(R"({"velocity": )"), nullptr);
    // Well-formed JSON, but a list at the top level has no fields to read, so it fails like the
    // cut-off file above.
    EXPECT_EQ(LoadProbe(R"([1, 2])"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(SettingsAssetTest, Settings_CreateInstanceMakesRuntimeOwnedDefaults) {
    ProbeSettings* made = ScriptableObject::CreateInstance<ProbeSettings>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Dump(*made), Dump(defaults));
    // Creating by name returns the base type, so the cast is what proves which class was made.
    EXPECT_NE(dynamic_cast<OtherSettings*>(ScriptableObject::CreateInstance("OtherSettings")), nullptr);

    LogCapture log;
    EXPECT_EQ(ScriptableObject::CreateInstance("NoSuchSettings"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST(SettingsRegistryTest, Settings_RegisteringANameForAnotherClassThrows) {
    // The macro above has already registered this pair. Repeating the same name with the same
    // class is accepted; only a different class under that name throws.
    EXPECT_TRUE(ScriptableObject::RegisterType<ProbeSettings>("ProbeSettings"));
    EXPECT_THROW(ScriptableObject::RegisterType<OtherSettings>("ProbeSettings"), std::logic_error);
    EXPECT_TRUE(ScriptableObject::IsTypeRegistered("OtherSettings"));
}

} // namespace
