// The component that holds the mesh a mesh renderer on the same object draws.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

// Holds a shared mesh, or a copy of it private to this object.
class MeshFilter : public Component {
public:
    MeshFilter() { Changed(); }
    ~MeshFilter() override { Changed(); }

    Engine::Mesh* SharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Engine::Mesh* mesh) {
        _mesh.Reset(mesh);
        Changed();
    }
    // The object's own mesh: on first access a copy of the shared mesh (named
    // "<name> Instance") replaces it, or a new empty mesh when there is none; later accesses
    // answer the same copy.
    Engine::Mesh* Mesh();
    void SetMesh(Engine::Mesh* mesh) { SetSharedMesh(mesh); }

    // Moves on whenever any mesh filter is made, freed or given another mesh: a renderer
    // that keeps the mesh it found on its object's filter looks again only when this moved.
    static std::uint64_t Changes() { return s_changes.load(std::memory_order_relaxed); }

private:
    static void Changed() { s_changes.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<std::uint64_t> s_changes{1};

    Ref<Engine::Mesh> _mesh;
    Ref<Engine::Mesh> _instance;
};

} // namespace Engine
