// The puzzle's perimeter and fill-order replay: the boundary of two triangles, the polyline
// of stored points, the line objects, and the replay that reorders and renumbers polygons
// addressed by their id runs, on triangle and quad artworks, and its way back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "puzzle/Puzzle.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// `count` polygons side by side, each a triangle or a quad (artwork order: first and fourth
// corners opposite), id k + 1 in every vertex's normal x and a colour of its own.
Engine::Mesh* Strip(int count, bool quads) {
    std::vector<Vector3> vertices, normals;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    for (int k = 0; k < count; ++k) {
        const float x = 10.0f * static_cast<float>(k);
        const int base = static_cast<int>(vertices.size());
        std::vector<Vector3> corners = quads ? std::vector<Vector3>{{x, 0, 0}, {x + 8, 0, 0}, {x, 8, 0}, {x + 8, 8, 0}}
                                             : std::vector<Vector3>{{x, 0, 0}, {x, 8, 0}, {x + 8, 0, 0}};
        for (const Vector3& c : corners) {
            vertices.push_back(c);
            normals.emplace_back(static_cast<float>(k + 1), 0.0f, 0.0f);
            colors.emplace_back(static_cast<float>(k) / 10.0f, 0.0f, 0.0f, 1.0f);
        }
        if (quads) triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        else triangles.insert(triangles.end(), {base, base + 1, base + 2});
    }
    Engine::Mesh* mesh = Engine::Mesh::Create("Strip");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    return mesh;
}

class PuzzlePerimeterTest : public ::testing::Test {
protected:
    Puzzle* MakePuzzle(Engine::Mesh* shared) {
        Engine::GameObject* go = Engine::GameObject::Create("Puzzle");
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(shared);
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::Create(static_cast<Engine::Shader*>(nullptr)));
        return go->AddComponent<Puzzle>();
    }
    // Prepared unscaled with its progress, as a match has it.
    Puzzle* Prepared(Engine::Mesh* shared) {
        Puzzle* puzzle = MakePuzzle(shared);
        const Vector3 size = shared->Bounds().Size();
        puzzle->Postprocess(Vector2(size.x, size.y), nullptr, true);
        puzzle->ApplyProgress(std::vector<float>(static_cast<std::size_t>(puzzle->Runs().size()), 0.0f));
        return puzzle;
    }
    // The id (normal x) and the first vertex's x of each polygon in mesh order.
    static std::vector<std::pair<int, float>> Order(Puzzle* puzzle, int perPolygon) {
        std::vector<std::pair<int, float>> order;
        const Engine::Mesh& mesh = *puzzle->Mesh();
        for (int v = 0; v < mesh.VertexCount(); v += perPolygon)
            order.emplace_back(static_cast<int>(mesh.Normals()[static_cast<std::size_t>(v)].x), mesh.Vertices()[static_cast<std::size_t>(v)].x);
        return order;
    }
    Engine::Harness harness;
};

TEST_F(PuzzlePerimeterTest, TwoTrianglesOfASquareHaveFourOuterEdges) {
    // The square cut along its diagonal; the diagonal's two copies sit in different places of
    // the edge list in each case.
    const std::vector<std::vector<int>> cuts = {{0, 1, 2, 2, 1, 3}, {1, 2, 0, 3, 1, 2}};
    for (const std::vector<int>& cut : cuts) {
        Engine::Mesh* square = Engine::Mesh::Create("Square");
        square->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}});
        square->SetTriangles(cut);
        Puzzle* puzzle = MakePuzzle(square);
        const std::vector<Vector2> points = puzzle->CalculatePerimeter(*square);
        ASSERT_EQ(points.size(), 8u);
        for (std::size_t i = 0; i < points.size(); i += 2) {
            const Vector2 d = points[i + 1] - points[i];
            EXPECT_TRUE(d.x == 0 || d.y == 0) << "an outer edge runs along a side, not the diagonal";
            EXPECT_FLOAT_EQ(d.Magnitude(), 10.0f);
        }
    }
}

TEST_F(PuzzlePerimeterTest, StoredPointsMakeAPolyline) {
    Engine::Mesh* square = Strip(2, false);
    square->SetUv2(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}});
    Puzzle* puzzle = MakePuzzle(square);
    const std::vector<Vector2> expected = {{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}};
    EXPECT_EQ(puzzle->CalculatePerimeter(*square), expected);
}

