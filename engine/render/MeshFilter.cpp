/*
 * Gives a filter its private mesh on demand; once another shared mesh is set, it no longer matches
 * _instance and the next call copies again.
 */
#include "engine/render/MeshFilter.h"

namespace Engine {

Mesh* MeshFilter::Mesh() {
    Engine::Mesh* current = _mesh.Get();
    if (current && current == _instance.Get()) return current;
    Engine::Mesh* copy = current ? Engine::Mesh::Copy(*current) : Engine::Mesh::Create();
    if (current) copy->SetName(current->Name() + " Instance");
    _instance.Reset(copy);
    SetSharedMesh(copy);
    return copy;
}

} // namespace Engine
