// A headless engine with quiet particle systems: made stopped and empty, with a fixed seed,
// no emitter shape and no emission until a test asks for it, so every count is exact.
#pragma once

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class ParticleSystemFixture : public ::testing::Test {
protected:
    // A stopped, empty system with rate 0, no bursts, long-lived still particles and seed 7.
    Engine::ParticleSystem* MakeSystem(const char* name = "Particles", Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent, false);
        auto* system = go->AddComponent<Engine::ParticleSystem>();
        system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->SetUseAutoRandomSeed(false);
        system->SetRandomSeed(7);
        Engine::MainModule& main = system->Main();
        main.startLifetime = 100.0f;
        main.startSpeed = 0.0f;
        main.duration = 5.0f;
        main.loop = true;
        system->Emission().rateOverTime = 0.0f;
        system->Shape().enabled = false;
        return system;
    }

    Engine::Harness harness;
};