TEST_F(PuzzlePerimeterTest, DrawPerimeterStopsAtAZeroPairAndIgnoresAnOddPoint) {
    Puzzle* puzzle = MakePuzzle(Strip(1, false));
    puzzle->colorMaterial = Engine::Material::Create(static_cast<Engine::Shader*>(nullptr));
    puzzle->DrawPerimeter({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}});
    Engine::Transform* t = puzzle->GetTransform();
    ASSERT_EQ(t->ChildCount(), 2);
    const char* names[] = {"line0", "line2"};
    const Vector3 ends[][2] = {{{1, 2, 0}, {3, 4, 0}}, {{5, 6, 0}, {7, 8, 0}}};
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* line = t->GetChild(i)->GetGameObject();
        EXPECT_EQ(line->Name(), names[i]);
        EXPECT_EQ(line->GetTransform()->LocalPosition(), Vector3(0, 0, 10));
        auto* renderer = line->GetComponent<Engine::LineRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->Positions(), (std::vector<Vector3>{ends[i][0], ends[i][1]}));
        EXPECT_FALSE(renderer->UseWorldSpace());
        EXPECT_FLOAT_EQ(renderer->WidthMultiplier(), 4.0f);
        EXPECT_EQ(renderer->SharedMaterial(), puzzle->colorMaterial.Get());
    }

    Puzzle* other = MakePuzzle(Strip(1, false));
    other->DrawPerimeter({{0, 0}, {0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(other->GetTransform()->ChildCount(), 0);
}

TEST_F(PuzzlePerimeterTest, ReplayPutsPolygonsInFillOrderOnBothArtworkKinds) {
    for (bool quads : {false, true}) {
        SCOPED_TRACE(quads ? "quads" : "triangles");
        const int per = quads ? 4 : 3;
        Puzzle* puzzle = Prepared(Strip(3, quads));
        const std::vector<int> trianglesBefore = puzzle->Mesh()->Triangles();
        const std::vector<Vector2> uv2Before = puzzle->Mesh()->Uv2();
        const auto before = Order(puzzle, per);

        ASSERT_TRUE(puzzle->ApplyHistoryToNumbers({2, 0, 1}));
        // Polygon 2 (at x 20) first with number 3, then polygon 0 with 2, polygon 1 with 1.
        EXPECT_EQ(Order(puzzle, per), (std::vector<std::pair<int, float>>{{3, 20.0f}, {2, 0.0f}, {1, 10.0f}}));
        EXPECT_EQ(puzzle->Mesh()->Triangles(), trianglesBefore);
        // Colour and incentre (the second UV set of a quad mesh) travel with their polygon.
        EXPECT_FLOAT_EQ(puzzle->Mesh()->Colors()[0].r, 0.2f);
        EXPECT_EQ(puzzle->Mesh()->Uv2()[0], uv2Before[static_cast<std::size_t>(2 * per)]);
        // The puzzle's own addressing follows the new ids: polygon 3 is the first run now.
        puzzle->FillPolygon(3);
        EXPECT_FLOAT_EQ(puzzle->Mesh()->Normals()[0].y, 1.0f);

        puzzle->RestoreOriginalData();
        EXPECT_EQ(Order(puzzle, per), before);
        EXPECT_EQ(puzzle->Mesh()->Uv2(), uv2Before);
        EXPECT_FLOAT_EQ(puzzle->Mesh()->Normals()[0].y, 0.0f);
        puzzle->RestoreOriginalData();
        EXPECT_EQ(Order(puzzle, per), before) << "a second restore changes nothing";
    }
}

TEST_F(PuzzlePerimeterTest, ReplayRefusesHistoriesThatDoNotNameEveryPolygonOnce) {
    struct Case {
        const char* name;
        std::vector<int> history;
    };
    const Case cases[] = {
        {"short", {2, 0}},
        {"long", {2, 0, 1, 1}},
        {"outside", {2, 0, 3}},
        {"negative", {-1, 0, 1}},
        {"repeated", {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle* puzzle = Prepared(Strip(3, true));
        const auto before = Order(puzzle, 4);
        Engine::LogCapture log;
        EXPECT_FALSE(puzzle->ApplyHistoryToNumbers(c.history));
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        EXPECT_EQ(Order(puzzle, 4), before);
        puzzle->RestoreOriginalData();
        EXPECT_EQ(Order(puzzle, 4), before);
    }
    Engine::LogCapture log;
    EXPECT_FALSE(MakePuzzle(Strip(3, false))->ApplyHistoryToNumbers({0, 1, 2})) << "before Postprocess";
}

} // namespace
