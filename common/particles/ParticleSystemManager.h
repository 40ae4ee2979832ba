// Pooled particle effects addressed by effect name: the effect templates come from asset
// links set up in the scene, their copies from the object pools. Creates or plays an effect
// at a place (local or world), with looping on or off and with renderer sorting.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/helpers/IAssetLink.h"
#include "common/helpers/SingletonSceneComponent.h"
#include "common/particles/ParticleSystemHandler.h"
#include "common/pools/ObjectPool.h"
#include "common/pools/PoolManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

// How CreateSystem reads the position and rotation it is given.
enum class TransformMode { Local = 0, World = 1 };

// The effect service. Main thread only.
class ParticleSystemManager : public SingletonSceneComponent<ParticleSystemManager> {
public:
    // The effect templates; each link's Name is the effect name callers use. Set up before
    // the manager wakes.
    std::vector<std::unique_ptr<IAssetLink>> systemHandlersAssetsLink;

    // The handler of a copy of the named effect, handed out by the effect's pool active but
    // not started; null for a name not in the table, a template that cannot be loaded, or a
    // template without a ParticleSystemHandler (whose copy goes straight back to its pool).
    // The copy hangs under `parent` (the manager when none) and is placed by `transformMode`.
    // A pool destroyed since the name was last used is made again.
    ParticleSystemHandler* CreateSystem(const std::string& name, bool isLooped, const Engine::Vector3& position,
                                        const Engine::Quaternion& rotation, Engine::Transform* parent, TransformMode transformMode);
    // CreateSystem without looping, then a PoolableParticle on the copy (so it parks itself
    // once dead) and Play with children. Nothing for an unknown name.
    void PlaySystemOnce(const std::string& name, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                        Engine::Transform* parent, TransformMode transformMode);
    // The same, sorting the effect's renderers from `order` and setting their sorting layer
    // before it plays.
    void PlaySystemOnce(const std::string& name, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                        int sortingLayerID, int order, Engine::Transform* parent, TransformMode transformMode);

    // A copy of the link's template outside any pool, answered as its handler (null when it
    // has none). Null with the warning "Can't create effect from link" when nothing could be
    // made.
    static ParticleSystemHandler* CreateSystem(IAssetLink* assetLink);

    // Sets the looping flag of every listed system.
    void SetLoop(ParticleSystemHandler* system, bool loop);
    // Renumbers the sorting orders of the effect's enabled renderers consecutively from
    // `order`, keeping their order among themselves (5, 2, 9 from 100 become 101, 100, 102).
    void SortSystem(ParticleSystemHandler* system, int order);
    void SortSystem(ParticleSystemHandler* system, int sortingLayerID, int order);
    // Sets a valid sorting layer on the renderer of every listed system whose renderer is
    // present and enabled; an id that names no layer changes nothing.
    void SetLayer(ParticleSystemHandler* system, int sortingLayerID);

    // The same over a system and the systems on its active descendants (each once).
    void SetLoop(Engine::ParticleSystem* system, bool loop);
    void SortSystem(Engine::ParticleSystem* system, int order);
    void SortSystem(Engine::ParticleSystem* system, int sortingLayerID, int order);
    void SetLayer(Engine::ParticleSystem* system, int sortingLayerID);

protected:
    void Awake() override;

private:
    // Builds the name table from the links: the first link of a name wins; empty links and
    // later links of a name are skipped with the warning "Check particles system <name>".
    void FillParticlesDictionary();
    PoolManager* CachedPoolManager();
    // The systems of the single-system forms: the root, then its active descendants' ones.
    static void CollectSystems(Engine::ParticleSystem* root, std::vector<Engine::ParticleSystem*>& out);
    void SortSystems(const std::vector<Engine::ParticleSystem*>& systems, int order);
    static void ApplyLayer(const std::vector<Engine::ParticleSystem*>& systems, int sortingLayerID);

    std::unordered_map<std::string, IAssetLink*> cachedSystemAssetsLink;
    std::unordered_map<std::string, Engine::Ref<ObjectPool>> cachedPools;
    std::vector<std::pair<int, Engine::ParticleSystem*>> sortingList;
    Engine::Ref<PoolManager> cachedPoolManager;
    std::vector<Engine::ParticleSystem*> _systems;
};
