// Photo puzzle files: the byte layout, the numbering against the player's photo index, a
// save that writes nothing for a mesh the format cannot hold or a failed write, loading
// that skips bad files and goes on, and deletion limited to photo puzzle names.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "artworks/photo/PhotoArtwork.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Mesh.h"
#include "engine/testing/FaultInjectingBackend.h"
#include "engine/testing/LogCapture.h"
#include "storage/StorageEngineFixture.h"

using Engine::Files;

namespace {

// A mesh of `triangles` separate triangles laid out as the photo generator writes them:
// three vertices each, the index list 0..3T-1, polygon number t + 1 in x of the normals,
// one colour per triangle.
Engine::Mesh* TriangleMesh(int triangles, const std::string& name = "photo") {
    std::vector<Engine::Vector3> vertices;
    std::vector<int> indices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Color> colors;
    for (int t = 0; t < triangles; ++t) {
        // Each triangle starts 10 further along x, so the meshes differ in their bounds as well as
        // in their vertex count.
        const float x = static_cast<float>(t) * 10.0f;
        vertices.insert(vertices.end(), {{x, 0, 0}, {x + 10, 0, 0}, {x, 10, 0}});
        // Red runs through 0, 0.25, 0.5 and 0.75, values a float holds exactly, so it can be
        // compared with EXPECT_EQ after a round trip. Alpha is 0.5 because the file drops it: a
        // loaded alpha of 1 then shows that it was filled in and not carried over.
        const Engine::Color color(0.25f * static_cast<float>(t % 4), 0.5f, 0.75f, 0.5f);
        for (int c = 0; c < 3; ++c) {
            indices.push_back(t * 3 + c);
            normals.emplace_back(static_cast<float>(t + 1), 0.0f, 0.0f);
            colors.push_back(color);
        }
    }
    Engine::Mesh* mesh = Engine::Mesh::Create(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    // The UVs are not zero for the same reason as the alpha: the load test expects zeros, which
    // would prove little if the source had them too.
    mesh->SetUv(std::vector<Engine::Vector2>(static_cast<std::size_t>(triangles) * 3, Engine::Vector2(0.5f, 0.25f)));
    return mesh;
}

std::uint32_t Uint32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The file is little-endian whatever the host is. The casts come before the shifts because a
    // bare uint8_t is promoted to int, where a high byte shifted by 24 would run into the sign
    // bit.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t at) { return std::bit_cast<float>(Uint32At(bytes, at)); }
// Overwrites four bytes in place, low byte first, as the inverse of Uint32At. The vector must
// already reach at + 4; it is not grown.
void PutUint32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

class PhotoArtworkTest : public StorageTesting::StorageEngineFixture {
protected:
    std::string Storage(const std::string& relative) const { return InternalFile(relative); }
    std::string PolyFile(int number) const { return Storage("Photos/Photo_" + std::to_string(number) + ".poly"); }

    void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // A failed ASSERT returns from this helper only. The calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(Files::CreateDirectory(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
    }
    // A good file of `triangles` triangles at Photo_<number>.
    void WriteGoodFile(int number, int triangles) {
        // Goes through Encode and WriteFile rather than Save, so the test picks the number itself
        // and PhotoIdx does not move. Tests that depend on the index set it themselves.
        Engine::Mesh* mesh = TriangleMesh(triangles);
        WriteFile(PolyFile(number), PhotoArtwork::Encode(*mesh));
    }
};

} // namespace

// ---- Save ---------------------------------------------------------------------------------

