// An artwork of triangles, as the photo import makes it, through a whole match: its fresh
// state has one entry per triangle, the flat puzzle cuts it into triangle records placed
// at their incentres, the sphere makes a three-corner piece of each, the filled triangles
// reach the saved state and come back from it, and the sphere completes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "SphereTestSupport.h"
#include "animation/targets/TransformTargetExtension.h"
#include "artworks/photo/GeometryHelper.h"
#include "framework/host/CairnFoundation.h"
#include "storage/savedata/ArtworkStateData.h"

namespace {

using namespace SphereTesting;

// `count` separate right triangles of different sizes in a row, laid out as the photo
// generator writes them: three vertices each, the index list 0..3T-1, polygon number t + 1
// in x of the normals, one colour per triangle.
Engine::Mesh* TriangleArtwork(int count) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Engine::Color> colors;
    for (int t = 0; t < count; ++t) {
        const float x = static_cast<float>(t) * 60.0f;
        const float side = 20.0f + 5.0f * static_cast<float>(t);
        vertices.insert(vertices.end(), {{x, 0, 0}, {x + side, 0, 0}, {x, side, 0}});
        for (int c = 0; c < 3; ++c) {
            triangles.push_back(3 * t + c);
            normals.emplace_back(static_cast<float>(t + 1), 0.0f, 0.0f);
            colors.emplace_back(0.1f * static_cast<float>(t), 0.5f, 0.5f, 1.0f);
        }
    }
    Engine::Mesh* mesh = Engine::Mesh::Create("Photo_0");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUv(std::vector<Vector2>(static_cast<std::size_t>(count) * 3));
    return mesh;
}

// The parameter is the number of triangles: 8 make 24 vertices, a multiple of 4, which a
// count from vertices alone would read as six quads; 5 do not.
class TriangleArtworkTest : public SphereFixture, public testing::WithParamInterface<int> {
protected:
    TriangleArtworkTest() { Cairn::CairnFoundation::Instance()->RunStage1(); }
};

TEST_P(TriangleArtworkTest, Match_TrianglesGoThroughPuzzlePiecesAndSavedState) {
    const int count = GetParam();
    Engine::Mesh* artwork = TriangleArtwork(count);
    std::unique_ptr<ArtworkStateData> state = ArtworkStateData::Create("Photo_0", artwork);
    ASSERT_EQ(state->Progress.size(), static_cast<std::size_t>(count));

    // The flat puzzle: one record per triangle, at its incentre.
    Engine::GameObject* object = Engine::GameObject::Create("Puzzle");
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(artwork);
    object->AddComponent<Engine::MeshRenderer>();
    Puzzle* puzzle = object->AddComponent<Puzzle>();
    std::vector<PolygonData> records;
    puzzle->Postprocess(Vector2(0, 0), [&](const std::vector<PolygonData>& all) { records = all; });
    ASSERT_GE(records.size(), state->Progress.size());
    for (int t = 0; t < count; ++t) {
        const PolygonData& record = records[static_cast<std::size_t>(t)];
        EXPECT_EQ(record.Idx, t + 1);
        ASSERT_EQ(record.Vertices.size(), 3u);
        const std::vector<Vector3> corners(artwork->Vertices().begin() + 3 * t, artwork->Vertices().begin() + 3 * t + 3);
        const Vector2 incentre = GeometryHelper::ComputeTriangleIncenter(corners);
        EXPECT_NEAR(record.Incetner.x, incentre.x, 1e-3f);
        EXPECT_NEAR(record.Incetner.y, incentre.y, 1e-3f);
        EXPECT_NEAR(record.Vertices[0].x + record.Incetner.x, corners[0].x, 1e-3f);
    }

    // The sphere takes one record per state entry, as the match's queue does, and makes
    // a piece of three corners and one triangle of each, placed at the incentre.
    AddPieces(std::vector<PolygonData>(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(state->Progress.size())));
    ASSERT_EQ(sphere->Count(), count);
    std::set<int> ids;
    for (const auto& piece : sphere->Polygons()) {
        const Engine::Mesh* mesh = piece->Mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->VertexCount(), 3);
        EXPECT_EQ(mesh->Triangles().size(), 3u);
        const int id = static_cast<int>(mesh->Normals()[0].x);
        ids.insert(id);
        const Vector2 incentre = records[static_cast<std::size_t>(id - 1)].Incetner;
        EXPECT_NEAR(piece->GetTransform()->LocalPosition().x, incentre.x, 1e-3f);
        EXPECT_NEAR(piece->GetTransform()->LocalPosition().y, incentre.y, 1e-3f);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count));

    // Filling the last triangle reaches its three vertices, the state and its file.
    auto progress = std::make_shared<std::vector<float>>(state->Progress);
    puzzle->ApplyProgress(progress);
    puzzle->FillPolygon(count);
    const std::vector<Vector3>& metadata = puzzle->Mesh()->Normals();
    for (int v = 0; v < 3 * count; ++v) EXPECT_EQ(metadata[static_cast<std::size_t>(v)].y, v >= 3 * (count - 1) ? 1.0f : 0.0f) << v;
    state->Progress = puzzle->GetProgress();
    ASSERT_EQ(state->Progress.size(), static_cast<std::size_t>(count));
    state->History = {count - 1};
    ASSERT_TRUE(state->Save());
    std::unique_ptr<ArtworkStateData> loaded = ArtworkStateData::Load("Photo_0");
    ASSERT_TRUE(loaded);
    loaded->Validate(*artwork);
    EXPECT_EQ(loaded->Progress, state->Progress);
    EXPECT_EQ(loaded->History, (std::vector<int>{count - 1}));
}

// A sphere of triangle pieces completes like one of quads.
TEST_P(TriangleArtworkTest, Match_SphereOfTrianglePiecesCompletes) {
    std::vector<PolygonData> records = RecordsOf(TriangleArtwork(GetParam()));
    ASSERT_EQ(records.size(), static_cast<std::size_t>(GetParam()));
    AddPieces(records);
    settings->sphereRotation = Vector3();
    StartOrdinary();
    sphere->FinishInAnimation();
    Tween::TransformTargetExtension::StopAllTweens(sphere->SphereTransform());
    sphere->SphereTransform()->SetLocalScale(Vector3(1, 1, 1));
    sphere->TransformGesture_TransformStarted(gesture);
    TurnTo(Vector3(1, 1, 0));
    bool achieved = false;
    SphereObject::OnTargetAchieved().Add([&](float, int) { achieved = true; });
    for (int i = 0; i < 600 && !(achieved && sphere->IsComplete() && !sphere->IsResultAnimationStarted()); ++i) harness.Step();
    EXPECT_TRUE(achieved);
    EXPECT_TRUE(sphere->IsComplete());
}

INSTANTIATE_TEST_SUITE_P(TriangleCounts, TriangleArtworkTest, testing::Values(8, 5));

} // namespace
