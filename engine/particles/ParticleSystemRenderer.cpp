/*
 * Turns the live particles of the system on the same object into one world-space mesh of quads,
 * four vertices and six indices each. MeshForCamera derives the screen axes from the camera's
 * rotation and hands them to BuildQuads, which sizes the buffers when the capacity changes and
 * then rewrites the vertices, colours and bounds of the live quads on every call. LocalBounds
 * walks the same particles separately and needs no mesh, so it does not depend on BuildQuads
 * having run.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// Texture corners in the order BuildQuads writes positions: bottom left, top left, top right,
// bottom right. Both orders must change together, or the image turns or mirrors on the quad.
const Vector2 kQuadUv[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
}

ParticleSystemRenderer::ParticleSystemRenderer() = default;
// Defined here because destroying the unique_ptr needs the complete Mesh type.
ParticleSystemRenderer::~ParticleSystemRenderer() = default;

// Looks the system up again whenever the cached reference gives null, so a system added after the
// renderer is still found.
ParticleSystem* ParticleSystemRenderer::System() const {
    if (ParticleSystem* cached = _system.Get()) return cached;
    GameObject* owner = GetGameObject();
    if (!owner) return nullptr;
    _system = owner->GetComponent<ParticleSystem>();
    return _system.Get();
}

const Mesh* ParticleSystemRenderer::MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) {
    // The vertices are already in world space, so the object's own matrix must not be applied
    // again.
    objectToWorld = Matrix4x4::Identity();
    const Quaternion view = camera.GetTransform()->Rotation();
    return BuildQuads(view * Vector3::Right(), view * Vector3::Up());
}

const Mesh* ParticleSystemRenderer::BuildQuads(const Vector3& right, const Vector3& up) {
    ParticleSystem* system = System();
    if (!system || system->ParticleCount() == 0) return nullptr;
    if (!_mesh) {
        _mesh = std::make_unique<Mesh>("Particles");
        _mesh->MarkDynamic();
    }

    // The mesh keeps room for every particle the system may hold; a frame rewrites the live
    // quads and draws only those, so the streams keep their size and nothing is reallocated.
    const int capacity = std::max(system->Main().maxParticles, system->ParticleCount());
    // Texture coordinates and indices depend only on a quad's place in the buffer, so they are
    // filled once per capacity. Quad 1 has base 4 and gets the indices 4, 5, 6, 6, 7, 4.
    if (capacity != _capacity) {
        const std::size_t vertices = static_cast<std::size_t>(capacity) * 4;
        _positions.assign(vertices, Vector3());
        _colors.assign(vertices, Color32());
        _uvs.resize(vertices);
        _indices.resize(static_cast<std::size_t>(capacity) * 6);
        for (std::size_t quad = 0; quad < static_cast<std::size_t>(capacity); ++quad) {
            for (std::size_t corner = 0; corner < 4; ++corner) _uvs[quad * 4 + corner] = kQuadUv[corner];
            const int base = static_cast<int>(quad * 4);
            const int order[6] = {0, 1, 2, 2, 3, 0};
            for (std::size_t i = 0; i < 6; ++i) _indices[quad * 6 + i] = base + order[i];
        }
        _mesh->Clear();
        _mesh->SetVertices(std::span<const Vector3>(_positions));
        _mesh->SetColors32(std::span<const Color32>(_colors));
        _mesh->SetUv(std::span<const Vector2>(_uvs));
        _capacity = capacity;
        // No real count equals -1, so the index upload below is bound to run after the mesh was
        // cleared.
        _indexCount = -1;
    }

    const bool local = system->Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? GetTransform()->LocalToWorldMatrix() : Matrix4x4::Identity();
    std::size_t v = 0;
    Vector3 low(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    // Starting from an inverted infinite box lets the first particle set both corners; the early
    // return above ensures there is at least one.
    Vector3 high = -low;
    for (const Particle& particle : system->LiveParticles()) {
        const Vector3 center = local ? toWorld.MultiplyPoint3x4(particle.position) : particle.position;
        const float half = system->CurrentSize(particle) * 0.5f;
        // The quad turns about the view axis by the particle's rotation.
        const float angle = particle.rotation * Mathf::Deg2Rad;
        const float c = std::cos(angle), s = std::sin(angle);
        // At 90 degrees c is 0 and s is 1, so across points up and along points left: the quad
        // turns counter-clockwise on the screen.
        const Vector3 across = (right * c + up * s) * half;
        const Vector3 along = (up * c - right * s) * half;
        const Color32 color(system->CurrentColor(particle));
        _positions[v] = center - across - along;
        _positions[v + 1] = center - across + along;
        _positions[v + 2] = center + across + along;
        _positions[v + 3] = center + across - along;
        for (std::size_t corner = 0; corner < 4; ++corner) _colors[v + corner] = color;
        // A turned quad stays within its half size times the square root of 2 of the centre.
        const float reach = std::fabs(half) * 1.41422f;
        const Vector3 r(reach, reach, reach);
        low = Vector3::Min(low, center - r);
        high = Vector3::Max(high, center + r);
        v += 4;
    }
    // Only the first v entries are sent; older quads may remain behind them, but no index reaches
    // those.
    _mesh->UpdateVertices(0, std::span<const Vector3>(_positions.data(), v));
    _mesh->UpdateColors32(0, std::span<const Color32>(_colors.data(), v));
    const int indexCount = static_cast<int>(v / 4 * 6);
    // The index pattern is fixed, so only a changed number of quads needs a new upload. Three
    // particles give v = 12 and 18 indices.
    if (indexCount != _indexCount) {
        _mesh->SetTriangles(std::span<const int>(_indices.data(), static_cast<std::size_t>(indexCount)), false);
        _indexCount = indexCount;
    }
    Engine::Bounds box;
    box.SetMinMax(low, high);
    _mesh->SetBounds(box);
    return _mesh.get();
}

Bounds ParticleSystemRenderer::LocalBounds() const {
    ParticleSystem* system = System();
    if (!system || system->ParticleCount() == 0) return Engine::Bounds(GetTransform()->Position(), Vector3());
    const bool local = system->Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? GetTransform()->LocalToWorldMatrix() : Matrix4x4::Identity();
    bool first = true;
    Engine::Bounds box;
    for (const Particle& particle : system->LiveParticles()) {
        const Vector3 center = local ? toWorld.MultiplyPoint3x4(particle.position) : particle.position;
        // Half the diagonal of a square is about 0.707 of its side, so 0.75 covers the quad at any
        // rotation and for any camera: size 2 gives a reach of 1.5 against 1.414.
        const float reach = system->CurrentSize(particle) * 0.75f;
        const Engine::Bounds one(center, Vector3(reach, reach, reach) * 2.0f);
        // The first box replaces the default one, which would otherwise pull its own position into
        // the result.
        if (first) {
            box = one;
            first = false;
        } else {
            box.Encapsulate(one.Min());
            box.Encapsulate(one.Max());
        }
    }
    return box;
}

} // namespace Engine
