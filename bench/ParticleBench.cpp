// Ten particle systems of 1,000 live particles each, stepped through the engine's frames for
// 600 frames (ten seconds at 60 frames per second): the simulation alone, and with the
// camera-facing quads of every system built each frame as the renderer does.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kSystems = 10;
constexpr int kParticles = 1000;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

// A looping system that holds its limit of particles: 2 s lives at 600 per second, capped.
Engine::ParticleSystem* MakeFullSystem(int index) {
    Engine::GameObject* go = Engine::GameObject::Create("Particles");
    go->GetTransform()->SetPosition(Engine::Vector3(static_cast<float>(index), 0.0f, 10.0f));
    auto* system = go->AddComponent<Engine::ParticleSystem>();
    go->AddComponent<Engine::ParticleSystemRenderer>();
    system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->SetUseAutoRandomSeed(false);
    system->SetRandomSeed(static_cast<std::uint32_t>(index + 1));
    Engine::MainModule& main = system->Main();
    main.maxParticles = kParticles;
    main.startLifetime = 2.0f;
    main.startSpeed = Engine::MinMaxCurve(1.0f, 3.0f);
    main.startSize = Engine::MinMaxCurve(0.1f, 0.3f);
    main.startRotation = Engine::MinMaxCurve(0.0f, 360.0f);
    system->Emission().rateOverTime = 600.0f;
    system->Shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
    system->VelocityOverLifetime().enabled = true;
    system->VelocityOverLifetime().y = -1.0f;
    system->SizeOverLifetime().enabled = true;
    system->ColorOverLifetime().enabled = true;
    system->ColorOverLifetime().color = Engine::Gradient::Linear(Engine::Color::White(), Engine::Color(1, 1, 1, 0));
    // Warmed up to its limit, then playing.
    system->Simulate(2.0f);
    system->Play();
    return system;
}

void RunFrames(benchmark::State& state, bool buildQuads) {
    Engine::Harness harness;
    std::vector<Engine::ParticleSystem*> systems;
    std::vector<Engine::ParticleSystemRenderer*> renderers;
    for (int i = 0; i < kSystems; ++i) {
        systems.push_back(MakeFullSystem(i));
        renderers.push_back(systems.back()->GetComponent<Engine::ParticleSystemRenderer>());
    }
    harness.Step(1, kFrame);  // the systems start
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            harness.Step(1, kFrame);
            if (buildQuads)
                for (Engine::ParticleSystemRenderer* renderer : renderers)
                    benchmark::DoNotOptimize(renderer->BuildQuads(Engine::Vector3::Right(), Engine::Vector3::Up()));
        }
    }
    int live = 0;
    for (Engine::ParticleSystem* system : systems) live += system->ParticleCount();
    state.counters["particles"] = live;
    state.SetItemsProcessed(state.iterations() * kFrames * kSystems * kParticles);
}

void BM_ParticleSystemsStep600Frames(benchmark::State& state) { RunFrames(state, false); }
void BM_ParticleSystemsStepAndQuads600Frames(benchmark::State& state) { RunFrames(state, true); }

} // namespace

BENCHMARK(BM_ParticleSystemsStep600Frames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleSystemsStepAndQuads600Frames)->Unit(benchmark::kMillisecond);
