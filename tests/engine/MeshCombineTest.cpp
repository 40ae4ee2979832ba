#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::CombineInstance;
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;

TEST(MeshCombineTest, CombinesStreamsIndicesAndPlacements) {
    Engine::Harness harness;
    Mesh* coloured = Mesh::Create("coloured");
    coloured->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    coloured->SetTriangles(std::vector<int>{0, 1, 2});
    coloured->SetColors32(std::vector<Engine::Color32>(3, Engine::Color32(10, 20, 30, 40)));
    coloured->SetNormals(std::vector<Vector3>(3, Vector3(7, 1, 0)));
    Mesh* textured = Mesh::Create("textured");
    textured->SetVertices(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    textured->SetTriangles(std::vector<int>{2, 1, 0});
    textured->SetUv2(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}});

    Mesh* target = Mesh::Create("target");
    const std::vector<CombineInstance> parts = {
        {coloured, Engine::Matrix4x4::Translate(Vector3(10, 0, 0)), 0},
        {textured, Engine::Matrix4x4::Scale(Vector3(1, 1, 3)) * Engine::Matrix4x4::Translate(Vector3(0, 0, 1)), 0},
    };
    target->CombineMeshes(parts, true, true);
    ASSERT_EQ(target->VertexCount(), 6);
    EXPECT_EQ(target->Vertices()[1], Vector3(11, 0, 0));
    EXPECT_EQ(target->Vertices()[5], Vector3(0, 2, 3));
    EXPECT_EQ(target->Triangles(), (std::vector<int>{0, 1, 2, 5, 4, 3}));
    // Streams only one part has are filled for the other with their defaults.
    EXPECT_EQ(target->Colors32()[0], Engine::Color32(10, 20, 30, 40));
    EXPECT_EQ(target->Colors32()[3], Engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(target->Uv2()[5], Vector2(0, 1));
    EXPECT_EQ(target->Uv2()[0], Vector2(0, 0));
    EXPECT_TRUE(target->Uv().empty());
    // Normals carry data and are not turned by the placement.
    EXPECT_EQ(target->Normals()[0], Vector3(7, 1, 0));
    EXPECT_EQ(target->Normals()[4], Vector3(0, 0, 0));
    EXPECT_EQ(target->Bounds().Max(), Vector3(11, 2, 3));

    target->CombineMeshes(parts, true, false);
    EXPECT_EQ(target->Vertices()[1], Vector3(1, 0, 0));
}

TEST(MeshCombineTest, SkipsNullSelfAndOtherSubMeshes) {
    Engine::Harness harness;
    Mesh* part = Mesh::Create("part");
    part->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    part->SetTriangles(std::vector<int>{0, 1, 2});
    Mesh* target = Mesh::Create("target");
    target->SetVertices(std::vector<Vector3>{{5, 5, 5}});
    Engine::LogCapture log;
    const std::vector<CombineInstance> parts = {{nullptr}, {target}, {part, Engine::Matrix4x4::Identity(), 1}, {part}};
    target->CombineMeshes(parts);
    EXPECT_EQ(target->VertexCount(), 3);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);

    target->CombineMeshes({});
    EXPECT_EQ(target->VertexCount(), 0);
    EXPECT_TRUE(target->Triangles().empty());
}

} // namespace
