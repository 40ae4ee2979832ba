/*
 * Creates effects by name from pooled copies and sets the loop flag, draw order and sorting layer
 * of their particle systems. Awake indexes the asset links by name; CreateSystem goes from name to
 * link, template and pool, remembers the pool, and places the popped copy. The PlaySystemOnce
 * forms build on it and start the effect. The sorting and layer methods first gather systems into
 * the shared list _systems and then pass it to a common step, so they must not be nested while
 * that list is in use.
 */
#include "common/particles/ParticleSystemManager.h"

#include <algorithm>

#include "common/extensions/ObjectExtension.h"
#include "common/helpers/CustomDebug.h"
#include "common/particles/PoolableParticle.h"
#include "common/pools/ObjectPoolHelper.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace {

// The system's renderer when it is present and enabled, else null.
Engine::ParticleSystemRenderer* EnabledRenderer(const Engine::ParticleSystem& system) {
    auto* renderer = system.GetComponent<Engine::ParticleSystemRenderer>();
    return renderer && renderer->Enabled() ? renderer : nullptr;
}

// Depth first: a child's own systems are listed before those of its descendants.
void CollectChildSystems(const Engine::Transform& transform, std::vector<Engine::ParticleSystem*>& out) {
    for (Engine::Transform* child : transform.Children()) {
        Engine::GameObject* object = child->GetGameObject();
        // Skips the whole branch, since nothing below an inactive object is active in the
        // hierarchy.
        if (!object->ActiveInHierarchy()) continue;
        // Walks all components, because one object may carry more than one match.
        for (Engine::Component* component : object->Components())
            if (auto* system = dynamic_cast<Engine::ParticleSystem*>(component)) out.push_back(system);
        CollectChildSystems(*child, out);
    }
}

} // namespace

void ParticleSystemManager::Awake() {
    SingletonSceneComponent<ParticleSystemManager>::Awake();
    FillParticlesDictionary();
}

void ParticleSystemManager::FillParticlesDictionary() {
    // The map only borrows raw pointers to links owned by systemHandlersAssetsLink, so it has to
    // be refilled after that list changes.
    cachedSystemAssetsLink.clear();
    for (const std::unique_ptr<IAssetLink>& link : systemHandlersAssetsLink) {
        if (ObjectExtension::IsNull(link)) {
            CustomDebug::LogWarning("Check particles system ");
            continue;
        }
        const std::string& name = link->Name();
        // The first link of a name wins; later ones are logged and left out.
        if (cachedSystemAssetsLink.count(name)) {
            CustomDebug::LogWarning("Check particles system " + name);
            continue;
        }
        cachedSystemAssetsLink.emplace(name, link.get());
    }
}

PoolManager* ParticleSystemManager::CachedPoolManager() {
    // Instance may return null, for example during shutdown; the reference then stays empty and
    // the next call asks again.
    if (!cachedPoolManager) cachedPoolManager = PoolManager::Instance();
    return cachedPoolManager.Get();
}

