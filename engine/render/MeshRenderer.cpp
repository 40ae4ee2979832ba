/*
 * Finds the mesh to draw through two caches: Filter keeps the component, and CurrentMesh keeps its
 * mesh until the count shared by all filters moves.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace Engine {

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* filter = _filter.Get();
    if (!filter && GetGameObject()) {
        filter = GetComponent<MeshFilter>();
        _filter.Reset(filter);
    }
    return filter;
}

const Mesh* MeshRenderer::CurrentMesh() const {
    const std::uint64_t changes = MeshFilter::Changes();
    // The member starts at 0 and the shared count at 1, so the first call looks the mesh up. A
    // null result is kept as well.
    if (_filterChanges != changes) {
        MeshFilter* filter = Filter();
        _mesh.Reset(filter ? filter->SharedMesh() : nullptr);
        _filterChanges = changes;
    }
    return _mesh.Get();
}

const Mesh* MeshRenderer::MeshForCamera(const Camera&, Matrix4x4& objectToWorld) {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return nullptr;
    objectToWorld = GetTransform()->LocalToWorldMatrix();
    return mesh;
}

Bounds MeshRenderer::LocalBounds() const {
    const Mesh* mesh = CurrentMesh();
    return mesh ? mesh->Bounds() : Engine::Bounds();
}

} // namespace Engine
