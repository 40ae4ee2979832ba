// Artwork state files: a record survives a save and a load whole, a missing file is made
// from the catalogue first, a name that would leave the storage folder or an artwork the
// catalogue does not know writes nothing, a failed save keeps the previous file, and
// Validate brings a record into line with a mesh.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "framework/host/CairnFoundation.h"
#include "storage/json/JsonNode.h"
#include "storage/json/JsonObject.h"
#include "storage/savedata/ArtworkStateData.h"

using Engine::Files;

namespace {

// A mesh of `indexCount` triangle indices over four vertices.
Engine::Mesh* MakeMesh(const std::string& name, std::size_t indexCount) {
    Engine::Mesh* mesh = Engine::Mesh::Create(name);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    std::vector<int> triangles(indexCount);
    // The indices cycle through 0, 1, 2, 3, so each one points at one of the four vertices
    // whatever the count. The mesh gets no normals, so it carries no polygon ids.
    for (std::size_t i = 0; i < indexCount; ++i) triangles[i] = static_cast<int>(i % 4);
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A running engine with a started foundation (so the storage folder is known) and a
// catalogue of two artworks: "sunflowers" (600 indices) and one named after its mesh.
class ArtworkStateDataTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the harness is already up when the
    // state source is registered and the foundation started. The storage path is read only after
    // RunStage1.
    ArtworkStateDataTest() {
        ArtworksLibrary::RegisterStateSource();
        Cairn::CairnFoundation::Instance()->RunStage1();
        folder = Cairn::CairnFoundation::Instance()->InternalStoragePath();
        library = Engine::ScriptableObject::CreateInstance<ArtworksLibrary>();
        std::vector<std::unique_ptr<ArtworkData>> artworks;
        artworks.push_back(std::make_unique<ArtworkData>("sunflowers", MakeMesh("sunflowers_mesh", 600)));
        // 36 indices at six per polygon make 6 progress entries, the size the CachedStateData test
        // expects for this artwork.
        artworks.push_back(std::make_unique<ArtworkData>("", MakeMesh("starry_night", 36)));
        library->SetArtworks(std::move(artworks));
        // Load finds the catalogue through this registration. A test that needs a run without a
        // catalogue clears the same path.
        Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, library);
    }
    // A destructor body runs before the members are destroyed, so the harness still exists while
    // the registration is cleared. Clearing a path that a test has already cleared is part of
    // normal use here.
    ~ArtworkStateDataTest() override { Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr); }

    // Builds the path by hand, so that the tests can look at the disk without going through the
    // class they check.
    std::string FileOf(const std::string& name) const { return folder + "/" + name + ".sav"; }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::Harness harness;
    std::string folder;
    // A plain pointer that the fixture does not delete. It must not be used after a test has
    // unloaded the asset.
    ArtworksLibrary* library = nullptr;
};

// A record with every member away from its constructor value.
ArtworkStateData FullRecord() {
    ArtworkStateData state;
    state.name = "sunflowers";
    // Values such as 1/3, 0.999999 and 1e-7 would show a loss of digits in the text form. The
    // leading 1 and 0.1 are also the ones the file layout test looks for in the raw text.
    state.Progress = {1.0f, 0.1f, 1.0f / 3.0f, 0.0f, 0.999999f, 1e-7f};
    state.Edited = true;
    // Number 5 points at an entry that is not filled (1e-7), so the round trip also shows that
    // Save and Load hand the history back as it is and leave matching it with Progress to
    // Validate.
    state.History = {2, 0, 5};
    state.SetIsOpen(true);
    state.SetIsNew(true);
    state.SetIsAvailable(true);
    state.SetIsComplete(true);
    state.SetIsSelfComplete(true);
    state.SetIsHardArtwork(true);
    state.unlockType = ArtworkUnlockType::Video;
    return state;
}

} // namespace

// ---- round trip and file layout ---------------------------------------------------------