ParticleSystemHandler* ParticleSystemManager::CreateSystem(const std::string& name, bool isLooped, const Engine::Vector3& position,
                                                           const Engine::Quaternion& rotation, Engine::Transform* parent,
                                                           TransformMode transformMode) {
    ObjectPool* pool = nullptr;
    if (auto cached = cachedPools.find(name); cached != cachedPools.end()) pool = cached->second.Get();
    // A pool about to be destroyed counts as missing. Clearing the pointer makes a failed lookup
    // below end in null instead of using the old pool.
    if (!pool || pool->IsMarkedForDestroy()) {
        pool = nullptr;
        if (auto link = cachedSystemAssetsLink.find(name); link != cachedSystemAssetsLink.end()) {
            // An asset of another type leaves prefab null, and the pool manager is then not asked
            // at all.
            auto* prefab = dynamic_cast<Engine::Template*>(link->second->GetAsset());
            PoolManager* manager = prefab ? CachedPoolManager() : nullptr;
            if (manager) {
                pool = manager->PoolForObject(prefab);
                // Replaces a stale entry. A null pool may be stored as well, which simply leads to
                // a new lookup next time.
                cachedPools[name] = pool;
            }
        }
    }
    if (!pool) return nullptr;

    Engine::GameObject* copy = pool->Pop();
    if (!copy) return nullptr;
    auto* handler = copy->GetComponent<ParticleSystemHandler>();
    if (!handler) {
        // Not an effect: park the copy again rather than leave it active where it waited.
        ObjectPoolHelper::ReturnToPool(copy);
        return nullptr;
    }
    // Set on every use, since a reused copy may still carry the loop flag of its previous use.
    SetLoop(handler, isLooped);

    Engine::Transform* transform = copy->GetTransform();
    // The parent comes first because local coordinates are read against it. Without a given parent
    // the effect hangs under the manager's own object.
    transform->SetParent(parent ? parent : GetTransform(), true);
    switch (transformMode) {
    case TransformMode::World: transform->SetPositionAndRotation(position, rotation); break;
    case TransformMode::Local: transform->SetLocalPositionAndRotation(position, rotation); break;
    }
    return handler;
}

void ParticleSystemManager::PlaySystemOnce(const std::string& name, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                           Engine::Transform* parent, TransformMode transformMode) {
    ParticleSystemHandler* handler = CreateSystem(name, false, position, rotation, parent, transformMode);
    if (!handler) return;
    // A copy that was played this way before may still have the component, so it is added only
    // when absent.
    if (!handler->GetComponent<PoolableParticle>()) handler->GetGameObject()->AddComponent<PoolableParticle>();
    handler->Play(true);
}

void ParticleSystemManager::PlaySystemOnce(const std::string& name, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                           int sortingLayerID, int order, Engine::Transform* parent, TransformMode transformMode) {
    ParticleSystemHandler* handler = CreateSystem(name, false, position, rotation, parent, transformMode);
    if (!handler) return;
    // Order and layer are set before Play, so the effect does not start with the values of an
    // earlier use. An invalid layer ID leaves the layer unchanged, but the order still applies.
    SortSystem(handler, order);
    SetLayer(handler, sortingLayerID);
    if (!handler->GetComponent<PoolableParticle>()) handler->GetGameObject()->AddComponent<PoolableParticle>();
    handler->Play(true);
}

ParticleSystemHandler* ParticleSystemManager::CreateSystem(IAssetLink* assetLink) {
    // This form bypasses the pools. A null link, a null instance and an instance that is not a
    // GameObject all reach the warning below; a GameObject without a handler returns null
    // silently.
    Engine::Object* instance = assetLink ? assetLink->GetInstance() : nullptr;
    auto* go = dynamic_cast<Engine::GameObject*>(instance);
    if (!go) {
        CustomDebug::LogWarning("Can't create effect from link");
        return nullptr;
    }
    return go->GetComponent<ParticleSystemHandler>();
}

// ---------------------------------------------------------------------------
// Handler forms
// ---------------------------------------------------------------------------

void ParticleSystemManager::SetLoop(ParticleSystemHandler* system, bool loop) {
    if (!system) return;
    system->VisitAllParticleSystems([loop](Engine::ParticleSystem& particles) { particles.Main().loop = loop; });
}

void ParticleSystemManager::SortSystem(ParticleSystemHandler* system, int order) {
    if (!system) return;
    // _systems is a scratch list reused between calls; emptying it again at the end keeps no
    // pointers to systems that may be destroyed later.
    _systems.clear();
    system->VisitAllParticleSystems([this](Engine::ParticleSystem& particles) { _systems.push_back(&particles); });
    SortSystems(_systems, order);
    _systems.clear();
}

void ParticleSystemManager::SortSystem(ParticleSystemHandler* system, int sortingLayerID, int order) {
    // SortSystem has finished with _systems when it returns, so SetLayer can fill the list afresh.
    SortSystem(system, order);
    SetLayer(system, sortingLayerID);
}

