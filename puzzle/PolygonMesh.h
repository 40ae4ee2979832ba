// One filled polygon drawn from its outline: the outline is cut into triangles when it is
// set, and the mesh and material are rebuilt lazily, once in the frame after a change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Cairn::Geometry {

// Where a polygon's colour goes.
enum class PolygonColorMode { Mesh = 0, Material = 1 };

// The polygon component; draws through the mesh filter and renderer on its own object.
class PolygonMesh : public Engine::MonoBehaviour {
public:
    // Pending updates, as bits.
    enum DirtyFlags : std::uint8_t { None = 0, UpdateMeshFlag = 1, UpdateMaterialFlag = 2 };

    // The shared default material's resource.
    static constexpr const char* DEFAULT_MATERIAL = "Materials/PolygonMesh";

    // A copy of the outline (empty when there is none).
    std::vector<Engine::Vector3> Vertices() const { return _vertices; }
    // Stores the outline, cuts it into triangles and marks the mesh for rebuilding.
    void SetVertices(std::vector<Engine::Vector3> vertices);
    // A copy of the triangle indices; empty while there is no outline.
    std::vector<int> Triangles() const;

    const Engine::Color& Color() const { return _color; }
    // Marks the mesh (Mesh mode) or the material (Material mode) for rebuilding.
    void SetColor(const Engine::Color& color);

    PolygonColorMode ColorMode() const { return _colorMode; }
    // Leaving Material mode destroys the material this component made and forgets the
    // material; any change marks both the mesh and the material.
    void SetColorMode(PolygonColorMode mode);

    // The material set for this polygon; null means the shared default (in Material mode,
    // a copy of it that this component makes and owns).
    Engine::Material* Material() const { return _material.Get(); }
    void SetMaterial(Engine::Material* material);
    // The material the polygon draws with once its material is set up: the one set, else
    // the component's own copy (Material mode) or the shared default; null before.
    Engine::Material* DrawingMaterial() const { return _drawing.Get(); }

    // The size of the mesh's bounding box (zero before the mesh exists).
    Engine::Vector3 Size() const;
    Engine::MeshFilter* Filter();
    Engine::MeshRenderer* Renderer();
    // The mesh the component builds (null before the first rebuild).
    Engine::Mesh* Mesh() const { return _mesh.Get(); }

    // Rebuilds the mesh when forced or marked: the outline, zero normals and tangents, the
    // colour in every vertex (Mesh mode), zero UVs and the triangles.
    void UpdateMesh(bool force);
    // Sets up the material when forced or marked: the shared default when there is none (a
    // copy of it in Material mode, which then carries the colour).
    void UpdateMaterial(bool force);
    // Both updates, unforced, when anything is marked.
    void UpdateView();

    std::uint8_t Dirty() const { return _dirty; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Vector3> _vertices;
    std::vector<int> _triangles;
    Engine::Color _color = Engine::Color::White();
    PolygonColorMode _colorMode = PolygonColorMode::Mesh;
    Engine::Ref<Engine::Material> _material;
    // The copy of the default made for Material mode; this component destroys it.
    Engine::Ref<Engine::Material> _ownMaterial;
    Engine::Ref<Engine::Material> _drawing;
    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Ref<Engine::MeshFilter> _meshFilter;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    std::uint8_t _dirty = None;
};

} // namespace Cairn::Geometry