TEST_F(ArtworkStateDataTest, SaveThenLoad_KeepsEveryMember) {
    const ArtworkStateData saved = FullRecord();
    // Without an argument, Save takes the file name from the record's own name, here "sunflowers".
    ASSERT_TRUE(saved.Save());
    const std::unique_ptr<ArtworkStateData> loaded = ArtworkStateData::Load("sunflowers");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, saved.name);
    EXPECT_EQ(loaded->Progress, saved.Progress); // bit-exact floats
    EXPECT_EQ(loaded->Edited, saved.Edited);
    EXPECT_EQ(loaded->History, saved.History);
    EXPECT_TRUE(loaded->IsOpen());
    EXPECT_TRUE(loaded->IsNew());
    EXPECT_TRUE(loaded->IsAvailable());
    EXPECT_TRUE(loaded->IsComplete());
    EXPECT_TRUE(loaded->IsSelfComplete());
    EXPECT_TRUE(loaded->IsHardArtwork());
    EXPECT_EQ(loaded->unlockType, ArtworkUnlockType::Video);
}

TEST_F(ArtworkStateDataTest, File_HoldsTheMembersInOrderWithEachFlagUnderBothNames) {
    ArtworkStateData state = FullRecord();
    // One flag is turned off so that the comparison of the twin names below sees a false pair as
    // well as true ones.
    state.SetIsNew(false);
    ASSERT_TRUE(state.Save());
    const std::optional<std::string> text = Files::ReadAllText(FileOf("sunflowers"));
    ASSERT_TRUE(text.has_value());
    const Cairn::Json::JsonNodePtr root = Cairn::Json::JsonNode::ParseJsonString(*text);
    ASSERT_NE(root, nullptr);
    const Cairn::Json::JsonObject& object = root->ToObject();

    // The check relies on the parsed object giving its members in file order: the fields come
    // first, then the six property names after "unlockType".
    std::vector<std::string> keys;
    for (const auto& entry : object) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "Progress", "Edited", "History", "Unlocked", "isNew",
                                              "isAvailable", "isComplete", "isSelfComplete", "isHardArtwork",
                                              "unlockType", "IsOpen", "IsNew", "IsAvailable", "IsComplete",
                                              "IsSelfComplete", "IsHardArtwork"}));
    const std::pair<const char*, const char*> twins[] = {{"Unlocked", "IsOpen"},         {"isNew", "IsNew"},
                                                         {"isAvailable", "IsAvailable"}, {"isComplete", "IsComplete"},
                                                         {"isSelfComplete", "IsSelfComplete"},
                                                         {"isHardArtwork", "IsHardArtwork"}};
    for (const auto& [field, property] : twins) {
        SCOPED_TRACE(field);
        // The two defaults differ on purpose: if both names were missing, true would be compared
        // with false and the check would fail instead of passing unnoticed.
        EXPECT_EQ(object.OptBoolean(field, true), object.OptBoolean(property, false));
    }
    EXPECT_FALSE(object.OptBoolean("IsNew", true));
    // The enum is stored as a number, Video as 1. The default of -1 keeps a missing member from
    // passing.
    EXPECT_EQ(object.OptInt32("unlockType", -1), 1);
    // Pins the compact text: no blanks, 1.0f written as 1, and 0.1f written as 0.1 and not as a
    // longer decimal.
    EXPECT_NE(text->find("\"Progress\":[1,0.1,"), std::string::npos) << *text;
}

TEST_F(ArtworkStateDataTest, Load_APropertyNameAfterItsFieldSetsTheFlagAgain) {
    // Members are applied in file order and both names set the same flag, so the later one wins:
    // isNew true then IsNew false ends false, and IsOpen true then Unlocked false ends false too.
    // The unknown member "extra" does not fail the load.
    ASSERT_TRUE(Files::WriteAllText(FileOf("sunflowers"),
                                    R"({"name":"sunflowers","isNew":true,"IsNew":false,"IsOpen":true,"Unlocked":false,"extra":7})"));
    const std::unique_ptr<ArtworkStateData> loaded = ArtworkStateData::Load("sunflowers");
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsNew());
    EXPECT_FALSE(loaded->IsOpen());
    EXPECT_TRUE(loaded->Progress.empty()); // missing members keep the constructor's value
}

// ---- missing files ----------------------------------------------------------------------

