// Flat polygon authoring: ear clipping of either winding and of outlines that cannot be cut,
// the polygon component's lazy rebuild and colour modes, and baking polygons into one mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "puzzle/MeshBaker.h"
#include "puzzle/PolygonMesh.h"
#include "puzzle/Triangulator.h"

namespace {

using Cairn::Geometry::MeshBaker;
using Cairn::Geometry::PolygonColorMode;
using Cairn::Geometry::PolygonMesh;
using Cairn::Geometry::Triangulator;
using Engine::Vector3;

// Twice the signed area of each triangle, positive when counter-clockwise.
std::vector<float> Windings(const std::vector<Vector3>& points, const std::vector<int>& indices, int offset) {
    std::vector<float> out;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // The triangulator adds the offset to the indices it returns, so it is taken off again to
        // look up the outline's own points.
        const Vector3& a = points[static_cast<std::size_t>(indices[t] - offset)];
        const Vector3& b = points[static_cast<std::size_t>(indices[t + 1] - offset)];
        const Vector3& c = points[static_cast<std::size_t>(indices[t + 2] - offset)];
        // The cross product of the two edges leaving a. For (0, 0), (1, 0), (1, 1) it is 1 * 1 - 0
        // * 1 = 1, counter-clockwise; swapping two corners turns the sign.
        out.push_back((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return out;
}

TEST(TriangulatorTest, CutsSquaresOfBothWindingsIntoTheSameTriangles) {
    struct Case {
        const char* name;
        std::vector<Vector3> outline;
        int offset;
        std::vector<int> expected;
    };
    // The second outline is the first one reversed, so point i of one is point 3 - i of the other.
    // Without the offset the first row reads 3, 2, 1, 1, 0, 3, which names the same corners in the
    // same order as 0, 1, 2, 2, 3, 0. The offset of 10 stands for vertices already placed in a
    // shared array.
    const Case cases[] = {
        {"counter-clockwise", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 10, {13, 12, 11, 11, 10, 13}},
        {"clockwise", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 0, {0, 1, 2, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> indices = Triangulator::Triangulate(c.outline, c.offset);
        EXPECT_EQ(indices, c.expected);
        // Both come out clockwise as seen with y up, whichever way the outline ran.
        for (float w : Windings(c.outline, indices, c.offset)) EXPECT_LT(w, 0.0f);
    }
}

TEST(TriangulatorTest, ConcaveOutlineKeepsItsNotchOpen) {
    // An L shape: six corners, one of them reflex, cut into four triangles that cover
    // exactly its area of 3.
    const std::vector<Vector3> outline = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    const std::vector<int> indices = Triangulator::Triangulate(outline, 0);
    // An outline of n corners is cut into n - 2 triangles, here 4, with three indices each.
    ASSERT_EQ(indices.size(), 12u);
    float area = 0.0f;
    // Sizes are summed without their sign, so overlapping triangles cannot cancel out. Filling the
    // notch at the reflex corner (1, 1) would push the sum above 3.
    for (float w : Windings(outline, indices, 0)) area += std::fabs(w) * 0.5f;
    EXPECT_FLOAT_EQ(area, 3.0f);
}

TEST(TriangulatorTest, OutlinesThatCannotBeCutGiveWhatWasFound) {
    struct Case {
        const char* name;
        std::vector<Vector3> outline;
        std::size_t maxIndices;
    };
    const float inf = INFINITY;
    // The limits are upper bounds, at most 3 * (n - 2) indices, since a bad outline may yield some
    // triangles before no further ear is found. The bow tie crosses itself and its signed area is
    // zero, so it has no winding to go by. What matters is that the cutting ends and returns
    // indices that can be used.
    const Case cases[] = {
        {"none", {}, 0},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 0},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0},
        {"one point three times", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 0},
        {"bow tie", {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, 6},
        {"not a number", {{NAN, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 6},
        {"infinite", {{inf, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> indices = Triangulator::Triangulate(c.outline, 0);
        EXPECT_LE(indices.size(), c.maxIndices);
        // Even a result cut short consists of whole triangles whose indices stay within the
        // outline, as a mesh requires.
        EXPECT_EQ(indices.size() % 3, 0u);
        for (int i : indices) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, static_cast<int>(c.outline.size()));
        }
    }
}

class PolygonMeshTest : public ::testing::Test {
protected:
    // The polygon component goes on last because it rebuilds as soon as it wakes and needs the
    // filter and renderer by then. Parenting with false keeps the local transform, so the outline
    // is read in the parent's space.
    PolygonMesh* MakePolygon(Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create("Polygon");
        if (parent) go->GetTransform()->SetParent(parent, false);
        go->AddComponent<Engine::MeshFilter>();
        go->AddComponent<Engine::MeshRenderer>();
        return go->AddComponent<PolygonMesh>();
    }
    Engine::Harness harness;
};

TEST_F(PolygonMeshTest, RebuildsOnceInTheFrameAfterAChange) {
    PolygonMesh* polygon = MakePolygon();
    ASSERT_NE(polygon->Mesh(), nullptr) << "woken with a forced rebuild";
    EXPECT_EQ(polygon->Filter()->SharedMesh(), polygon->Mesh());
    ASSERT_NE(polygon->Renderer()->SharedMaterial(), nullptr) << "the shared default material";

    polygon->SetVertices({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}});
    polygon->SetColor(Engine::Color(1, 0, 0, 1));
    // Two writes and still an empty mesh: the setters leave flags that the next frame acts on, so
    // several changes cost one rebuild. The triangle list is already up to date here, before the
    // mesh is.
    EXPECT_EQ(polygon->Mesh()->VertexCount(), 0) << "writes only mark";
    EXPECT_EQ(polygon->Triangles().size(), 6u);
    harness.Step();
    const Engine::Mesh& mesh = *polygon->Mesh();
    EXPECT_EQ(mesh.VertexCount(), 4);
    EXPECT_EQ(mesh.Triangles(), polygon->Triangles());
    for (const Engine::Color& c : mesh.Colors()) EXPECT_EQ(c, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(mesh.Uv(), std::vector<Engine::Vector2>(4));
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_EQ(polygon->Size(), Vector3(4, 2, 0));
    // The rebuild has to clear the flags, or the mesh would be built again in each frame.
    EXPECT_EQ(polygon->Dirty(), PolygonMesh::None);
}

TEST_F(PolygonMeshTest, MaterialModeColoursItsOwnMaterialOnly) {
    // A second polygon on the shared default material shows whether a colour change leaks to
    // others.
    PolygonMesh* other = MakePolygon();
    PolygonMesh* polygon = MakePolygon();
    polygon->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    harness.Step();
    Engine::Material* shared = polygon->Renderer()->SharedMaterial();

    polygon->SetColorMode(PolygonColorMode::Material);
    polygon->SetColor(Engine::Color(0, 0, 1, 1));
    harness.Step();
    Engine::Material* own = polygon->Renderer()->SharedMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetColor(), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(other->Renderer()->SharedMaterial(), shared) << "the shared default is left alone";
    EXPECT_TRUE(polygon->Mesh()->Colors().empty()) << "no vertex colours in Material mode";

    // The new colour is looked for on the material from before, so a change in this mode must
    // update that material and not replace it.
    polygon->SetColor(Engine::Color(0, 1, 0, 1));
    harness.Step();
    EXPECT_EQ(own->GetColor(), Engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(polygon->Mesh()->Colors().empty());

    // The handle is taken before the switch, because the raw pointer may no longer be used once
    // the material is destroyed.
    Engine::Ref<Engine::Material> ownRef(own);
    polygon->SetColorMode(PolygonColorMode::Mesh);
    harness.Step();
    EXPECT_FALSE(ownRef) << "leaving Material mode destroys the component's material";
    EXPECT_EQ(polygon->Renderer()->SharedMaterial(), shared);
    // The green was set in Material mode and now appears in the vertices: the colour belongs to
    // the component and survives the change of mode.
    for (const Engine::Color& c : polygon->Mesh()->Colors()) EXPECT_EQ(c, Engine::Color(0, 1, 0, 1));
}

TEST_F(PolygonMeshTest, BakeMergesChildrenAndPlacesTriangleIncentres) {
    struct Case {
        const char* name;
        std::vector<Vector3> outline;
        std::vector<Vector3> normals;
    };
    // The normals carry data, not directions. For a triangle x is its number, counted from 1, and
    // y and z are the incentre. With sides 3, 4 and 5 the incentre is at x = 3 * 4 / 12 = 1 and y
    // = 4 * 3 / 12 = 1, hence (1, 1, 1) on each corner. A quad gets zeros.
    const Case cases[] = {
        {"triangle", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
        {"quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, std::vector<Vector3>(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* root = Engine::GameObject::Create("Baker");
        root->AddComponent<Engine::MeshFilter>();
        root->AddComponent<Engine::MeshRenderer>();
        auto* baker = root->AddComponent<MeshBaker>();
        PolygonMesh* polygon = MakePolygon(root->GetTransform());
        polygon->SetVertices(c.outline);
        polygon->SetColor(Engine::Color(1, 0.5f, 0, 1));
        Engine::Ref<Engine::GameObject> polygonObject(polygon->GetGameObject());

        // No frame runs between SetVertices and this call, so the bake cannot count on the
        // polygon's own mesh having been rebuilt. The polygon's object is gone as soon as the call
        // returns, again without a step.
        baker->Bake(true);
        EXPECT_FALSE(polygonObject) << "the polygon's object is consumed";
        EXPECT_EQ(baker->_normals, c.normals);
        const Engine::Mesh& mesh = *baker->Mesh();
        EXPECT_EQ(mesh.Vertices(), c.outline);
        EXPECT_EQ(mesh.Normals(), c.normals);
        EXPECT_EQ(mesh.Triangles().size(), 3 * (c.outline.size() - 2));
        for (const Engine::Color& color : mesh.Colors()) EXPECT_EQ(color, Engine::Color(1, 0.5f, 0, 1));
    }
}

TEST_F(PolygonMeshTest, BakeOffsetsIndicesOfLaterPolygonsAndNumbersThem) {
    Engine::GameObject* root = Engine::GameObject::Create("Baker");
    root->AddComponent<Engine::MeshFilter>();
    root->AddComponent<Engine::MeshRenderer>();
    auto* baker = root->AddComponent<MeshBaker>();
    // The second triangle sits on a child of the first: it is moved up before the first's
    // object goes, so both are baked.
    PolygonMesh* first = MakePolygon(root->GetTransform());
    first->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    PolygonMesh* second = MakePolygon(first->GetTransform());
    second->SetVertices({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}});

    baker->Bake(true);
    ASSERT_EQ(baker->_vertices.size(), 6u);
    // Sorted because the winding decides the order within a triangle. Six different indices show
    // that the second triangle was shifted by the first one's three vertices; without the shift 0,
    // 1 and 2 would appear twice.
    std::vector<int> sorted = baker->_triangles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(baker->_normals[0].x, 1.0f);
    // Vertex 3 is the first of the second triangle, so the numbering follows the order of baking,
    // parent before child.
    EXPECT_FLOAT_EQ(baker->_normals[3].x, 2.0f);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);

    // Woken again from its stored arrays, a baker shows the same mesh.
    Engine::GameObject* copy = Engine::GameObject::Create("Copy");
    copy->AddComponent<Engine::MeshFilter>();
    copy->AddComponent<Engine::MeshRenderer>();
    // Adding a component to an inactive object puts off its waking. The baker builds its mesh from
    // the arrays when it wakes, so they must be filled before the object is switched on.
    copy->SetActive(false);
    auto* restored = copy->AddComponent<MeshBaker>();
    restored->_vertices = baker->_vertices;
    restored->_triangles = baker->_triangles;
    restored->_colors = baker->_colors;
    restored->_normals = baker->_normals;
    copy->SetActive(true);
    ASSERT_NE(restored->Mesh(), nullptr);
    EXPECT_EQ(restored->Mesh()->Triangles(), baker->_triangles);
    EXPECT_EQ(copy->GetComponent<Engine::MeshFilter>()->SharedMesh(), restored->Mesh());
}

TEST_F(PolygonMeshTest, BakeWithoutPolygonsSaysSo) {
    Engine::LogCapture log;
    // This baker has no filter, renderer or children, and the call must still return normally with
    // its arrays empty. The message is matched as text, so its wording and spelling are part of
    // what is tested.
    auto* baker = Engine::GameObject::Create("Baker")->AddComponent<MeshBaker>();
    baker->Bake(false);
    EXPECT_TRUE(log.Contains("MeshBaker: No PolygonMeses in childrens!"));
    EXPECT_TRUE(baker->_vertices.empty());
}

} // namespace
