// The flat puzzle of a match: fitting and cutting quad and triangle artworks into polygon
// records, incentres in the right UV set, per-polygon fill and progress addressed through
// each polygon's own vertices, the wave over frames, the fade-out, the input switch and the
// edge panning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "animation/tweens/TweenManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "puzzle/Puzzle.h"
#include "puzzle/TransformGestureTarget.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float FRAME = 1.0f / 60.0f;

// A grid of `columns` by `rows` cells of `cell` units from the origin. Quads: four vertices
// per cell, corners in the order (0,0), (1,0), (0,1), (1,1), so the first and fourth are
// opposite. Triangles: each cell cut into two triangles of three vertices. Ids count from
// 1 in vertex order; every vertex colour is distinct per polygon.
Engine::Mesh* Grid(int columns, int rows, float cell, bool quads) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    int id = 0;
    auto add = [&](std::initializer_list<Vector2> corners) {
        ++id;
        const Engine::Color color(static_cast<float>(id % 7) / 7.0f, 0.5f, 1.0f, 1.0f);
        for (const Vector2& c : corners) {
            vertices.emplace_back(c.x, c.y, 0.0f);
            normals.emplace_back(static_cast<float>(id), 0.0f, 0.0f);
            uvs.emplace_back(c.x / (columns * cell), c.y / (rows * cell));
            colors.push_back(color);
        }
    };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const float x0 = x * cell, y0 = y * cell, x1 = x0 + cell, y1 = y0 + cell;
            const int base = static_cast<int>(vertices.size());
            if (quads) {
                add({{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}});
                triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
            } else {
                add({{x0, y0}, {x0, y1}, {x1, y0}});
                add({{x1, y0}, {x0, y1}, {x1, y1}});
                triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 3, base + 4, base + 5});
            }
        }
    Engine::Mesh* mesh = Engine::Mesh::Create("Artwork");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uvs));
    mesh->SetColors(std::move(colors));
    return mesh;
}

// Stands for the view's 2D collider.
class FakeCollider : public Engine::MonoBehaviour {};

class PuzzleMeshTest : public ::testing::Test {
protected:
    Puzzle* MakePuzzle(Engine::Mesh* shared) {
        Engine::GameObject* go = Engine::GameObject::Create("Puzzle");
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(shared);
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::Create(static_cast<Engine::Shader*>(nullptr)));
        return go->AddComponent<Puzzle>();
    }
    // Postprocessed at the match's 900 by 900, with the records kept.
    Puzzle* Prepared(Engine::Mesh* shared) {
        Puzzle* puzzle = MakePuzzle(shared);
        puzzle->Postprocess(Vector2(900, 900), [&](const std::vector<PolygonData>& r) { records = r; }, true);
        return puzzle;
    }
    std::vector<float> FillValues(Puzzle* puzzle) {
        std::vector<float> values;
        for (const Vector3& m : puzzle->Mesh()->Normals()) values.push_back(m.y);
        return values;
    }

    Engine::Harness harness;
    std::vector<PolygonData> records;
};

TEST_F(PuzzleMeshTest, Postprocess_ScalesOnlyWhenBothSidesDiffer) {
    struct Case { float width, height; bool createFrame; Vector3 expected; bool called; };
    const Case cases[] = {
        {450, 300, false, {900, 600, 0}, true},   // scaled by 2
        {900, 600, false, {900, 600, 0}, false},  // one side matches: untouched, no records
        {900, 600, true, {900, 600, 0}, true},    // the same, but cut into records unscaled
        {90, 90, false, {900, 900, 0}, true},     // a quad artwork scaled by 10
    };
    for (const Case& c : cases) {
        Engine::Mesh* shared = Grid(3, 2, 1.0f, c.width == 90);
        // Stretch the unit grid to the case's size.
        std::vector<Vector3> stretched = shared->Vertices();
        for (Vector3& v : stretched) v = Vector3(v.x * c.width / 3.0f, v.y * c.height / 2.0f, 0);
        shared->SetVertices(std::move(stretched));
        shared->RecalculateBounds();
        Puzzle* puzzle = MakePuzzle(shared);
        bool called = false;
        puzzle->Postprocess(Vector2(900, 900), [&](const std::vector<PolygonData>&) { called = true; }, c.createFrame);
        const Vector3 size = puzzle->Mesh()->Bounds().Size();
        EXPECT_NEAR(size.x, c.expected.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.expected.y, 1e-2f) << c.width << "x" << c.height;
        EXPECT_EQ(called, c.called) << c.width << "x" << c.height;
    }
}

