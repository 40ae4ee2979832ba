// The renderer that draws the mesh of the MeshFilter on its object.
#pragma once

#include <cstdint>

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws the object's MeshFilter mesh with its materials.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) override;

protected:
    Engine::Bounds LocalBounds() const override;

private:
    MeshFilter* Filter() const;
    // The mesh of the object's filter, looked up again only when some filter changed.
    const Mesh* CurrentMesh() const;

    mutable Ref<Engine::Mesh> _mesh;
    mutable std::uint64_t _filterChanges = 0;
    mutable Ref<MeshFilter> _filter;
};

} // namespace Engine
