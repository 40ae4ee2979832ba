// Draws the live particles of the ParticleSystem on the same object as camera-facing quads,
// each turned by its particle's rotation and tinted by its colour, with the renderer's
// material and sorting. The quad mesh is rebuilt for every camera into storage kept between
// frames, so a warmed-up frame allocates nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystem;

// The renderer of a particle system; without a system on its object it draws nothing.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) override;

    // Builds the quads for a view whose screen axes are `right` and `up` (world space) and
    // answers the mesh, or null when no particle lives. MeshForCamera runs this with the
    // camera's axes.
    const Mesh* BuildQuads(const Vector3& right, const Vector3& up);

protected:
    Engine::Bounds LocalBounds() const override;
    bool BoundsAreWorld() const override { return true; }

private:
    ParticleSystem* System() const;

    mutable Ref<ParticleSystem> _system;
    std::unique_ptr<Mesh> _mesh;
    // Room for `_capacity` quads; the mesh draws the first `_indexCount` indices.
    int _capacity = 0;
    int _indexCount = -1;
    std::vector<Vector3> _positions;
    std::vector<Color32> _colors;
    std::vector<Vector2> _uvs;
    std::vector<int> _indices;
};

} // namespace Engine