TEST_F(ArtworkStateDataTest, Load_OfACatalogueArtworkWithoutFileWritesTheFreshRecordFirst) {
    // Makes sure of the starting point: with a file already there, Load would read it and the test
    // would say nothing about making one.
    ASSERT_FALSE(Files::Exists(FileOf("sunflowers")));
    const std::unique_ptr<ArtworkStateData> loaded = ArtworkStateData::Load("sunflowers");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(Files::Exists(FileOf("sunflowers")));
    EXPECT_EQ(loaded->name, "sunflowers");
    EXPECT_EQ(loaded->Progress, std::vector<float>(100, 0.0f)); // 600 indices / 6
    EXPECT_FALSE(loaded->IsOpen());
}

TEST_F(ArtworkStateDataTest, Load_OfAnArtworkTheCatalogueDoesNotKnowWritesNothing) {
    // The name is well formed and has no file, so Load turns to the catalogue. With no entry there
    // is no mesh to size a record from, and the result is null.
    EXPECT_EQ(ArtworkStateData::Load("unknown_artwork"), nullptr);
    EXPECT_FALSE(Files::Exists(FileOf("unknown_artwork")));
}

TEST_F(ArtworkStateDataTest, Load_WithoutAnyCatalogueWritesNothing) {
    // The registration is cleared before the library is unloaded, so the path never refers to an
    // unloaded asset. The name is one the catalogue did hold, so only its absence can make Load
    // return null.
    Engine::Resources::Register(ArtworksLibrary::ASSET_PATH, nullptr);
    Engine::Resources::UnloadAsset(library);
    EXPECT_EQ(ArtworkStateData::Load("sunflowers"), nullptr);
    EXPECT_FALSE(Files::Exists(FileOf("sunflowers")));
}

TEST_F(ArtworkStateDataTest, CachedStateData_MakesSavesAndThenKeepsOneRecord) {
    ArtworkData* artwork = library->GetArtworkByName("starry_night"); // named after its mesh
    ASSERT_NE(artwork, nullptr);
    EXPECT_FALSE(artwork->HasCachedStateData());
    // The first call makes the record and saves it at once. The address comparison at the end
    // shows that a second call returns the same object, so a reference taken here stays good for
    // later calls.
    ArtworkStateData& state = artwork->CachedStateData();
    EXPECT_EQ(state.name, "starry_night");
    EXPECT_EQ(state.Progress.size(), 6u);
    EXPECT_TRUE(Files::Exists(FileOf("starry_night")));
    EXPECT_EQ(&artwork->CachedStateData(), &state);
}

// ---- refused names and broken files -----------------------------------------------------

TEST_F(ArtworkStateDataTest, NamesThatWouldLeaveTheStorageFolder_AreRefusedAndWriteNothing) {
    for (const char* name : {"", ".", "..", "../escape", "sub/escape", "..\\escape", "/tmp/escape"}) {
        SCOPED_TRACE(name);
        Engine::LogCapture log;
        ArtworkStateData state = FullRecord();
        // The argument decides the file name, not the record's own name. An empty argument is
        // refused as well and does not fall back to "sunflowers"; the empty folder listing after
        // the loop would show such a file.
        EXPECT_FALSE(state.Save(name));
        EXPECT_EQ(ArtworkStateData::Load(name), nullptr);
        EXPECT_FALSE(ArtworkStateData::IsExists(name));
        ArtworkStateData::Delete(name);
        // The count covers the four calls above together, so the test does not fix which of them
        // logs.
        EXPECT_GE(log.Count(Engine::LogType::Error), 1u);
    }
    // Cuts the last part off the storage path to get the folder where "../escape" would land: for
    // a folder "/a/b" the file would be "/a/escape.sav".
    const std::string parent = folder.substr(0, folder.rfind('/'));
    EXPECT_FALSE(Files::Exists(parent + "/escape.sav"));
    EXPECT_FALSE(Files::Exists("/tmp/escape.sav"));
    // A listing that fails yields the one-element fallback, so it counts as 1 and fails the check
    // instead of passing as an empty folder.
    EXPECT_EQ(Files::ListFiles(folder, ".sav").value_or(std::vector<std::string>{"?"}).size(), 0u);
}

