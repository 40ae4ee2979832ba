/*
 * Draws the shared mesh at the object's own transform for every camera; bones are stored but never
 * read here.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    _bones.clear();
    _bones.reserve(bones.size());
    for (Transform* bone : bones) _bones.emplace_back(bone);
}

const Mesh* SkinnedMeshRenderer::MeshForCamera(const Camera&, Matrix4x4& objectToWorld) {
    const Mesh* mesh = _mesh.Get();
    // Returning early leaves objectToWorld unwritten, so the caller must test the mesh before
    // using the matrix.
    if (!mesh) return nullptr;
    objectToWorld = GetTransform()->LocalToWorldMatrix();
    return mesh;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    const Mesh* mesh = _mesh.Get();
    return mesh ? mesh->Bounds() : Engine::Bounds();
}

} // namespace Engine