TEST_F(PhotoArtworkTest, Save_OneTriangleWritesTheDocumentedLayoutIn124Bytes) {
    Engine::Mesh* mesh = TriangleMesh(1);
    // Nine different coordinates, two of them negative, so that a swapped axis or vertex or a lost
    // sign would show. Indices, normals and colours stay as TriangleMesh made them.
    mesh->SetVertices({{1.5f, -2.0f, 0.25f}, {3, 4, 5}, {-6, 7, 8}});
    const std::optional<std::string> name = PhotoArtwork::Save(*mesh);
    ASSERT_EQ(name, "Photo_0");

    const std::optional<std::vector<std::uint8_t>> bytes = Files::ReadAllBytes(PolyFile(0));
    ASSERT_TRUE(bytes);
    // A 4-byte count and three records of 40 bytes: 4 + 3 * 40 = 124.
    ASSERT_EQ(bytes->size(), 124u);
    EXPECT_EQ(Uint32At(*bytes, 0), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A record is ten 4-byte values: position at 0, index at 12, normal at 16, colour at 28.
        // The last record starts at 84 and ends at 124, the end of the file.
        const std::size_t at = 4 + 40 * i;
        const Engine::Vector3 v = mesh->Vertices()[i];
        EXPECT_EQ(FloatAt(*bytes, at), v.x);
        EXPECT_EQ(FloatAt(*bytes, at + 4), v.y);
        EXPECT_EQ(FloatAt(*bytes, at + 8), v.z);
        // The index sits inside the vertex record, entry i of the index list with vertex i, which
        // is why both lists must have the same length.
        EXPECT_EQ(Uint32At(*bytes, at + 12), i);
        EXPECT_EQ(FloatAt(*bytes, at + 16), 1.0f); // the polygon number
        EXPECT_EQ(FloatAt(*bytes, at + 20), 0.0f);
        EXPECT_EQ(FloatAt(*bytes, at + 24), 0.0f);
        EXPECT_EQ(FloatAt(*bytes, at + 28), 0.0f); // red, green, blue; no alpha
        EXPECT_EQ(FloatAt(*bytes, at + 32), 0.5f);
        EXPECT_EQ(FloatAt(*bytes, at + 36), 0.75f);
    }
}

TEST_F(PhotoArtworkTest, Save_SkipsNumbersOfExistingFilesAndMovesTheIndexPastTheNewOne) {
    WriteGoodFile(0, 1);
    WriteGoodFile(1, 1);
    WriteGoodFile(3, 1);
    // The search starts at the index: 0 and 1 are taken, so the first save gets 2 and sets the
    // index to 3. The second finds 3 taken, gets 4 and sets it to 5.
    Player::Instance().PhotoIdx = 0;
    Engine::Mesh* mesh = TriangleMesh(2);

    EXPECT_EQ(PhotoArtwork::Save(*mesh), "Photo_2");
    EXPECT_EQ(Player::Instance().PhotoIdx, 3);
    EXPECT_TRUE(Files::Exists(PolyFile(2)));
    EXPECT_EQ(PhotoArtwork::Save(*mesh), "Photo_4");
    EXPECT_EQ(Player::Instance().PhotoIdx, 5);
}

TEST_F(PhotoArtworkTest, Save_OfAMeshTheFormatCannotHoldWritesNothingAndKeepsTheIndex) {
    // Four corners and six indices: the file stores one index per vertex.
    Engine::Mesh* quad = Engine::Mesh::Create("quad");
    quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    quad->SetTriangles({0, 2, 1, 2, 3, 1});
    // Number 4 has no file yet, so it is the one a save would have used, and the one checked
    // below.
    Player::Instance().PhotoIdx = 4;

    Engine::LogCapture log;
    EXPECT_EQ(PhotoArtwork::Save(*quad), std::nullopt);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(Player::Instance().PhotoIdx, 4);
    EXPECT_FALSE(Files::Exists(PolyFile(4)));
}

