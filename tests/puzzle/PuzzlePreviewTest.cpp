// The flat puzzle as artwork previews use it: fitting the mesh to the preview size (or not,
// when one side already matches), the polygon records, filling every polygon, and the shader
// wave that runs over the following frames and ends on its own.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "puzzle/Puzzle.h"
#include "screens/Gallery.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Two triangles side by side, ids 1 and 2, spanning `width` by `height` from the origin.
Engine::Mesh* TwoTriangles(float width, float height) {
    // Both triangles have height `height` and half the width, so the bounds come out as exactly
    // `width` by `height`, the figures that the fitting checks calculate with.
    Engine::Mesh* mesh = Engine::Mesh::Create("Artwork");
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, height, 0}, {width / 2, 0, 0},
                                           {width / 2, 0, 0}, {width / 2, height, 0}, {width, 0, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 3, 4, 5});
    // The polygon id sits in normal x and is repeated on all three vertices of a triangle. The y
    // component starts at 0 and becomes 1 once the polygon is filled.
    mesh->SetNormals(std::vector<Vector3>{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    mesh->SetUv(std::vector<Vector2>(6));
    return mesh;
}

class PuzzlePreviewTest : public ::testing::Test {
protected:
    // The filter and renderer get their mesh and material before the Puzzle component is added.
    // Postprocess is left to the test.
    Puzzle* MakePuzzle(Engine::Mesh* shared) {
        Engine::GameObject* go = Engine::GameObject::Create("Preview");
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(shared);
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::Create(static_cast<Engine::Shader*>(nullptr)));
        return go->AddComponent<Puzzle>();
    }
    Engine::Harness harness;
};

TEST_F(PuzzlePreviewTest, Postprocess_FitsTheMeshAndHandsOutOneRecordPerPolygon) {
    Engine::Mesh* shared = TwoTriangles(450, 300);
    Puzzle* puzzle = MakePuzzle(shared);
    std::vector<PolygonData> records;
    // 900 / 450 is 2 and 900 / 300 is 3. The smaller factor wins so that the shape is kept, giving
    // 900 by 600.
    puzzle->Postprocess(Vector2(900, 900), [&](const std::vector<PolygonData>& r) { records = r; });

    EXPECT_EQ(puzzle->Mesh()->Bounds().Size(), Vector3(900, 600, 0));
    EXPECT_EQ(shared->Bounds().Size(), Vector3(450, 300, 0));  // the shared artwork mesh is left alone
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Idx, 1);
    EXPECT_EQ(records[1].Idx, 2);
    EXPECT_EQ(records[0].Vertices.size(), 3u);
}

TEST_F(PuzzlePreviewTest, Postprocess_OfAMeshMatchingOneSideIsNotScaledAndWithoutFrameUntouched) {
    Puzzle* puzzle = MakePuzzle(TwoTriangles(900, 600));
    bool called = false;
    puzzle->Postprocess(Vector2(900, 900), [&](const std::vector<PolygonData>&) { called = true; }, false);
    EXPECT_FALSE(called);
    // Without its frame argument the puzzle has no incentres yet, and asking for one gives the
    // zero vector instead of failing.
    EXPECT_EQ(puzzle->GetIncenter(1), Vector2());

    // The same puzzle can be processed again. Here neither side matches, so it is scaled by 350 /
    // 900 and the height of 600 becomes about 233.3.
    puzzle->Postprocess(Gallery::PUZZLE_PREVIEW_SIZE, {}, true);
    const Vector3 fitted = puzzle->Mesh()->Bounds().Size();
    EXPECT_NEAR(fitted.x, 350.0f, 1e-3f);
    EXPECT_NEAR(fitted.y, 350.0f * 600.0f / 900.0f, 1e-3f);
    EXPECT_NE(puzzle->GetIncenter(1), Vector2());
    // Ids outside the range go to the nearest end: 0 reads as polygon 1, and 99 as polygon 2, the
    // last.
    EXPECT_EQ(puzzle->GetIncenter(0), puzzle->GetIncenter(1));
    EXPECT_EQ(puzzle->GetIncenter(99), puzzle->GetIncenter(2));
}

TEST_F(PuzzlePreviewTest, FillThenWave_FillsEveryPolygonAndTheWaveRunsThenEnds) {
    Puzzle* puzzle = MakePuzzle(TwoTriangles(450, 300));
    puzzle->Postprocess(Gallery::PUZZLE_PREVIEW_SIZE, {}, true);
    puzzle->Fill();
    for (const Vector3& meta : puzzle->Mesh()->Normals()) EXPECT_EQ(meta.y, 1.0f);

    int frames = 0;
    // Source 0 is below the first id and starts the wave at polygon 1's incentre.
    puzzle->InvokeWave(0, [&] { ++frames; });
    Engine::Material* material = puzzle->Material();
    EXPECT_EQ(material->GetVector("_Source").x, puzzle->GetIncenter(1).x);
    // At the pace PuzzleRenderTest checks, 0.85 / 60 of WAVE_MAX a frame, the wave lasts about 71
    // frames. So 30 frames fall inside it and 90 lie past its end.
    harness.Step(30, 1.0f / 60.0f);
    EXPECT_GT(material->GetFloat("_Progress"), 0.0f);
    harness.Step(60, 1.0f / 60.0f);
    const int ended = frames;
    harness.Step(10, 1.0f / 60.0f);
    // The count is compared with itself after ten more frames, so the test holds the wave to
    // stopping its callback but not to an exact number of frames.
    EXPECT_EQ(frames, ended);
    EXPECT_LT(material->GetFloat("_Progress"), Puzzle::WAVE_MAX);
}

} // namespace
