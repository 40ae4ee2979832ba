/*
 * Shows a mesh made by the builder and later edits it in place, vertex by vertex. Init replaces
 * the mesh the view owns and keeps the polygon data and band sizes; the number walk finds the
 * digit quads from these, so they must describe the same mesh. Filter, renderer and material are
 * looked up on first use and then kept. HideNumbers is only a visitor run by ForNumberUvs, which
 * holds the knowledge of the vertex layout.
 */
#include "puzzle/WireframeView.h"

#include <limits>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"

namespace Korrimond {

namespace {

// The current runtime's shared default material.
struct WireframeMaterial {
    Engine::Ref<Engine::Material> material;
};

} // namespace

// The loaded resource is copied, so a line width written to the cached material does not land in
// the resource itself. A failed lookup caches nothing: the next call searches and logs again.
Engine::Material* WireframeView::GetCachedDefaultMaterial() {
    Engine::Ref<Engine::Material>& cached = Engine::ServiceState<WireframeMaterial>().material;
    if (!cached) {
        if (Engine::Material* source = Engine::Resources::Load<Engine::Material>(MATERIAL_PATH))
            cached = Engine::Material::Copy(*source);
        else if (Engine::Shader* shader = Engine::Shader::Find(MATERIAL_PATH))
            cached = Engine::Material::Create(shader);
        else
            Engine::Debug::LogError(Engine::Format("WireframeView: no material or shader \"{0}\"", MATERIAL_PATH));
    }
    return cached.Get();
}

Engine::Material* WireframeView::Material() {
    if (!_material) _material = GetCachedDefaultMaterial();
    return _material.Get();
}

Engine::MeshFilter* WireframeView::Filter() {
    if (!_meshFilter) _meshFilter = GetComponent<Engine::MeshFilter>();
    return _meshFilter.Get();
}

Engine::MeshRenderer* WireframeView::Renderer() {
    if (!_meshRenderer) _meshRenderer = GetComponent<Engine::MeshRenderer>();
    return _meshRenderer.Get();
}

// Reads the filter already kept and does not look for one, so SetColor and ForNumberUvs call
// Filter() first.
Engine::Mesh* WireframeView::ShownMesh() const {
    return _meshFilter ? _meshFilter->SharedMesh() : nullptr;
}

void WireframeView::Init(const Cairn::Geometry::WireframeMeshBuilder& builder, std::vector<PolygonData> data, bool withoutFrame) {
    _data = std::move(data);
    _withoutFrame = withoutFrame;
    _bandSizes = builder.BandSizes();
    if (_ownMesh) Engine::Object::Destroy(_ownMesh.Get());
    _ownMesh = builder.BuildMesh();
    if (Engine::MeshFilter* filter = Filter()) filter->SetSharedMesh(_ownMesh.Get());
    if (Engine::MeshRenderer* renderer = Renderer()) renderer->SetSharedMaterial(Material());
}

void WireframeView::SetLineWidth(float width) {
    _lineWidth = width;
    ApplyShaderParams();
}

void WireframeView::ApplyShaderParams() {
    if (Engine::Material* material = Material()) material->SetFloat(LINE_WIDTH_PROPERTY, _lineWidth);
}

void WireframeView::SetColor(const Engine::Color& color) {
    Engine::Mesh* mesh = Filter() ? ShownMesh() : nullptr;
    if (!mesh) return;
    mesh->SetColors(std::vector<Engine::Color>(static_cast<std::size_t>(mesh->VertexCount()), color));
}

// A skipped outline is recorded as 0, which keeps the walk aligned. The estimate of 2 vertices per
// corner serves polygons past the end of the recorded sizes.
int WireframeView::BandSize(std::size_t polygon) const {
    if (_withoutFrame) return 0;
    if (polygon < _bandSizes.size()) return _bandSizes[polygon];
    return 2 * static_cast<int>(_data[polygon].Vertices.size());
}

void WireframeView::ForNumberUvs(const NumberUvAction& action) {
    Engine::Mesh* mesh = Filter() ? ShownMesh() : nullptr;
    if (!mesh || !action) return;
    // The visitor edits a copy that is written back once, also when the walk stops early. For two
    // quads numbered 12 and 3, the digits of 12 start at vertices 8 and 12, the second band at 16
    // and the 3 at 24.
    std::vector<Engine::Vector2> uvs = mesh->Uv();
    const int count = static_cast<int>(uvs.size());
    int vertex = 0;
    for (std::size_t k = 0; k < _data.size(); ++k) {
        vertex += BandSize(k);
        bool complete = true;
        for (char ch : std::to_string(_data[k].Idx)) {
            if (vertex + 4 > count) {
                complete = false;
                break;
            }
            action(ch, uvs, vertex, static_cast<int>(k));
            vertex += 4;
        }
        if (!complete) break;
    }
    mesh->SetUv(std::move(uvs));
}

void WireframeView::HideNumbers() {
    constexpr float far = -std::numeric_limits<float>::max();
    ForNumberUvs([](char, std::vector<Engine::Vector2>& uvs, int vertex, int) {
        for (int i = 0; i < 4; ++i) uvs[static_cast<std::size_t>(vertex + i)] = Engine::Vector2(far, far);
    });
}

void WireframeView::Start() {
    if (Engine::MeshRenderer* renderer = Renderer()) renderer->SetSharedMaterial(Material());
    ApplyShaderParams();
}

void WireframeView::OnDestroy() {
    // The material stays, because other views may share it.
    if (_ownMesh) Engine::Object::Destroy(_ownMesh.Get());
}

} // namespace Korrimond