// The polygon size comes from the ids: a mesh of four separate triangles has 12 vertices,
// a multiple of 4, and must still give four triangle records.
TEST_F(PuzzleMeshTest, Postprocess_CountsPolygonsFromTheirIds) {
    struct Case { int columns, rows; bool quads; std::size_t records, corners; };
    const Case cases[] = {
        {3, 1, true, 4, 4},    // 12 vertices, 3 quads: 18 indices / 4 slots, the last one empty
        {2, 1, false, 4, 3},   // 12 vertices, 4 triangles
        {6, 1, false, 12, 3},  // 36 vertices, 12 triangles
        {3, 3, true, 13, 4},   // 9 quads: 54 / 4 slots
    };
    for (const Case& c : cases) {
        Puzzle* puzzle = Prepared(Grid(c.columns, c.rows, 10.0f, c.quads));
        ASSERT_EQ(records.size(), c.records);
        const int polygons = c.quads ? c.columns * c.rows : 2 * c.columns * c.rows;
        for (int k = 0; k < polygons; ++k) {
            EXPECT_EQ(records[k].Idx, k + 1);
            EXPECT_EQ(records[k].Vertices.size(), c.corners);
        }
        for (std::size_t k = polygons; k < records.size(); ++k) EXPECT_EQ(records[k].Idx, 0);
        puzzle->Fill(true);
        EXPECT_EQ(puzzle->PiecesCount(), polygons);
    }
}

TEST_F(PuzzleMeshTest, Postprocess_WritesIncentresIntoTheUvSetOfTheMeshKind) {
    // Quads: the first set keeps the texture coordinates, the second carries the centres.
    Puzzle* quads = Prepared(Grid(2, 1, 10.0f, true));
    const Engine::Mesh* q = quads->Mesh();
    EXPECT_EQ(q->Uv()[5], Vector2(1.0f, 0.0f));
    for (int v = 4; v < 8; ++v) EXPECT_EQ(q->Uv2()[v], Vector2(675, 225));  // cell 2 scaled by 45
    EXPECT_EQ(quads->GetIncenter(2), Vector2(675, 225));
    EXPECT_EQ(records[1].Incetner, Vector2(675, 225));
    EXPECT_EQ(records[1].Vertices[0], Vector3(-225, -225, 0));
    EXPECT_TRUE(quads->Material()->IsKeywordEnabled(Puzzle::QUAD_MESH_KEYWORD));

    // Triangles: the first set carries the centres, the second keeps the coordinates, and
    // the records carry the centre too.
    Puzzle* triangles = Prepared(Grid(1, 1, 3.0f, false));
    const Engine::Mesh* t = triangles->Mesh();
    const Vector2 first = triangles->GetIncenter(1);
    const float r = 900.0f * (2.0f - std::numbers::sqrt2_v<float>) / 2.0f;  // right isosceles legs 900
    EXPECT_NEAR(first.x, r, 1e-2f);
    EXPECT_NEAR(first.y, r, 1e-2f);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(t->Uv()[v], first);
    EXPECT_EQ(t->Uv2()[1], Vector2(0, 1));
    EXPECT_EQ(records[0].Incetner, first);
    EXPECT_EQ(records[0].Uvs, std::vector<Vector2>(3, first));
    EXPECT_FALSE(triangles->Material()->IsKeywordEnabled(Puzzle::QUAD_MESH_KEYWORD));
    // Normals still hold ids and fill values, untouched by any normalising.
    EXPECT_EQ(t->Normals()[3], Vector3(2, 0, 0));
}