TEST_F(ArtworkStateDataTest, NamesWithDotsInside_StayAllowed) {
    ArtworkStateData state = FullRecord();
    // The name contains two dots in a row but no path part that is just "..", so a plain search
    // for ".." would be too strict. It is not in the catalogue either: once a file exists, Load
    // reads it without needing an entry there.
    ASSERT_TRUE(state.Save("wait...what"));
    EXPECT_TRUE(Files::Exists(FileOf("wait...what")));
    EXPECT_NE(ArtworkStateData::Load("wait...what"), nullptr);
}

TEST_F(ArtworkStateDataTest, CorruptCutOrForeignFile_IsLoggedSetAsideAndLoadsAsNone) {
    // The first four are a text cut off before a value, a root that is not an object, a text where
    // a flag belongs, and an object where a list belongs.
    const char* contents[] = {"{\"name\":\"sunflowers\",\"Progress\":", "[1,2,3]", "{\"Edited\":\"maybe\"}",
                              "{\"Progress\":{\"a\":1}}",
                              // cut short: the lenient reader would close these objects itself
                              "{", "{\"name\":\"sunflowers\"", "{\"name\":\"sunflowers\",\"Edited\":true,",
                              // something after the one value
                              "{\"name\":\"sunflowers\"}}", "{\"name\":\"sunflowers\"} trailing", "{}{}",
                              // not strict JSON
                              "{name:\"sunflowers\"}", "{\"Edited\":true,}", "{\"Edited\":true} // note"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        // Each round writes to the same path, so the ".damaged" file left by the round before has
        // to be replaced. The last check of the loop compares it with this round's content.
        ASSERT_TRUE(Files::WriteAllText(FileOf("sunflowers"), content));
        Engine::LogCapture log;
        // The result is null although the catalogue knows "sunflowers". Only a missing file leads
        // to a fresh record; an unreadable one must not be quietly replaced by an empty one.
        EXPECT_EQ(ArtworkStateData::Load("sunflowers"), nullptr);
        EXPECT_GE(log.Count(Engine::LogType::Exception) + log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(FileOf("sunflowers") + ".damaged")) << "the log says where the file went";
        EXPECT_FALSE(Files::Exists(FileOf("sunflowers")));
        EXPECT_EQ(Files::ReadAllText(FileOf("sunflowers") + ".damaged"), content); // nothing written over it
    }
}

TEST_F(ArtworkStateDataTest, UnreadableFile_IsKeptWhenTheCatalogueStartsTheArtworkAfresh) {
    const std::string damaged = "{\"name\":\"sunflowers\",\"Progress\":[1,1";
    ASSERT_TRUE(Files::WriteAllText(FileOf("sunflowers"), damaged));
    ArtworkData* artwork = library->GetArtworkByName("sunflowers");
    ASSERT_NE(artwork, nullptr);
    {
        Engine::LogCapture log;
        // Load returns null for the cut file, and handing that to the artwork leaves it without a
        // cached record, so the next CachedStateData call has to make one.
        artwork->SetCachedStateData(ArtworkStateData::Load("sunflowers"));
    }
    ArtworkStateData& state = artwork->CachedStateData(); // a fresh record, saved at once
    EXPECT_EQ(state.Progress, std::vector<float>(100, 0.0f));
    // This load reads the fresh file at the normal path. The unreadable text sits beside it under
    // ".damaged", untouched by the new save.
    EXPECT_NE(ArtworkStateData::Load("sunflowers"), nullptr);
    EXPECT_EQ(Files::ReadAllText(FileOf("sunflowers") + ".damaged"), damaged);
}

TEST_F(ArtworkStateDataTest, WellFormedFileWithBlanksAroundTheValue_Loads) {
    // JSON allows blanks, tabs and line ends around the value, so the check for trailing text must
    // let these through while it refuses cases such as "{}{}".
    ASSERT_TRUE(Files::WriteAllText(FileOf("sunflowers"), "\n  {\"name\":\"sunflowers\",\"Edited\":true}\r\n "));
    const std::unique_ptr<ArtworkStateData> loaded = ArtworkStateData::Load("sunflowers");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Edited);
}

