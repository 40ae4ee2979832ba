// The component that holds the mesh a mesh renderer on the same object draws.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

// Holds a shared mesh, or a copy of it private to this object.
class MeshFilter : public Component {
public:
    Engine::Mesh* SharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Engine::Mesh* mesh) { _mesh.Reset(mesh); }
    // The object's own mesh: on first access a copy of the shared mesh (named
    // "<name> Instance") replaces it, or a new empty mesh when there is none; later accesses
    // answer the same copy.
    Engine::Mesh* Mesh();
    void SetMesh(Engine::Mesh* mesh) { _mesh.Reset(mesh); }

private:
    Ref<Engine::Mesh> _mesh;
    Ref<Engine::Mesh> _instance;
};

} // namespace Engine