TEST_F(PuzzleMeshTest, Postprocess_DegeneratePolygonKeepsItsPlaceAndOutOfRangeIdsAreSkipped) {
    Engine::Mesh* shared = Grid(3, 1, 10.0f, false);  // 6 triangles
    std::vector<Vector3> vertices = shared->Vertices();
    for (int v = 3; v < 6; ++v) vertices[v] = Vector3(5, 5, 0);  // polygon 2 collapses to a point
    shared->SetVertices(std::move(vertices));
    std::vector<Vector3> normals = shared->Normals();
    for (int v = 15; v < 18; ++v) normals[v].x = 40;  // polygon 6 carries an id beyond the slots
    shared->SetNormals(std::move(normals));
    shared->RecalculateBounds();

    Engine::LogCapture log;
    Puzzle* puzzle = Prepared(shared);
    EXPECT_TRUE(log.Contains("Found degenerated polygon! [id: 2]"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);

    const Engine::Mesh* mesh = puzzle->Mesh();
    // Polygon 3's centre is still entry 3; polygon 2 holds its point as a stand-in.
    EXPECT_EQ(puzzle->GetIncenter(3), mesh->Uv()[6]);
    EXPECT_NE(puzzle->GetIncenter(3), puzzle->GetIncenter(2));
    ASSERT_EQ(records.size(), 6u);
    for (const Vector3& v : records[1].Vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_EQ(records[5].Idx, 0);  // id 40 made no record and wrote nothing

    // Filling by id leaves the polygon of the out-of-range id as it was.
    puzzle->Fill(false);
    const std::vector<float> values = FillValues(puzzle);
    for (int v = 0; v < 15; ++v) EXPECT_EQ(values[v], 1.0f) << v;
    for (int v = 15; v < 18; ++v) EXPECT_EQ(values[v], 0.0f) << v;
}

TEST_F(PuzzleMeshTest, Progress_RoundTripsThroughEachPolygonsOwnVertices) {
    struct Case { const char* name; bool quads; int corners; };
    for (const Case& c : {Case{"quads", true, 4}, Case{"triangles", false, 3}}) {
        Puzzle* puzzle = Prepared(Grid(2, 2, 10.0f, c.quads));
        const int polygons = c.quads ? 4 : 8;
        std::vector<float> progress(polygons, 0.0f);
        progress[1] = 1.0f;
        progress[polygons - 1] = 1.0f;
        puzzle->ApplyProgress(progress);
        EXPECT_EQ(puzzle->GetProgress(), progress) << c.name;
        const std::vector<float> values = FillValues(puzzle);
        for (int v = 0; v < polygons * c.corners; ++v) EXPECT_EQ(values[v], progress[v / c.corners]) << c.name << " vertex " << v;

        // One polygon filled: its own vertices, and only they, go up to the GPU.
        puzzle->Mesh()->AcknowledgeChanges();
        puzzle->FillPolygon(3);
        const Engine::DirtyRange uploaded = puzzle->Mesh()->Changes().streams[static_cast<int>(Engine::MeshStream::Normal)];
        EXPECT_EQ(uploaded.begin, 2 * c.corners) << c.name;
        EXPECT_EQ(uploaded.end, 3 * c.corners) << c.name;
        progress[2] = 1.0f;
        EXPECT_EQ(puzzle->GetProgress(), progress) << c.name;
        EXPECT_EQ(*puzzle->Progress(), progress) << c.name;
        EXPECT_EQ(puzzle->Filled(), 3) << c.name;

        // Ids outside the polygons change nothing.
        puzzle->FillPolygon(0);
        puzzle->FillPolygon(polygons + 1);
        EXPECT_EQ(puzzle->GetProgress(), progress) << c.name;
    }
}

TEST_F(PuzzleMeshTest, Progress_FillAndCounts) {
    Puzzle* puzzle = Prepared(Grid(3, 1, 10.0f, true));
    puzzle->Fill(true);  // no progress yet: zeros
    EXPECT_EQ(FillValues(puzzle), std::vector<float>(12, 0.0f));
    EXPECT_FALSE(puzzle->IsFullyPainted());
    puzzle->Fill(false);
    EXPECT_EQ(FillValues(puzzle), std::vector<float>(12, 1.0f));
    EXPECT_TRUE(puzzle->IsFullyPainted());

    // The array given is kept, shared with the caller.
    auto shared = std::make_shared<std::vector<float>>(std::vector<float>{1.0f, 0.99f, 1.0f});
    puzzle->ApplyProgress(shared);
    EXPECT_EQ(puzzle->Progress().get(), shared.get());
    EXPECT_FALSE(puzzle->IsFullyPainted());
    EXPECT_EQ(puzzle->Filled(), 2);

    // A shorter array leaves the polygons past its end as they were; a longer one stops.
    puzzle->ApplyProgress(std::vector<float>{0.0f});
    EXPECT_EQ(puzzle->GetProgress(), (std::vector<float>{0.0f, 0.99f, 1.0f}));
    puzzle->ApplyProgress(std::vector<float>{1, 1, 1, 1, 1});
    EXPECT_EQ(puzzle->GetProgress(), (std::vector<float>{1, 1, 1}));
}

TEST_F(PuzzleMeshTest, Progress_BeforePostprocessIsRefused) {
    Engine::LogCapture log;
    Puzzle* puzzle = MakePuzzle(Grid(1, 1, 10.0f, true));
    puzzle->ApplyProgress(std::vector<float>{1.0f});
    EXPECT_TRUE(log.Contains("Puzzle: Do NOT call ApplyProgress before Postprocess!"));
    EXPECT_EQ(puzzle->Progress(), nullptr);
    puzzle->FillPolygon(1);
    EXPECT_EQ(puzzle->Mesh()->Normals()[0].y, 0.0f);
}

TEST_F(PuzzleMeshTest, Wave_WritesItsRadiusEachFrameAndEnds) {
    Puzzle* puzzle = Prepared(Grid(2, 2, 10.0f, true));
    harness.Step(1, FRAME);
    std::vector<float> radii;
    puzzle->InvokeWave(4, [&] { radii.push_back(puzzle->WaveProgress()); });
    EXPECT_EQ(puzzle->WaveSource(), puzzle->GetIncenter(4));
    EXPECT_EQ(puzzle->Material()->GetVector("_Source").z, 0.0f);
    harness.Step(100, FRAME);

    // 71 writes at 60 frames per second, growing by 0.85 of the diagonal per second.
    ASSERT_EQ(radii.size(), 71u);
    for (std::size_t k = 0; k < radii.size(); ++k) EXPECT_NEAR(radii[k], k * FRAME * 0.85f * Puzzle::WAVE_MAX, 1e-2f) << k;
    EXPECT_NEAR(radii.back() / Puzzle::WAVE_MAX, 0.9917f, 1e-4f);
    EXPECT_NEAR(Puzzle::WAVE_MAX, 1272.792f, 1e-3f);

    // A new wave replaces one under way; StopWave sends the source far away and fills with
    // the stored progress.
    puzzle->ApplyProgress(std::vector<float>{1, 0, 0, 0});
    puzzle->InvokeWave(1, {});
    harness.Step(10, FRAME);
    puzzle->StopWave();
    EXPECT_EQ(puzzle->WaveSource(), Vector2(Puzzle::NO_WAVE, Puzzle::NO_WAVE));
    EXPECT_EQ(puzzle->GetProgress(), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_FALSE(puzzle->IsWaveRunning());

    // Without a wave StopWave changes nothing.
    puzzle->SetWaveSource(Vector2(3, 4));
    puzzle->StopWave();
    EXPECT_EQ(puzzle->WaveSource(), Vector2(3, 4));
}

TEST_F(PuzzleMeshTest, FadeOut_LowersTheAlphaAlongTheCurveInFixedSteps) {
    Puzzle* puzzle = Prepared(Grid(1, 1, 10.0f, true));
    Engine::Time::SetFixedDeltaTime(0.1f);
    puzzle->FadeOut(0.5f, std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 0, 1, 1)));
    std::vector<float> alphas{puzzle->Mesh()->Colors()[0].a};
    for (int k = 0; k < 8; ++k) {
        harness.Step(1, 0.1f);
        alphas.push_back(puzzle->Mesh()->Colors()[0].a);
    }
    const std::vector<float> expected{1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(alphas[k], expected[k], 1e-4f) << k;
    Engine::Time::SetFixedDeltaTime(0.02f);
}

TEST_F(PuzzleMeshTest, ActiveInput_SwitchesTheGestureColliderAndIsANoOpWithoutOne) {
    Puzzle* puzzle = Prepared(Grid(1, 1, 10.0f, true));
    puzzle->SetActiveInput(true);  // no gesture target: nothing happens, nothing breaks
    EXPECT_FALSE(puzzle->ActiveInput());

    auto* target = puzzle->GetGameObject()->AddComponent<TransformGestureTarget>();
    puzzle->GestureTarget = target;
    puzzle->SetActiveInput(true);  // a target without a collider: still nothing
    EXPECT_FALSE(puzzle->ActiveInput());
    target->Collider = Engine::GameObject::Create("Collider")->AddComponent<FakeCollider>();
    puzzle->SetActiveInput(false);
    EXPECT_FALSE(target->Collider->Enabled());
    puzzle->SetActiveInput(true);
    EXPECT_TRUE(puzzle->ActiveInput());
}

TEST_F(PuzzleMeshTest, EdgePanning_EasesTheShiftInPerFrame) {
    Puzzle* puzzle = Prepared(Grid(1, 1, 10.0f, true));
    puzzle->GestureTarget = puzzle->GetGameObject()->AddComponent<TransformGestureTarget>();
    puzzle->HorizontaShift = Puzzle::Horizontal::Left;
    puzzle->VerticalShift = Puzzle::Vertical::Up;
    Engine::Transform* transform = puzzle->GetTransform();
    float x = transform->LocalPosition().x, y = transform->LocalPosition().y;
    for (int frame = 1; frame <= 4; ++frame) {
        harness.Step(1, 0.1f);
        const float t = 0.1f * frame;
        const float dx = 20.0f * (1.0f - std::cos(t / 0.8f * std::numbers::pi_v<float> / 2.0f));
        const float dy = -20.0f * (1.0f - std::cos(t / 1.0f * std::numbers::pi_v<float> / 2.0f));
        EXPECT_NEAR(puzzle->Shifting().x, dx, 1e-4f) << frame;
        EXPECT_NEAR(puzzle->Shifting().y, dy, 1e-4f) << frame;
        x += dx;
        y += dy;
        EXPECT_NEAR(transform->LocalPosition().x, x, 1e-3f) << frame;  // inside the limit of 100
        EXPECT_NEAR(transform->LocalPosition().y, y, 1e-3f) << frame;
    }
    // The time stops at 0.8 s: the vertical shift levels off near 13.82 per frame.
    harness.Step(10, 0.1f);
    EXPECT_NEAR(puzzle->Shifting().x, 20.0f, 1e-4f);
    EXPECT_NEAR(puzzle->Shifting().y, -20.0f * (1.0f - std::cos(0.4f * std::numbers::pi_v<float>)), 1e-4f);
    puzzle->HorizontaShift = Puzzle::Horizontal::None;
    harness.Step(1, 0.1f);
    EXPECT_EQ(puzzle->Shifting().x, 0.0f);
}

// Steps the tweens once per frame, as the game root does.
class TweenDriver : public Engine::MonoBehaviour {
protected:
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

TEST_F(PuzzleMeshTest, WorldIncentreAndMoveOut) {
    Puzzle* puzzle = Prepared(Grid(2, 1, 10.0f, true));
    Engine::Transform* transform = puzzle->GetTransform();
    transform->SetPosition(Vector3(100, -50, 3));
    transform->SetLocalScale(Vector3(0.5f, 2.0f, 1.0f));
    EXPECT_EQ(puzzle->GetWorldIncenter(2), Vector2(675 * 0.5f + 100, 225 * 2.0f - 50));
    puzzle->SetWaveCenter(2);
    EXPECT_EQ(puzzle->WaveSource(), Vector2(675, 225));

    Engine::GameObject::Create("Tweens")->AddComponent<TweenDriver>();
    puzzle->AnimateOut(Vector3(-400, 300, 99), std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 0, 1, 1)), 0.5f);
    harness.Step(40, FRAME);
    EXPECT_NEAR(transform->Position().x, -400.0f, 1e-3f);
    EXPECT_NEAR(transform->Position().y, 300.0f, 1e-3f);
    EXPECT_NEAR(transform->Position().z, 0.0f, 1e-3f);  // the target's own z is not used
}

} // namespace