void ParticleSystemManager::SetLayer(ParticleSystemHandler* system, int sortingLayerID) {
    if (!system || !Engine::SortingLayer::IsValid(sortingLayerID)) return;
    _systems.clear();
    system->VisitAllParticleSystems([this](Engine::ParticleSystem& particles) { _systems.push_back(&particles); });
    ApplyLayer(_systems, sortingLayerID);
    _systems.clear();
}

// ---------------------------------------------------------------------------
// Single-system forms
// ---------------------------------------------------------------------------

void ParticleSystemManager::CollectSystems(Engine::ParticleSystem* root, std::vector<Engine::ParticleSystem*>& out) {
    // The resulting order is the root, the other systems on its object, then the children depth
    // first. It matters because SortSystems breaks ties by it.
    out.clear();
    if (!root) return;
    out.push_back(root);
    // The root's own object is searched as well; systems already listed are not repeated.
    Engine::GameObject* owner = root->GetGameObject();
    // With an inactive owner the list holds the root alone, so the caller's change still reaches
    // that one system.
    if (!owner->ActiveInHierarchy()) return;
    for (Engine::Component* component : owner->Components())
        if (auto* system = dynamic_cast<Engine::ParticleSystem*>(component); system && system != root) out.push_back(system);
    CollectChildSystems(*root->GetTransform(), out);
}

void ParticleSystemManager::SetLoop(Engine::ParticleSystem* system, bool loop) {
    // A null system yields an empty list, and the loop then does nothing.
    CollectSystems(system, _systems);
    for (Engine::ParticleSystem* particles : _systems) particles->Main().loop = loop;
    _systems.clear();
}

void ParticleSystemManager::SortSystem(Engine::ParticleSystem* system, int order) {
    CollectSystems(system, _systems);
    SortSystems(_systems, order);
    _systems.clear();
}

void ParticleSystemManager::SortSystem(Engine::ParticleSystem* system, int sortingLayerID, int order) {
    SortSystem(system, order);
    SetLayer(system, sortingLayerID);
}

void ParticleSystemManager::SetLayer(Engine::ParticleSystem* system, int sortingLayerID) {
    if (!system || !Engine::SortingLayer::IsValid(sortingLayerID)) return;
    CollectSystems(system, _systems);
    ApplyLayer(_systems, sortingLayerID);
    _systems.clear();
}

// ---------------------------------------------------------------------------
// Shared steps
// ---------------------------------------------------------------------------

void ParticleSystemManager::SortSystems(const std::vector<Engine::ParticleSystem*>& systems, int order) {
    sortingList.clear();
    // Systems without an enabled renderer are left out and use up no order number.
    for (Engine::ParticleSystem* system : systems)
        if (Engine::ParticleSystemRenderer* renderer = EnabledRenderer(*system)) sortingList.emplace_back(renderer->SortingOrder(), system);
    // Compares the old orders only; being stable, the sort keeps equal ones in the order they were
    // collected.
    std::stable_sort(sortingList.begin(), sortingList.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Old orders 5, 2, 2 with order 10 become 12, 10, 11: the relative order survives, gaps close
    // and ties get separate values. The renderer can be used unchecked because only systems with
    // an enabled one were listed.
    for (std::size_t i = 0; i < sortingList.size(); ++i)
        EnabledRenderer(*sortingList[i].second)->SetSortingOrder(order + static_cast<int>(i));
    sortingList.clear();
}

void ParticleSystemManager::ApplyLayer(const std::vector<Engine::ParticleSystem*>& systems, int sortingLayerID) {
    // Disabled renderers are skipped here too, so they keep their old layer even if enabled later.
    for (Engine::ParticleSystem* system : systems)
        if (Engine::ParticleSystemRenderer* renderer = EnabledRenderer(*system)) renderer->SetSortingLayerID(sortingLayerID);
}
