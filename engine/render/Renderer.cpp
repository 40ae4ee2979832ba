/*
 * Registers every renderer in per-runtime lists, hands out its materials and works out its world
 * bounds. The constructor adds the object to the live list; RequestPrepareFrame adds it to the
 * preparing list as well, and the destructor takes it out of both. Each renderer stores its own
 * index in either list, and those indices must stay in step with the lists. Access to private
 * materials goes through InstanceAt, which swaps a shared material for a copy, while _first
 * mirrors slot 0 and must be updated with it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// The live renderers, and those of them that prepare each frame.
struct RendererList {
    std::vector<Renderer*> renderers;
    std::vector<Renderer*> preparing;
};
std::vector<Renderer*>& Registry() { return ServiceState<RendererList>().renderers; }
std::vector<Renderer*>& PreparingRegistry() { return ServiceState<RendererList>().preparing; }

// Takes `renderer` out of `list` in constant time, moving the last entry into its place.
void Unlist(std::vector<Renderer*>& list, Renderer* renderer, int& index, int Renderer::*indexOf) {
    // With A, B, C listed, removing A puts C at index 0 and gives C that index. An index that does
    // not point at the renderer changes nothing in the list.
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)] == renderer) {
        Renderer* last = list.back();
        list[static_cast<std::size_t>(index)] = last;
        last->*indexOf = index;
        list.pop_back();
    }
    // Must come last: when the renderer is itself the last entry, the line that updates the moved
    // entry has just written the old index back into it.
    index = -1;
}

// The world box around a local box under `m` (its eight corners).
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 lo = local.Min(), hi = local.Max();
    // Starts from a transformed corner and not from an empty box at the origin, which would pull
    // the origin into the result.
    Bounds world(m.MultiplyPoint3x4(lo), Vector3());
    for (int i = 1; i < 8; ++i) {
        // The three bits of i choose low or high per axis: i = 5 gives high x, low y, high z.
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
    Unlist(Registry(), this, _registryIndex, &Renderer::_registryIndex);
    if (_preparingIndex >= 0) Unlist(PreparingRegistry(), this, _preparingIndex, &Renderer::_preparingIndex);
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

const std::vector<Renderer*>& Renderer::Preparing() { return PreparingRegistry(); }

void Renderer::RequestPrepareFrame() {
    if (_preparingIndex >= 0) return;
    auto& preparing = PreparingRegistry();
    _preparingIndex = static_cast<int>(preparing.size());
    preparing.push_back(this);
}

void Renderer::SetSharedMaterial(Engine::Material* material) {
    if (_materials.empty()) _materials.emplace_back();
    _materials[0].Reset(material);
    _first.Reset(material);
}

void Renderer::SetSharedMaterials(const std::vector<Engine::Material*>& materials) {
    _materials.clear();
    for (Engine::Material* material : materials) _materials.emplace_back(material);
    _first.Reset(materials.empty() ? nullptr : materials[0]);
}

Material* Renderer::InstanceAt(std::size_t slot) {
    Engine::Material* current = _materials[slot].Get();
    if (!current) return nullptr;
    if (_instances.size() < _materials.size()) _instances.resize(_materials.size());
    // The slot still holds the copy made earlier. A shared material assigned since then differs
    // from it, so it falls through and gets a copy of its own.
    if (_instances[slot].Get() == current) return current;
    Engine::Material* copy = Engine::Material::Copy(*current);
    copy->SetName(current->Name() + " (Instance)");
    _instances[slot].Reset(copy);
    _materials[slot].Reset(copy);
    if (slot == 0) _first.Reset(copy);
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
