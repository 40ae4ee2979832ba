// The atlas framework's scene helpers: objects showing a pre-combined mesh through their
// asset link, and the grid that spreads batched pieces over cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArtworksTestSupport.h"
#include "artworks/atlas/tmBatching.h"
#include "artworks/atlas/tmDynamicGridParentAssigner.h"
#include "artworks/atlas/tmSettings.h"
#include "artworks/atlas/tmStaticBatchedSceneObject.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/MeshAssetFormat.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// ---------------------------------------------------------------------------
// Pre-combined meshes
// ---------------------------------------------------------------------------

class StaticBatchedSceneObjectTest : public ArtworksTesting::StreamingFixture {
protected:
    // The mesh file is written before its folder becomes a resource root. The link path
    // "Assets/Resources/Batched/room.mesh" then resolves to "Batched/room.mesh" under that root.
    // The per-vertex arrays run parallel to the four positions.
    StaticBatchedSceneObjectTest() {
        root = (harness.DataFolder() / "BatchedResources").string();
        Engine::MeshAssetData quad;
        quad.name = "room";
        quad.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        quad.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        quad.colors = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
        quad.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        quad.indices = {0, 2, 1, 1, 2, 3};
        std::filesystem::create_directories(std::filesystem::path(root) / "Batched");
        EXPECT_TRUE(Engine::Files::WriteAllBytes(root + "/Batched/room.mesh", quad.Serialize()));
        Engine::Resources::AddRoot(root, Engine::RootOrder::First);
    }
    // Resource roots are static state, so one left registered would still be searched by later
    // tests.
    ~StaticBatchedSceneObjectTest() override { Engine::Resources::RemoveRoot(root); }

    // The link is set while the object is off, because the component resolves it on activation.
    // The component owns its link, so each object made here has a separate one.
    tmStaticBatchedSceneObject* Make(const std::string& linkPath) {
        Engine::GameObject* object = Engine::GameObject::Create("batched");
        object->SetActive(false);
        auto* batched = object->AddComponent<tmStaticBatchedSceneObject>();
        batched->staticLink = std::make_unique<AssetLink>(linkPath);
        object->SetActive(true);
        return batched;
    }

    std::string root;
};

TEST_F(StaticBatchedSceneObjectTest, ObjectsShareTheLinkedMeshUntilTheLastGoes) {
    tmStaticBatchedSceneObject* first = Make("Assets/Resources/Batched/room.mesh");
    tmStaticBatchedSceneObject* second = Make("Assets/Resources/Batched/room.mesh");
    // This Ref does not keep the mesh alive. It turns null once the mesh is destroyed, which is
    // how the end of the test sees the unload.
    Engine::Ref<Engine::Mesh> mesh = first->StaticMesh();
    ASSERT_NE(mesh.Get(), nullptr);
    EXPECT_EQ(mesh->VertexCount(), 4);
    // Two separate links with the same path lead to one loaded mesh, not to two copies.
    EXPECT_EQ(second->StaticMesh(), mesh.Get());
    const auto* filter = first->GetGameObject()->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->SharedMesh(), mesh.Get());

    // Switching off and on again neither loads again nor lets go.
    first->GetGameObject()->SetActive(false);
    first->GetGameObject()->SetActive(true);
    EXPECT_EQ(first->StaticMesh(), mesh.Get());

    // The destruction is checked after a step, when it has run. One user is left, so the mesh must
    // survive.
    Engine::Object::Destroy(first->GetGameObject());
    harness.Step();
    EXPECT_NE(mesh.Get(), nullptr);
    EXPECT_EQ(second->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(), mesh.Get());
    // With the last user gone the mesh itself is destroyed, not just dropped from the filter.
    Engine::Object::Destroy(second->GetGameObject());
    harness.Step();
    EXPECT_EQ(mesh.Get(), nullptr);
}

TEST_F(StaticBatchedSceneObjectTest, LinkWithoutAMeshIsLoggedAndShowsNothing) {
    for (const std::string path : {"Assets/Resources/Batched/none.mesh", ""}) {
        SCOPED_TRACE(path);
        // The capture opens before Make, because the message is logged during activation.
        Engine::LogCapture log;
        tmStaticBatchedSceneObject* batched = Make(path);
        EXPECT_EQ(batched->StaticMesh(), nullptr);
        EXPECT_TRUE(log.Contains("tmStaticBatchedSceneObject: batched has no pre-combined mesh"));
        Engine::Object::Destroy(batched->GetGameObject());
        harness.Step();
    }
}

// ---------------------------------------------------------------------------
// Grid of batching cells
// ---------------------------------------------------------------------------