TEST_F(ArtworkStateDataTest, FailedSave_LeavesThePreviousFileWhole) {
    ArtworkStateData state = FullRecord();
    ASSERT_TRUE(state.Save());
    const std::optional<std::string> before = Files::ReadAllText(FileOf("sunflowers"));

    // Changes the record so that a save that did go through would leave a file different from the
    // one read before.
    state.Progress.assign(50, 1.0f);
    Engine::FaultInjectingBackend faults;
    // A save writes a temporary file and then renames it over the real one. Failing the first
    // rename stops it at the last step, when the new content is already on disk but the old file
    // is still in place.
    faults.FailNth(Engine::FileStep::Rename, 1);
    {
        Engine::LogCapture log;
        // The failing backend is in force only inside these braces, so the checks below read the
        // disk through the normal one.
        Engine::ScopedFileBackend scope(faults);
        EXPECT_FALSE(state.Save());
        EXPECT_TRUE(log.Contains("Failed to save file"));
    }
    EXPECT_EQ(Files::ReadAllText(FileOf("sunflowers")), before);
    // The failed save also has to clear away its temporary file.
    EXPECT_FALSE(Files::Exists(Files::TempPathFor(FileOf("sunflowers"))));
}

TEST_F(ArtworkStateDataTest, Delete_RemovesTheFileAndAMissingFileIsNoFailure) {
    ASSERT_TRUE(FullRecord().Save());
    EXPECT_TRUE(ArtworkStateData::IsExists("sunflowers"));
    // The capture starts after the save, so the error count at the end covers the two deletes and
    // the lookup alone.
    Engine::LogCapture log;
    ArtworkStateData::Delete("sunflowers");
    // The second call finds no file. It must neither log an error nor bring the file back.
    ArtworkStateData::Delete("sunflowers");
    EXPECT_FALSE(ArtworkStateData::IsExists("sunflowers"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

// ---- Validate ---------------------------------------------------------------------------

struct ValidateCase {
    const char* name;
    // Six of these make one polygon: 18 indices give 3 polygons, so Validate is expected to leave
    // 3 progress entries.
    std::size_t meshIndices;
    std::vector<float> progress;
    // Polygon numbers counted from 0, each an index into the progress list.
    std::vector<int> history;
    std::vector<float> expectedProgress;
    // A history that agrees with the filled polygons keeps its own order, as in {2, 0}. A rebuilt
    // one is in ascending order, as in {0, 2}.
    std::vector<int> expectedHistory;
};

// The test meshes have four vertices and no ids, so they count six indices per polygon.
const ValidateCase VALIDATE_CASES[] = {
    {"DropsPolygonsBeyondTheMeshAndKeepsAMatchingHistory", 18, {1, 0.5f, 1}, {2, 0, 7}, {1, 0.5f, 1}, {2, 0}},
    {"RebuildsAHistoryThatDisagreesWithTheFilledPolygons", 18, {1, 0.5f, 1}, {2}, {1, 0.5f, 1}, {0, 2}},
    {"GrowsProgressKeepingTheFirstValues", 24, {1, 0.25f}, {0}, {1, 0.25f, 0, 0}, {0}},
    {"ShrinksProgressKeepingTheFirstValues", 12, {0.5f, 1, 1, 1}, {1, 2, 3}, {0.5f, 1}, {1}},
    {"DropsNegativePolygonNumbers", 12, {1, 0}, {-1}, {1, 0}, {0}},
    {"EmptyMeshEmptiesBoth", 0, {1, 1}, {0, 1}, {}, {}},
};

TEST_F(ArtworkStateDataTest, Validate_BringsProgressAndHistoryIntoLineWithTheMesh) {
    for (const ValidateCase& c : VALIDATE_CASES) {
        SCOPED_TRACE(c.name);
        Engine::Mesh* mesh = MakeMesh("validate", c.meshIndices);
        ArtworkStateData state;
        state.Progress = c.progress;
        state.History = c.history;
        // For the shrinking case, 12 indices make 2 polygons, so progress {0.5, 1, 1, 1} becomes
        // {0.5, 1}. Numbers 2 and 3 leave the history, and the remaining {1} matches the one
        // filled polygon. In the negative case -1 is dropped, the empty rest disagrees with filled
        // polygon 0, and the rebuild gives {0}.
        state.Validate(*mesh);
        EXPECT_EQ(state.Progress, c.expectedProgress);
        EXPECT_EQ(state.History, c.expectedHistory);
    }
}

TEST_F(ArtworkStateDataTest, CreateThenValidate_KeepTheRecordOfACatalogueArtworkWhole) {
    const ArtworkData* artwork = library->GetArtworkByName("sunflowers");
    std::unique_ptr<ArtworkStateData> state = ArtworkStateData::Create(artwork->Name(), artwork->Mesh());
    ASSERT_EQ(state->Progress.size(), 100u);
    // Gives the entries the values 0 to 99, all different, so an entry that was lost or moved
    // would show in the check of the last one.
    std::iota(state->Progress.begin(), state->Progress.end(), 0.0f);
    state->Validate(*artwork->Mesh());
    ASSERT_EQ(state->Progress.size(), 100u);
    EXPECT_EQ(state->Progress[99], 99.0f);
    // Filled means exactly 1 here: the entries holding 2 to 99 do not enter the rebuilt history.
    EXPECT_EQ(state->History, (std::vector<int>{1})); // the one entry equal to 1
}

namespace {

// A mesh of `polygons` separate polygons of `corners` vertices each, laid out as artworks
// are: a run of vertices per polygon carrying its id (from 1) in x of the normals, and two
// triangles per four-corner polygon.
Engine::Mesh* PolygonMesh(int polygons, int corners) {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> ids;
    std::vector<int> triangles;
    for (int p = 0; p < polygons; ++p) {
        const int base = p * corners;
        for (int c = 0; c < corners; ++c) {
            // Polygons start 10 apart and are 5 wide, so they share no positions. Corners 0 to 3
            // lie at (0,0), (5,0), (0,5) and (5,5) from the polygon's start; a triangle uses the
            // first three.
            vertices.emplace_back(static_cast<float>(p * 10 + (c == 1 || c == 3 ? 5 : 0)), static_cast<float>(c >= 2 ? 5 : 0), 0.0f);
            ids.emplace_back(static_cast<float>(p + 1), 0.0f, 0.0f);
        }
        // The two triangles of a quad share the edge between corners 1 and 2. For the second quad
        // base is 4, which gives 4, 6, 5 and 6, 7, 5. Callers pass 3 or 4 corners.
        const std::vector<int> local = corners == 4 ? std::vector<int>{0, 2, 1, 2, 3, 1} : std::vector<int>{0, 1, 2};
        for (const int i : local) triangles.push_back(base + i);
    }
    Engine::Mesh* mesh = Engine::Mesh::Create("polygons");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(ids));
    return mesh;
}

} // namespace

// Triangle meshes (a photo puzzle's) get one entry per triangle from both, also when their
// vertex count is a multiple of 4.
TEST_F(ArtworkStateDataTest, CreateAndValidate_CountOneEntryPerPolygonOfQuadsAndOfTriangles) {
    struct Case {
        int polygons;
        int corners;
    };
    // The triangle cases rule out simpler ways of counting. Four triangles have 12 vertices and 12
    // indices: dividing by four vertices would give 3 and by six indices 2, but 4 is expected. A
    // single triangle has 3 indices, which six per polygon would round down to 0.
    for (const Case c : {Case{5, 4}, Case{4, 3}, Case{5, 3}, Case{1, 3}, Case{8, 3}}) {
        SCOPED_TRACE(testing::Message() << c.polygons << " polygons of " << c.corners);
        Engine::Mesh* mesh = PolygonMesh(c.polygons, c.corners);
        EXPECT_EQ(ArtworkStateData::PolygonCount(*mesh), c.polygons);
        std::unique_ptr<ArtworkStateData> state = ArtworkStateData::Create("photo", mesh);
        EXPECT_EQ(state->Progress.size(), static_cast<std::size_t>(c.polygons));
        // Filling the last polygon checks the far end of the list: for 8 triangles entry 7 has to
        // survive Validate and come back as history {7}.
        state->Progress.back() = 1.0f;
        state->Validate(*mesh);
        EXPECT_EQ(state->Progress.size(), static_cast<std::size_t>(c.polygons));
        EXPECT_EQ(state->History, (std::vector<int>{c.polygons - 1}));
    }
}
