/*
 * Turns an outline into a drawn polygon in two stages: setters store values and set dirty bits,
 * then Update does the work still marked. Triangles are cut at once, while the mesh and material
 * wait, so several changes in one frame cost a single rebuild. The component destroys the mesh and
 * the material copy it made, but not the shared default or a material passed in.
 */
#include "puzzle/PolygonMesh.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "puzzle/Triangulator.h"

namespace Cairn::Geometry {

namespace {

// The default material: the resource when there is one, else one material on the shader of
// that name, made once per runtime and shared.
struct MadeMaterial {
    Engine::Ref<Engine::Material> made;
};

Engine::Material* SharedDefaultMaterial() {
    Engine::Ref<Engine::Material>& made = Engine::ServiceState<MadeMaterial>().made;
    // The resource is tried on each call, so it takes precedence over a material made earlier.
    if (Engine::Material* loaded = Engine::Resources::Load<Engine::Material>(PolygonMesh::DEFAULT_MATERIAL)) return loaded;
    if (!made) {
        if (Engine::Shader* shader = Engine::Shader::Find(PolygonMesh::DEFAULT_MATERIAL)) made = Engine::Material::Create(shader);
        else Engine::Debug::LogError(Engine::Format("PolygonMesh: no material or shader \"{0}\"", PolygonMesh::DEFAULT_MATERIAL));
    }
    return made.Get();
}

} // namespace

void PolygonMesh::SetVertices(std::vector<Engine::Vector3> vertices) {
    _vertices = std::move(vertices);
    // Cut before any rebuild, so Triangles() matches the new outline at once.
    _triangles = Triangulator::Triangulate(_vertices, 0);
    _dirty |= UpdateMeshFlag;
}

std::vector<int> PolygonMesh::Triangles() const {
    if (_vertices.empty()) return {};
    return _triangles;
}

void PolygonMesh::SetColor(const Engine::Color& color) {
    _color = color;
    // In Mesh mode the colour sits in the vertices, so a new colour means rebuilding the mesh; in
    // Material mode the mesh is left alone.
    _dirty |= _colorMode == PolygonColorMode::Mesh ? UpdateMeshFlag : UpdateMaterialFlag;
}

void PolygonMesh::SetColorMode(PolygonColorMode mode) {
    if (mode == _colorMode) return;
    if (_colorMode == PolygonColorMode::Material) {
        if (_ownMaterial) Engine::Object::Destroy(_ownMaterial.Get());
        _ownMaterial.Reset(nullptr);
        // A material passed to SetMaterial is only forgotten here, not destroyed, and has to be
        // set again after the switch.
        _material.Reset(nullptr);
        _drawing.Reset(nullptr);
    }
    _colorMode = mode;
    _dirty |= UpdateMeshFlag | UpdateMaterialFlag;
}

void PolygonMesh::SetMaterial(Engine::Material* material) {
    _material = material;
    _dirty |= UpdateMaterialFlag;
}

Engine::Vector3 PolygonMesh::Size() const {
    return _mesh ? _mesh->Bounds().Size() : Engine::Vector3::Zero();
}

Engine::MeshFilter* PolygonMesh::Filter() {
    if (!_meshFilter) _meshFilter = GetComponent<Engine::MeshFilter>();
    return _meshFilter.Get();
}

Engine::MeshRenderer* PolygonMesh::Renderer() {
    if (!_meshRenderer) _meshRenderer = GetComponent<Engine::MeshRenderer>();
    return _meshRenderer.Get();
}

void PolygonMesh::UpdateMesh(bool force) {
    if (!force && !(_dirty & UpdateMeshFlag)) return;
    if (!_mesh) {
        _mesh = Engine::Mesh::Create("PolygonMesh");
        _mesh->MarkDynamic();
    }
    Engine::Mesh& mesh = *_mesh;
    // Cleared first, so that old triangles cannot refer to vertices a shorter outline no longer
    // has.
    mesh.Clear();
    mesh.SetVertices(std::span<const Engine::Vector3>(_vertices));
    mesh.SetNormals(std::vector<Engine::Vector3>{});
    mesh.SetTangents(std::vector<Engine::Vector4>{});
    if (_colorMode == PolygonColorMode::Mesh) mesh.SetColors(std::vector<Engine::Color>(_vertices.size(), _color));
    mesh.SetUv(std::vector<Engine::Vector2>(_vertices.size()));
    mesh.SetTriangles(std::span<const int>(_triangles));
    mesh.RecalculateBounds();
    if (Engine::MeshFilter* filter = Filter(); filter && filter->SharedMesh() != &mesh) filter->SetSharedMesh(&mesh);
    // Clears this bit alone, so a pending material update survives: 3 becomes 2.
    _dirty &= static_cast<std::uint8_t>(~UpdateMeshFlag);
}

void PolygonMesh::UpdateMaterial(bool force) {
    if (!force && !(_dirty & UpdateMaterialFlag)) return;
    if (_material) {
        _drawing = _material;
    } else if (_colorMode == PolygonColorMode::Material) {
        // Colouring the shared default would colour every polygon: this one gets a copy.
        if (!_ownMaterial) {
            if (Engine::Material* shared = SharedDefaultMaterial()) _ownMaterial = Engine::Material::Copy(*shared);
        }
        _drawing = _ownMaterial;
    } else {
        _drawing = SharedDefaultMaterial();
    }
    // The colour goes into whichever material is drawn with, be it the own copy or one passed to
    // SetMaterial.
    if (_colorMode == PolygonColorMode::Material && _drawing) _drawing->SetColor(_color);
    if (Engine::MeshRenderer* renderer = Renderer(); renderer && renderer->SharedMaterial() != _drawing.Get())
        renderer->SetSharedMaterial(_drawing.Get());
    _dirty &= static_cast<std::uint8_t>(~UpdateMaterialFlag);
}

void PolygonMesh::UpdateView() {
    if (_dirty == None) return;
    UpdateMesh(false);
    UpdateMaterial(false);
}

void PolygonMesh::Awake() {
    // Forced because _dirty starts at None, and an unforced call would then build nothing.
    UpdateMesh(true);
    UpdateMaterial(true);
}

void PolygonMesh::Update() { UpdateView(); }

void PolygonMesh::OnDestroy() {
    if (_mesh) Engine::Object::Destroy(_mesh.Get());
    if (_ownMaterial) Engine::Object::Destroy(_ownMaterial.Get());
}

} // namespace Cairn::Geometry
