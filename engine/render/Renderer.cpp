#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/ServiceState.h"

namespace Engine {

namespace {
// The live renderers, in creation order.
struct RendererList {
    std::vector<Renderer*> renderers;
};
std::vector<Renderer*>& Registry() { return ServiceState<RendererList>().renderers; }

// The world box around a local box under `m` (its eight corners).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 lo = local.Min(), hi = local.Max();
    Bounds world(m.MultiplyPoint3x4(lo), Vector3());
    for (int i = 1; i < 8; ++i) {
        Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        world.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return world;
}
} // namespace

Renderer::Renderer() {
    auto& registry = Registry();
    _registryIndex = static_cast<int>(registry.size());
    registry.push_back(this);
}

Renderer::~Renderer() {
    auto& registry = Registry();
    if (_registryIndex >= 0 && _registryIndex < static_cast<int>(registry.size()) && registry[_registryIndex] == this) {
        registry[_registryIndex] = registry.back();
        registry[_registryIndex]->_registryIndex = _registryIndex;
        registry.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

Material* Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].Get(); }

void Renderer::SetSharedMaterial(Engine::Material* material) {
    if (_materials.empty()) _materials.emplace_back();
    _materials[0].Reset(material);
}

void Renderer::SetSharedMaterials(const std::vector<Engine::Material*>& materials) {
    _materials.clear();
    for (Engine::Material* material : materials) _materials.emplace_back(material);
}

Material* Renderer::InstanceAt(std::size_t slot) {
    Engine::Material* current = _materials[slot].Get();
    if (!current) return nullptr;
    if (_instances.size() < _materials.size()) _instances.resize(_materials.size());
    if (_instances[slot].Get() == current) return current;
    Engine::Material* copy = Engine::Material::Copy(*current);
    copy->SetName(current->Name() + " (Instance)");
    _instances[slot].Reset(copy);
    _materials[slot].Reset(copy);
    return copy;
}

Material* Renderer::Material() { return _materials.empty() ? nullptr : InstanceAt(0); }

std::vector<Material*> Renderer::Materials() {
    std::vector<Engine::Material*> out;
    for (std::size_t i = 0; i < _materials.size(); ++i) out.push_back(InstanceAt(i));
    return out;
}

void Renderer::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Debug::LogWarning("Renderer: sorting layer id " + std::to_string(id) + " does not exist", this);
        return;
    }
    _sortingLayerId = id;
}

std::string Renderer::SortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }

void Renderer::SetSortingLayerName(const std::string& name) {
    int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Debug::LogWarning("Renderer: sorting layer \"" + name + "\" does not exist", this);
        return;
    }
    _sortingLayerId = id;
}

Bounds Renderer::Bounds() const {
    Engine::Bounds local = LocalBounds();
    if (BoundsAreWorld()) return local;
    Transform* transform = GetTransform();
    return transform ? TransformBounds(local, transform->LocalToWorldMatrix()) : local;
}

bool Renderer::IsDrawable() const {
    GameObject* owner = GetGameObject();
    return _enabled && owner && owner->ActiveInHierarchy() && !IsMarkedForDestroy();
}

} // namespace Engine