class DynamicGridTest : public ArtworksTesting::StreamingFixture {
protected:
    // Batching is switched on and its manager exists before a piece is made. The assigner is set
    // up while its object is off and assigns only in Start, on the first step, so a test can add
    // pieces after this constructor and still have them sorted.
    DynamicGridTest() {
        tmSettings::Instance()->batching = true;
        Engine::GameObject::Create("tmBatchingManager")->AddComponent<tmBatchingManager>();
        material = Engine::Material::Create("Unlit/Texture");
        quad = Engine::Mesh::Create("quad");
        quad->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        quad->SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3});

        Engine::GameObject* object = Engine::GameObject::Create("pieces");
        // The grid covers x and y from -2 to 2 in two by two cells.
        Engine::GameObject* marker = Engine::GameObject::Create("extents");
        // The marker's scale is the size of the grid around the marker's position: a scale of 4 at
        // the origin gives -2 to 2, and two columns put the inner border at 0.
        marker->GetTransform()->SetLocalScale(Vector3(4, 4, 1));
        Engine::GameObject* cells = Engine::GameObject::Create("grid");
        cells->GetTransform()->SetParent(object->GetTransform(), false);
        object->SetActive(false);
        assigner = object->AddComponent<tmDynamicGridParentAssigner>();
        assigner->xCols = 2;
        assigner->yCols = 2;
        assigner->gridRoot = cells->GetTransform();
        assigner->extentsMarker = marker->GetTransform();
        object->SetActive(true);
    }

    // A batched piece under the assigner's object at world `position`.
    tmBatchObject* Piece(const Vector3& position) {
        // The position is set after parenting and in world space. The piece starts with the
        // assigner's own transform as its batching root, which the assigner later replaces with a
        // cell.
        Engine::GameObject* object = Engine::GameObject::Create("piece");
        object->GetTransform()->SetParent(assigner->GetTransform(), false);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(quad);
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        object->SetActive(false);
        auto* piece = object->AddComponent<tmBatchObject>();
        piece->root = assigner->GetTransform();
        object->SetActive(true);
        return piece;
    }

    tmDynamicGridParentAssigner* assigner = nullptr;
    Engine::Material* material = nullptr;
    Engine::Mesh* quad = nullptr;
};

TEST_F(DynamicGridTest, PiecesMoveIntoTheCellOfTheirPlaceAndBatchPerCell) {
    struct Case {
        Vector3 position;
        int column, row;
    };
    // The expected column is (x + 2) / 2 rounded down and held within 0 and 1, and the row is the
    // same for y. So -1.5 gives 0.25 and column 0, 9 gives 5.5 and column 1, and 0, right on the
    // border, gives 1. The z of a position plays no part. Later checks refer to these entries by
    // index, so their order matters.
    const std::vector<Case> cases = {
        {{-1, -1, 0}, 0, 0}, {{-1.5f, -0.5f, 0}, 0, 0}, {{1, -1, 0}, 1, 0},
        {{-1, 1, 0}, 0, 1},  {{0, 0, 3}, 1, 1},         {{9, 9, 0}, 1, 1},  // outside: the nearest cell
        {{-9, 0.5f, 0}, 0, 1},
    };
    std::vector<tmBatchObject*> pieces;
    for (const Case& c : cases) pieces.push_back(Piece(c.position));
    harness.Step(); // Start assigns

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "piece " << i);
        Engine::Transform* cell = assigner->Cell(c.column, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetGameObject()->Name(), "cell_" + std::to_string(c.column) + "_" + std::to_string(c.row));
        EXPECT_EQ(cell->Parent(), assigner->gridRoot.Get());
        EXPECT_EQ(pieces[i]->GetTransform()->Parent(), cell);
        // Changing the parent must not move the piece in the world.
        EXPECT_EQ(pieces[i]->GetTransform()->Position(), c.position);
        // The cell is also the batching root, which is what keeps pieces of different cells out of
        // one instance although they share a material.
        EXPECT_EQ(pieces[i]->root.Get(), cell);
        ASSERT_NE(pieces[i]->BatchInstance(), nullptr);
        EXPECT_EQ(pieces[i]->BatchInstance()->GetTransform()->Parent(), cell);
    }
    // Pieces 0 and 1 share cell (0, 0), and 4 and 5 share cell (1, 1). Piece 2 lies in the same
    // row as piece 0 but in the next column.
    EXPECT_EQ(pieces[0]->BatchInstance(), pieces[1]->BatchInstance());
    EXPECT_EQ(pieces[4]->BatchInstance(), pieces[5]->BatchInstance());
    EXPECT_NE(pieces[0]->BatchInstance(), pieces[2]->BatchInstance());
    // Columns count from 0, so with two of them index 2 is out of range and gives null.
    EXPECT_EQ(assigner->Cell(2, 0), nullptr);

    // A piece that moved goes to its new cell at the next assignment; the cells stay.
    Engine::Transform* firstCell = assigner->Cell(0, 0);
    // The test calls Assign itself after the move, since Start has already run.
    pieces[0]->GetTransform()->SetPosition(Vector3(1, 1, 0));
    assigner->Assign();
    EXPECT_EQ(assigner->Cell(0, 0), firstCell);
    EXPECT_EQ(pieces[0]->GetTransform()->Parent(), assigner->Cell(1, 1));
    EXPECT_EQ(pieces[0]->BatchInstance(), pieces[4]->BatchInstance());
    // Piece 1 still lies in the first cell, so that cell keeps exactly one instance. The second
    // assignment neither removes it nor adds another.
    EXPECT_EQ(firstCell->GetGameObject()->GetComponentsInChildren<tmBatchedInstance>().size(), 1u);
}

TEST_F(DynamicGridTest, WithoutAMarkerNothingMoves) {
    // The marker is cleared before the first step, because Start is what reads it.
    assigner->extentsMarker = nullptr;
    tmBatchObject* piece = Piece({1, 1, 0});
    Engine::LogCapture log;
    harness.Step();
    EXPECT_TRUE(log.Contains("tmDynamicGridParentAssigner: pieces needs a grid root and an extents marker"));
    // The piece keeps its parent, and no cells are created either.
    EXPECT_EQ(piece->GetTransform()->Parent(), assigner->GetTransform());
    EXPECT_EQ(assigner->Cell(0, 0), nullptr);
}

} // namespace
