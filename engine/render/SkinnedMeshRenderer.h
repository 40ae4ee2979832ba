// The renderer of a skinned mesh: it holds its own shared mesh (no mesh filter) and the
// bones the mesh is bound to, and the root bone. This engine does not deform meshes: the
// mesh is drawn in its bind pose at the renderer's object, and the bones are kept only for
// the code that combines or inspects skinned parts.
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Engine {

// Draws its shared mesh, unskinned, with its materials.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;

    Engine::Mesh* SharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Engine::Mesh* mesh) { _mesh.Reset(mesh); }

    // The bones in the order of the mesh's bone indices; a destroyed bone reads as null.
    const std::vector<Ref<Transform>>& Bones() const { return _bones; }
    void SetBones(const std::vector<Transform*>& bones);
    Transform* RootBone() const { return _rootBone.Get(); }
    void SetRootBone(Transform* bone) { _rootBone.Reset(bone); }

    // The shared mesh at the object's transform; null without a mesh.
    const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) override;

protected:
    Engine::Bounds LocalBounds() const override;

private:
    Ref<Engine::Mesh> _mesh;
    std::vector<Ref<Transform>> _bones;
    Ref<Transform> _rootBone;
};

} // namespace Engine
