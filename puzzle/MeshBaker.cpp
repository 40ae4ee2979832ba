/*
 * Gathers the child polygons' corners, indices and colours into flat arrays, moves these into the
 * members and uploads them to one mesh. Baking and waking both run Init first, which leaves the
 * mesh empty, and share the same upload. Bake consumes its input: the source objects are gone
 * afterwards, so later wakes draw from the member arrays.
 */
#include "puzzle/MeshBaker.h"

#include "artworks/photo/GeometryHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/PolygonMesh.h"

namespace Cairn::Geometry {

void MeshBaker::Init() {
    if (!_meshRenderer) _meshRenderer = GetComponent<Engine::MeshRenderer>();
    if (!_meshFilter) _meshFilter = GetComponent<Engine::MeshFilter>();
    if (!_mesh) _mesh = Engine::Mesh::Create("MeshBaker");
    else _mesh->Clear();
    if (_meshFilter) _meshFilter->SetSharedMesh(_mesh.Get());
}

void MeshBaker::Bake(bool placeIncenters) {
    Init();
    std::vector<PolygonMesh*> polygons;
    for (PolygonMesh* polygon : GetComponentsInChildren<PolygonMesh>(true))
        if (polygon->GetGameObject() != GetGameObject()) polygons.push_back(polygon);
    if (polygons.empty()) {
        Engine::Debug::Log("MeshBaker: No PolygonMeses in childrens!", this);
        return;
    }

    _material = polygons.front()->DrawingMaterial();
    if (_meshRenderer) _meshRenderer->SetSharedMaterial(_material.Get());
    Engine::Transform* own = GetTransform();
    // Done for the whole list before the loop below: destroying an object takes its children
    // along, so a polygon nested under another would be gone before its turn.
    for (PolygonMesh* polygon : polygons) polygon->GetTransform()->SetParent(own, true);

    std::vector<Engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Engine::Color> colors;
    std::vector<Engine::Vector3> normals;
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        PolygonMesh* polygon = polygons[k];
        const std::vector<Engine::Vector3> outline = polygon->Vertices();
        // Each polygon's indices count from its own first corner. After one triangle base is 3, so
        // index 2 of the next polygon becomes 5.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), outline.begin(), outline.end());
        for (int index : polygon->Triangles()) triangles.push_back(index + base);
        colors.insert(colors.end(), outline.size(), polygon->Color());
        if (outline.size() == 3 && placeIncenters) {
            const Engine::Vector2 centre = GeometryHelper::ComputeTriangleIncenter(outline);
            normals.insert(normals.end(), 3, Engine::Vector3(static_cast<float>(k + 1), centre.x, centre.y));
        }
        Engine::Object::DestroyImmediate(polygon->GetGameObject());
    }
    // One entry per vertex is needed. A triangle and a quad give 3 normals for 7 vertices, so all
    // 7 become zero, the triangle's included.
    if (normals.size() < vertices.size()) normals.assign(vertices.size(), Engine::Vector3::Zero());

    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    _colors = std::move(colors);
    _normals = std::move(normals);
    SetMeshStuff();
}

void MeshBaker::SetMeshStuff() {
    if (!_mesh) return;
    Engine::Mesh& mesh = *_mesh;
    // Cleared first so that no old triangle refers to a vertex the new array lacks.
    mesh.Clear();
    mesh.SetVertices(std::span<const Engine::Vector3>(_vertices));
    mesh.SetNormals(std::span<const Engine::Vector3>(_normals));
    mesh.SetTriangles(std::span<const int>(_triangles));
    mesh.SetColors(std::span<const Engine::Color>(_colors));
    mesh.SetUv(std::vector<Engine::Vector2>(_vertices.size()));
    mesh.RecalculateBounds();
}

void MeshBaker::Awake() {
    Init();
    if (!_vertices.empty()) SetMeshStuff();
}

void MeshBaker::OnDestroy() {
    if (_mesh) Engine::Object::Destroy(_mesh.Get());
}

} // namespace Cairn::Geometry
