// A headless engine with effect templates for the particle-effect service: a one-shot effect
// whose systems (sorting orders 3 and 1, and a disabled renderer at 7) die 0.3 s after they
// play, a template without a handler, a handler without systems, a second template named like
// the first, and the service itself, woken with its links to them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artworks/catalogue/AssetLink.h"
#include "common/particles/ParticleSystemHandler.h"
#include "common/particles/ParticleSystemManager.h"
#include "common/pools/IPoolCallback.h"
#include "common/pools/ObjectPool.h"
#include "common/pools/PoolableObjectInfo.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

// Marks the copies of the second template named FX_Glow.
class SecondTemplateMark : public Engine::MonoBehaviour {};

// Records the instance ids of parked copies, in parking order.
class ParkingJournal : public Engine::MonoBehaviour, public IPoolCallback {
public:
    // Points to the fixture's list; while it is null, nothing is recorded.
    std::vector<int>* parked = nullptr;
    void OnCreateFromPool() override {}
    void OnReturnToPool() override {}
    void OnPop() override {}
    void OnPush() override {
        // Instance ids tell copies of one template apart, which their shared name cannot do.
        if (parked) parked->push_back(GetGameObject()->GetInstanceID());
    }
};

// Base fixture that registers the effect templates and the service's template. The service is not
// created until a test calls MakeManager, so tests can prepare other state first.
class ParticleEffectsFixture : public ::testing::Test {
protected:
    ParticleEffectsFixture() {
        Engine::Debug::SetDebugBuild(true);
        // The builder captures this because BuildEffect passes the address of the fixture's parked
        // list to each journal.
        harness.RegisterTemplate("FX/FX_Glow", [this](Engine::GameObject& root) { BuildEffect(root); });
        // Both paths end in FX_Glow, so copies cannot be told apart by name; the mark component
        // shows which template a copy came from.
        harness.RegisterTemplate("FX2/FX_Glow", [](Engine::GameObject& root) { root.AddComponent<SecondTemplateMark>(); });
        harness.RegisterTemplate("FX/FX_NoHandler", [](Engine::GameObject&) {});
        harness.RegisterTemplate("FX/FX_Empty", [](Engine::GameObject& root) { root.AddComponent<ParticleSystemHandler>(); });
        harness.RegisterTemplate("Managers/Effects", [](Engine::GameObject& root) {
            auto* manager = root.AddComponent<ParticleSystemManager>();
            // The order of these links matters: the two templates named FX_Glow sit at positions 0
            // and 2, with a null entry between them that any walk over the list must step over.
            auto& links = manager->systemHandlersAssetsLink;
            links.push_back(std::make_unique<AssetLink>("Assets/Resources/FX/FX_Glow.prefab"));
            links.push_back(nullptr);
            links.push_back(std::make_unique<AssetLink>("Assets/Resources/FX2/FX_Glow.prefab"));
            links.push_back(std::make_unique<AssetLink>("Assets/Resources/FX/FX_NoHandler.prefab"));
            links.push_back(std::make_unique<AssetLink>("Assets/Resources/FX/FX_Empty.prefab"));
        });
    }
    ~ParticleEffectsFixture() override {
        Engine::Debug::SetDebugBuild(wasDebug);
    }

    // Makes a new service on each call and returns a pointer that the engine owns. The object is
    // kept through scene loads, so tests may change scenes while holding it.
    ParticleSystemManager* MakeManager() {
        Engine::GameObject* go = Engine::GameObject::Instantiate(Engine::Template::Find("Managers/Effects"));
        Engine::Object::DontDestroyOnLoad(go);
        return go->GetComponent<ParticleSystemManager>();
    }

    // A quiet system on `go`: bursts 2 particles at 0 that live 0.3 s, one cycle of 0.1 s.
    static Engine::ParticleSystem* AddSystem(Engine::GameObject& go, int sortingOrder, bool rendererEnabled = true) {
        auto* system = go.AddComponent<Engine::ParticleSystem>();
        // A fixed seed keeps runs repeatable.
        system->SetUseAutoRandomSeed(false);
        Engine::MainModule& main = system->Main();
        // The system stays idle until something plays it, so a test decides when its 0.3 s begin.
        main.playOnAwake = false;
        main.loop = false;
        main.duration = 0.1f;
        main.startLifetime = 0.3f;
        main.startSpeed = 0.0f;
        // With the steady rate at zero the burst is the only source. Both particles appear at 0,
        // the cycle ends at 0.1 s without looping, and the last particle dies at 0.3 s, so the
        // lifetime and not the duration decides when the effect is over.
        system->Emission().rateOverTime = 0.0f;
        system->Emission().bursts = {Engine::Burst(0.0f, 2.0f)};
        auto* renderer = go.AddComponent<Engine::ParticleSystemRenderer>();
        renderer->SetSortingOrder(sortingOrder);
        renderer->SetEnabled(rendererEnabled);
        return system;
    }

    // The order of the entries is a contract for tests that pass an index: 0 is the root with
    // sorting order 3, 1 is Sparks with 1, 2 is Hidden with 7 and a disabled renderer, and 3 is
    // null.
    void BuildEffect(Engine::GameObject& root) {
        auto* handler = root.AddComponent<ParticleSystemHandler>();
        root.AddComponent<ParkingJournal>()->parked = &parked;
        handler->particleSystems.emplace_back(AddSystem(root, 3));
        Engine::GameObject* child = Engine::GameObject::Create("Sparks");
        child->GetTransform()->SetParent(root.GetTransform(), false);
        handler->particleSystems.emplace_back(AddSystem(*child, 1));
        Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
        hidden->GetTransform()->SetParent(root.GetTransform(), false);
        handler->particleSystems.emplace_back(AddSystem(*hidden, 7, false));
        handler->particleSystems.emplace_back(nullptr);
        Engine::GameObject* trail = Engine::GameObject::Create("Trail");
        trail->GetTransform()->SetParent(root.GetTransform(), false);
        handler->trailsRenderers.emplace_back(trail->AddComponent<Engine::TrailRenderer>());
        // A null trail entry, like the null system above, makes the handler cope with broken
        // links.
        handler->trailsRenderers.emplace_back(nullptr);
        // The trail's object starts inactive, although the handler already refers to its renderer.
        trail->SetActive(false);
    }

    // Valid for indexes 0 to 2 of the built effect; index 3 is the null entry and has no renderer
    // to read.
    static int SortingOrderOf(ParticleSystemHandler* handler, std::size_t index) {
        return handler->particleSystems[index]->GetComponent<Engine::ParticleSystemRenderer>()->SortingOrder();
    }

    // Only for handlers on copies that a pool made, since the link component is read without a
    // check.
    static ObjectPool* PoolOf(ParticleSystemHandler* handler) {
        return handler->GetComponent<PoolableObjectInfo>()->poolReference.Get();
    }

    Engine::Harness harness;
    std::vector<int> parked;
    // Read before the constructor body switches the flag on, so the destructor can restore the
    // earlier value.
    bool wasDebug = Engine::Debug::IsDebugBuild();
};