// A failure at any step of the write leaves neither a puzzle file nor a temporary one, and
// the number stays free for the next try.
TEST_F(PhotoArtworkTest, Save_FailedWriteLeavesNoFileAndKeepsTheIndex) {
    Engine::Mesh* mesh = TriangleMesh(3);
    Player::Instance().PhotoIdx = 2;
    // The folder is made before any fault is active, so it is already there when the saves begin
    // to fail.
    ASSERT_TRUE(Files::CreateDirectory(Storage("Photos")));
    for (const Engine::FileStep step : {Engine::FileStep::Open, Engine::FileStep::Write, Engine::FileStep::Sync, Engine::FileStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Declared outside the inner block because the scoped backend refers to it and must end
        // first. The block closes before the Exists checks, so they and the next round's setup do
        // not run under the fault.
        Engine::FaultInjectingBackend faults;
        faults.FailFrom(step, 1);
        {
            Engine::LogCapture log;
            Engine::ScopedFileBackend scope(faults);
            EXPECT_EQ(PhotoArtwork::Save(*mesh), std::nullopt);
            EXPECT_TRUE(log.Contains("PhotoArtwork: could not write"));
        }
        EXPECT_EQ(Player::Instance().PhotoIdx, 2);
        EXPECT_FALSE(Files::Exists(PolyFile(2)));
        EXPECT_FALSE(Files::Exists(Files::TempPathFor(PolyFile(2))));
    }
    // With the faults gone the same mesh gets number 2, so the four failed tries used up no
    // number.
    EXPECT_EQ(PhotoArtwork::Save(*mesh), "Photo_2");
}

// ---- LoadAll ------------------------------------------------------------------------------

TEST_F(PhotoArtworkTest, LoadAll_ReadsSavedPuzzlesBackInNumberOrderWithAlphaOneAndZeroUvs) {
    Engine::Mesh* small = TriangleMesh(1);
    Engine::Mesh* large = TriangleMesh(4);
    // The larger mesh is saved first, so number order and size order differ and a swapped result
    // would show in the comparisons below. Afterwards the index is 2, a number without a file,
    // which loading passes over.
    ASSERT_EQ(PhotoArtwork::Save(*large), "Photo_0");
    ASSERT_EQ(PhotoArtwork::Save(*small), "Photo_1");

    const std::vector<Engine::Mesh*> meshes = PhotoArtwork::LoadAll();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->Name(), "Photo_0");
    EXPECT_EQ(meshes[1]->Name(), "Photo_1");
    const Engine::Mesh& back = *meshes[0];
    EXPECT_EQ(back.Vertices(), large->Vertices());
    EXPECT_EQ(back.Triangles(), large->Triangles());
    EXPECT_EQ(back.Normals(), large->Normals());
    const std::vector<Engine::Color> colors = back.Colors();
    const std::vector<Engine::Color> saved = large->Colors();
    ASSERT_EQ(colors.size(), saved.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(colors[i].r, saved[i].r);
        EXPECT_EQ(colors[i].a, 1.0f);
    }
    // Four triangles of three vertices make 12 value-initialised, that is zero, UVs.
    EXPECT_EQ(back.Uv(), std::vector<Engine::Vector2>(12));
    EXPECT_EQ(back.Bounds().Size(), large->Bounds().Size());
}

// The number range is 0 up to and including the photo index; numbers without a file, files
// beyond the index and names that only look like a number ("Photo_01") are not read.
TEST_F(PhotoArtworkTest, LoadAll_TriesTheNumbersUpToThePhotoIndex) {
    WriteGoodFile(0, 1);
    WriteGoodFile(3, 2);
    WriteGoodFile(4, 1);
    WriteFile(Storage("Photos/Photo_01.poly"), PhotoArtwork::Encode(*TriangleMesh(1)));
    // Index 3 takes in file 3 but not file 4, and numbers 1 and 2 are gaps to step over. Photo_01
    // would add a third mesh if it were read as number 1.
    Player::Instance().PhotoIdx = 3;

    const std::vector<Engine::Mesh*> meshes = PhotoArtwork::LoadAll();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->Name(), "Photo_0");
    EXPECT_EQ(meshes[1]->Name(), "Photo_3");
    EXPECT_EQ(meshes[1]->VertexCount(), 6);
}

