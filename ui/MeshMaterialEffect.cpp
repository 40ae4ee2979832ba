/*
 * Creates the material on demand, assigns it on waking and destroys it at the end.
 */
#include "ui/MeshMaterialEffect.h"

#include "ui/MaterialCopies.h"

Engine::Material* MeshMaterialEffect::Material() {
    // A failed creation is not remembered, so the next call tries again.
    if (!_material) _material = MaterialCopies::Instantiate(_materialPath);
    return _material.Get();
}

void MeshMaterialEffect::Awake() {
    if (Engine::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(Material());
}

void MeshMaterialEffect::OnDestroy() {
    if (_material) Engine::Object::Destroy(_material.Get());
    _material.Reset();
}
