// Mesh data: index checks, stream counts, exact normals and colours, partial updates with
// their dirty ranges, copies made on first access.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/testing/LogCapture.h"

namespace RenderTest {
namespace {

using RenderMesh = RenderFixture;

// Vertices go in before triangles, since indices are checked against the vertices present. The
// tests below count on three vertices, the indices 0, 1, 2 and no other stream.
Mesh* Triangle() {
    Mesh* mesh = Mesh::Create("Triangle");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

TEST_F(RenderMesh, Triangles_BadIndexListsAreRefusedWithAnErrorAndLeaveTheMesh) {
    struct Case {
        const char* name;
        std::vector<int> triangles;
    };
    const Case cases[] = {
        {"index equal to the vertex count", {0, 1, 3}},
        {"negative index", {0, -1, 2}},
        {"count not a multiple of three", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a mesh and a log of its own, so an error or a damaged index list cannot
        // carry over into the next one.
        Mesh* mesh = Triangle();
        LogCapture log;
        EXPECT_FALSE(mesh->SetTriangles(c.triangles));
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        // The list is checked as a whole before anything is stored: in the first case 0 and 1 are
        // valid, yet nothing of the new list may remain.
        EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(RenderMesh, Vertices_FewerThanTheIndicesUseAreRefused) {
    Mesh* mesh = Triangle();
    LogCapture log;
    // The triangle uses index 2, which needs at least three vertices. To shrink a mesh, its
    // indices have to go first.
    EXPECT_FALSE(mesh->SetVertices({{0, 0, 0}, {1, 1, 1}}));
    EXPECT_EQ(mesh->VertexCount(), 3);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(RenderMesh, Streams_WrongLengthIsRefusedAndEmptyClears) {
    Mesh* mesh = Triangle();
    LogCapture log;
    // A stream needs exactly one entry per vertex, here three, so two colours or a single normal
    // are refused, each with its own error.
    EXPECT_FALSE(mesh->SetColors({Color::Red(), Color::Red()}));
    EXPECT_FALSE(mesh->SetUv2({{0, 0}}));
    EXPECT_FALSE(mesh->SetNormals({{0, 0, 1}}));
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_FALSE(mesh->HasColors());
    EXPECT_TRUE(mesh->SetUv({{0, 0}, {0, 1}, {1, 0}}));
    // Length zero is the one exception to the count rule: it removes the stream and logs nothing.
    EXPECT_TRUE(mesh->SetUv(std::vector<Vector2>()));
    EXPECT_TRUE(mesh->Uv().empty());
}

TEST_F(RenderMesh, Normals_KeepArbitraryDataExactly) {
    // Polygon ids and fill values travel in the normals: they must never be normalised.
    Mesh* mesh = Triangle();
    // All of these are exact in a float, 65535 and 123.5 included, so any difference afterwards
    // comes from the mesh changing them.
    const std::vector<Vector3> data = {{7, 1, 0}, {7, 0, 123.5f}, {65535, -2, 0}};
    ASSERT_TRUE(mesh->SetNormals(data));
    Mesh* copy = Mesh::Copy(*mesh);
    for (const Mesh* m : {static_cast<const Mesh*>(mesh), static_cast<const Mesh*>(copy)})
        for (std::size_t i = 0; i < data.size(); ++i) {
            // Components are compared one by one for exact equality, so a tolerance in comparing
            // whole vectors could not hide a small change.
            EXPECT_EQ(m->Normals()[i].x, data[i].x);
            EXPECT_EQ(m->Normals()[i].y, data[i].y);
            EXPECT_EQ(m->Normals()[i].z, data[i].z);
        }
}

TEST_F(RenderMesh, Colors_BytesRoundTripExactlyAndFloatsConvertBothWays) {
    Mesh* mesh = Triangle();
    const std::vector<Color32> bytes = {{200, 1, 254, 255}, {0, 128, 77, 3}, {255, 255, 255, 0}};
    ASSERT_TRUE(mesh->SetColors32(bytes));
    EXPECT_EQ(mesh->Colors32(), bytes);
    EXPECT_TRUE(mesh->ColorsAreBytes());
    // Bytes become floats by division with 255, so 200 reads as about 0.784, while the stored data
    // stays bytes.
    EXPECT_FLOAT_EQ(mesh->Colors()[0].r, 200 / 255.0f);

    ASSERT_TRUE(mesh->SetColors({Color(0.25f, 0.5f, 1, 1), Color(), Color(2, -1, 0.5f, 1)}));
    EXPECT_FALSE(mesh->ColorsAreBytes());
    EXPECT_FLOAT_EQ(mesh->Colors()[0].g, 0.5f);
    // Going to bytes clamps and then cuts off: 2 becomes 255, -1 becomes 0, and 0.5 times 255 is
    // 127.5, which gives 127 and not 128.
    EXPECT_EQ(mesh->Colors32()[2], Color32(255, 0, 127, 255));
}

TEST_F(RenderMesh, PartialUpdate_RecordsOnlyTheWrittenRange) {
    Mesh* mesh = Mesh::Create();
    mesh->SetVertices(std::vector<Vector3>(100));
    mesh->SetColors32(std::vector<Color32>(100));
    // Filling the mesh marked everything as changed. Acknowledging empties the ranges, so only the
    // two updates below are recorded.
    mesh->AcknowledgeChanges();
    const Vector3 moved[10] = {};
    ASSERT_TRUE(mesh->UpdateVertices(40, moved));
    // The first update covers 40 up to 50 and this one 60 up to 65. A stream keeps a single range,
    // so they merge into 40 up to 65, including the ten untouched vertices between them; the end
    // is exclusive.
    ASSERT_TRUE(mesh->UpdateVertices(60, std::span<const Vector3>(moved, 5)));
    const MeshChanges& changes = mesh->Changes();
    EXPECT_FALSE(changes.layout);
    EXPECT_FALSE(changes.indices);
    EXPECT_EQ(changes.streams[0].begin, 40);
    EXPECT_EQ(changes.streams[0].end, 65);
    EXPECT_TRUE(changes.streams[static_cast<int>(MeshStream::Color)].Empty());
}

TEST_F(RenderMesh, PartialUpdate_OutsideTheStreamIsRefused) {
    Mesh* mesh = Triangle();
    const Vector3 two[2] = {};
    const Vector3 one[1] = {};
    LogCapture log;
    // Starting at 2, two vertices would reach 4 in a mesh of three. The update is refused whole,
    // not cut to the part that fits.
    EXPECT_FALSE(mesh->UpdateVertices(2, two));
    EXPECT_FALSE(mesh->UpdateVertices(-1, one));
    EXPECT_FALSE(mesh->UpdateNormals(0, one)) << "no normals to update";
    EXPECT_EQ(log.Count(LogType::Error), 3u);
}

TEST_F(RenderMesh, Bounds_FollowTrianglesAndRecalculate) {
    Mesh* mesh = Mesh::Create();
    mesh->SetVertices({{-1, 0, 0}, {3, 2, 0}, {0, -4, 1}});
    EXPECT_EQ(mesh->Bounds().Size(), Vector3()) << "setting vertices alone keeps the old bounds";
    mesh->SetTriangles({0, 1, 2});
    // Each axis is taken on its own: the lowest x comes from the first vertex and the lowest y
    // from the third, so the corner need not be a vertex.
    EXPECT_EQ(mesh->Bounds().Min(), Vector3(-1, -4, 0));
    EXPECT_EQ(mesh->Bounds().Max(), Vector3(3, 2, 1));
    mesh->Clear();
    EXPECT_EQ(mesh->VertexCount(), 0);
    EXPECT_TRUE(mesh->Triangles().empty());
}

TEST_F(RenderMesh, MeshFilter_MeshCopiesTheSharedMeshOnceOnFirstAccess) {
    GameObject* object = GameObject::Create();
    auto* filter = object->AddComponent<MeshFilter>();
    Mesh* shared = Triangle();
    filter->SetSharedMesh(shared);
    // The first access copies the shared mesh and puts the copy in its place, so SharedMesh
    // answers the copy from then on. Code that only reads should use SharedMesh and spare the
    // copy.
    Mesh* own = filter->Mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Triangle Instance");
    EXPECT_EQ(filter->SharedMesh(), own);
    EXPECT_EQ(filter->Mesh(), own) << "a second access answers the same copy";
    EXPECT_EQ(own->Triangles(), shared->Triangles());
    // Reversing the copy's indices shows that it owns its index data and does not refer to the
    // original's.
    own->SetTriangles({2, 1, 0});
    EXPECT_EQ(shared->Triangles(), (std::vector<int>{0, 1, 2}));

    auto* empty = GameObject::Create()->AddComponent<MeshFilter>();
    EXPECT_NE(empty->Mesh(), nullptr) << "without a mesh a new one is made";
}

TEST_F(RenderMesh, Renderer_MaterialCopiesTheSharedMaterialOncePerRenderer) {
    Material* shared = Material::Create("Unlit/VertexColor");
    shared->SetName("Artwork");
    MeshRenderer* first = MakeRenderer(Triangle(), shared, Vector3());
    MeshRenderer* second = MakeRenderer(Triangle(), shared, Vector3());
    // Only the first renderer switches to a copy; the second keeps the shared material.
    Material* own = first->Material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Artwork (Instance)");
    EXPECT_EQ(first->Material(), own);
    EXPECT_EQ(first->SharedMaterial(), own);
    own->SetColor(Color::Red());
    // Asked through SharedMaterial on purpose, as Material would give the second renderer a copy
    // as well.
    EXPECT_EQ(second->SharedMaterial(), shared);
    EXPECT_EQ(shared->GetColor(), Color::White());
}

} // namespace
} // namespace RenderTest