TEST_F(PhotoArtworkTest, LoadAll_SkipsEachBadFileWithAWarningAndLoadsTheOthers) {
    // Two triangles give 6 vertices and 4 + 6 * 40 = 244 bytes. The cases are this file with one
    // thing changed, apart from the two that are too short to hold a count.
    const std::vector<std::uint8_t> good = PhotoArtwork::Encode(*TriangleMesh(2));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    auto with = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = good;
        PutUint32At(bytes, at, value);
        return bytes;
    };
    const std::uint32_t nan = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
    // Offsets follow the record layout: 4 + 40 * v, then + 4 for y, + 12 for the index, + 16 for
    // the polygon number and + 28 for red. A count of 5 asks for 204 bytes, not 244, and index 6
    // is one past the last vertex. The huge count times 40 does not fit in 32 bits, and 3e9 does
    // not fit in an int, where converting it would be undefined.
    const std::vector<Case> cases = {
        {"Empty", {}},
        {"ShorterThanTheCount", {3, 0}},
        {"TruncatedInsideAVertex", std::vector<std::uint8_t>(good.begin(), good.end() - 7)},
        {"TrailingBytes", [&] { auto b = good; b.push_back(0); return b; }()},
        {"NegativeCount", with(0, 0xFFFFFFFFu)},
        {"HugeCount", with(0, 0x7FFFFFFFu)},
        {"CountOfAnotherLength", with(0, 5)},
        {"IndexBeyondTheVertices", with(4 + 40 * 2 + 12, 6)},
        {"NegativeIndex", with(4 + 12, 0xFFFFFFFFu)},
        {"NaNPosition", with(4 + 40 + 4, nan)},
        {"NaNPolygonNumber", with(4 + 16, nan)},
        {"PolygonNumberBeyondTheVertices", with(4 + 16, std::bit_cast<std::uint32_t>(3e9f))},
        {"NaNColour", with(4 + 28, nan)},
    };
    Player::Instance().PhotoIdx = 2;
    // Good files on both sides of number 1 show that loading goes on after the bad one and keeps
    // what it read before it.
    WriteGoodFile(0, 1);
    WriteGoodFile(2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the file of the case before, so just one bad file exists at a time.
        WriteFile(PolyFile(1), c.bytes);
        Engine::LogCapture log;
        const std::vector<Engine::Mesh*> meshes = PhotoArtwork::LoadAll();
        ASSERT_EQ(meshes.size(), 2u);
        EXPECT_EQ(meshes[0]->Name(), "Photo_0");
        EXPECT_EQ(meshes[1]->Name(), "Photo_2");
        // Exactly one warning: the bad file is reported once and the two good ones add none.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        EXPECT_TRUE(log.Contains("Photo_1.poly"));
    }
}

// ---- Delete -------------------------------------------------------------------------------

TEST_F(PhotoArtworkTest, Delete_RemovesThePuzzleAndItsStateFile) {
    WriteGoodFile(7, 1);
    // The state file lies in the storage root, the puzzle file in Photos, so Delete has to reach
    // two folders for one name.
    WriteFile(Storage("Photo_7.sav"), {'{', '}'});
    // A neighbouring puzzle that has to survive the deletion.
    WriteGoodFile(8, 1);
    EXPECT_TRUE(PhotoArtwork::Delete("Photo_7"));
    EXPECT_FALSE(Files::Exists(PolyFile(7)));
    EXPECT_FALSE(Files::Exists(Storage("Photo_7.sav")));
    EXPECT_TRUE(Files::Exists(PolyFile(8)));
    EXPECT_TRUE(PhotoArtwork::Delete("Photo_7")); // nothing left to remove is no failure
}

TEST_F(PhotoArtworkTest, Delete_RefusesEveryOtherNameAndRemovesNothing) {
    // The victims lie where Delete looks for a puzzle's two files, so a name passed through
    // unchecked, such as "victim" or "Photo_1/../victim", could hit one of them.
    WriteFile(Storage("victim.sav"), {'{', '}'});
    WriteFile(Storage("Photos/victim.poly"), {0, 0, 0, 0});
    // Photo_1 exists so that a check which reads only the front of "Photo_1a", or drops the slash
    // of "/Photo_1", would remove a real file and be noticed.
    WriteGoodFile(1, 1);
    // Besides the path steps, the list covers a missing number, a wrong case, a trailing letter, a
    // sign and a space: after "Photo_" only digits will do.
    for (const char* name : {"", "Photo_", "photo_1", "Photo_1a", "Photo_-1", "Photo_ 1", "../victim", "Photo_1/../../victim",
                             "Photo_1/../victim", "victim", "/Photo_1"}) {
        SCOPED_TRACE(name);
        Engine::LogCapture log;
        EXPECT_FALSE(PhotoArtwork::Delete(name));
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
    EXPECT_TRUE(Files::Exists(Storage("victim.sav")));
    EXPECT_TRUE(Files::Exists(Storage("Photos/victim.poly")));
    EXPECT_TRUE(Files::Exists(PolyFile(1)));
}
