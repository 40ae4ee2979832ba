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

const Mesh* MeshRenderer::MeshForCamera(const Camera&, Matrix4x4& objectToWorld) {
    MeshFilter* filter = Filter();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return nullptr;
    objectToWorld = GetTransform()->LocalToWorldMatrix();
    return mesh;
}

Bounds MeshRenderer::LocalBounds() const {
    MeshFilter* filter = Filter();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    return mesh ? mesh->Bounds() : Engine::Bounds();
}

} // namespace Engine
