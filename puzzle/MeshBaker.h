// Merges the polygon meshes under an object into one coloured mesh and keeps the merged
// arrays, so the mesh is rebuilt from them when the object wakes again.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Cairn::Geometry {

// The baking component; draws the merged mesh through the filter and renderer on its object.
class MeshBaker : public Engine::MonoBehaviour {
public:
    // Takes the renderer and filter of its own object when not set, makes the merged mesh
    // or clears the existing one, and puts it into the filter.
    void Init();
    // Merges every polygon mesh below this object (children at any depth; one on the
    // baker's own object is left alone) into the merged mesh, in hierarchy order, and
    // destroys the polygons' objects at once. With `placeIncenters`, a mesh of triangles
    // only gets the normal (polygon number from 1, incentre x, incentre y) on each vertex;
    // otherwise the normals are zero. Without polygons: logs "MeshBaker: No PolygonMeses in
    // childrens!" and changes nothing.
    void Bake(bool placeIncenters);
    // Writes the stored arrays into the merged mesh.
    void SetMeshStuff();

    // The merged arrays, stored with the scene.
    std::vector<Engine::Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Engine::Color> _colors;
    std::vector<Engine::Vector3> _normals;

    Engine::Mesh* Mesh() const { return _mesh.Get(); }
    Engine::Material* Material() const { return _material.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::MeshFilter> _meshFilter;
    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Ref<Engine::Material> _material;
};

} // namespace Cairn::Geometry
