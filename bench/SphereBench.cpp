// One frame of the sphere while the player drags, headless: a drag step (one turn of the
// sphere and the pieces' z alignment near the picture), the fill refresh and its fan-out to
// every piece, which turns back to face the picture. Beside it the floor: the same per-piece
// rotations, positions and Euler read-backs as a flat struct-of-arrays glm loop, doing once a
// frame what the game does once a frame. The goal is the frame within 2x of the floor, each
// measured in its own run (a floor run in the same iteration would find the frame's cache).
// Also the cost of making the pieces.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/Polygon.h"
#include "puzzle/SphereObject.h"

namespace {

using Clock = std::chrono::steady_clock;

// N square records on a grid around the origin, 10 units apart.
std::vector<PolygonData> Records(int count) {
    std::vector<PolygonData> records;
    records.reserve(static_cast<std::size_t>(count));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        const float x = 10.0f * static_cast<float>(i % side - side / 2), y = 10.0f * static_cast<float>(i / side - side / 2);
        records.emplace_back(i + 1, std::vector<Engine::Vector3>{{-4, -4, 0}, {4, -4, 0}, {-4, 4, 0}, {4, 4, 0}}, Engine::Vector2(x, y),
                             Engine::Color(0.5f, 0.2f, 0.9f, 1.0f), std::vector<Engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    }
    return records;
}

// A sphere of `count` pieces in a headless runtime, placed and near the picture.
struct SphereScene {
    Engine::Harness harness;
    SphereObject* sphere = nullptr;

    explicit SphereScene(int count) {
        Engine::GameObject* root = Engine::GameObject::Create("Sphere");
        sphere = root->AddComponent<SphereObject>();
        Engine::GameObject* turning = Engine::GameObject::Create("SphereTransform");
        turning->GetTransform()->SetParent(root->GetTransform(), false);
        sphere->sphereTransform = turning->GetTransform();
        for (const PolygonData& record : Records(count)) sphere->AddPolygon(record, 2.0f, nullptr, 1.0f, nullptr, true, -1);
        sphere->PlacePolygonsInSphere();
        // The fill near 1, so every drag step also aligns the pieces' z.
        sphere->UpdateFillProgress();
    }

    // One frame: a small drag back and forth keeps the sphere near the picture.
    void Frame(bool forth) {
        sphere->ApplyDragStep(Engine::Vector2(forth ? 1.0f : -1.0f, 0.0f));
        sphere->UpdateFillProgress();
    }
};

// ---------------------------------------------------------------------------------------
// The floor: rotations as the engine defines them (Euler z, then x, then y), in flat arrays
// ---------------------------------------------------------------------------------------

constexpr float kDeg = 0.017453292f;

glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 h = degrees * (kDeg * 0.5f);
    const glm::quat qx(std::cos(h.x), std::sin(h.x), 0, 0), qy(std::cos(h.y), 0, std::sin(h.y), 0), qz(std::cos(h.z), 0, 0, std::sin(h.z));
    return qy * qx * qz;
}

float Wrap(float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; }

glm::vec3 ToEuler(const glm::quat& q) {
    const float sx = glm::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    const float x = std::asin(sx);
    const float y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const float z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    return {Wrap(x / kDeg), Wrap(y / kDeg), Wrap(z / kDeg)};
}

struct FloorPieces {
    std::vector<float> px, py, pz;          // local positions
    std::vector<glm::quat> local;           // local rotations
    std::vector<float> wx, wy, wz;          // world positions
    std::vector<glm::quat> world;           // world rotations
    glm::quat sphere{1, 0, 0, 0};
    glm::vec3 fill{0.0f};

    explicit FloorPieces(int count) {
        for (const PolygonData& record : Records(count)) {
            px.push_back(record.Incetner.x);
            py.push_back(record.Incetner.y);
            pz.push_back(static_cast<float>(record.Idx % 13) - 6.0f);
        }
        local.assign(px.size(), glm::quat(1, 0, 0, 0));
        wx.resize(px.size());
        wy.resize(px.size());
        wz.resize(px.size());
        world.resize(px.size());
    }

    void Frame(bool forth) {
        // The sphere turns about the world up axis.
        const float half = (forth ? -0.5f : 0.5f) * kDeg * 0.5f;
        sphere = glm::normalize(glm::quat(std::cos(half), 0, std::sin(half), 0) * sphere);
        const glm::vec3 e = ToEuler(sphere);
        fill = e;
        const float aligned = 0.0f;
        // The Euler angles a piece takes to face the picture come from the sphere alone.
        const glm::vec3 facing = ToEuler(glm::conjugate(sphere));
        const std::size_t n = px.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The z alignment: the piece's local Euler z replaced.
            glm::vec3 le = ToEuler(local[i]);
            le.z = aligned;
            local[i] = FromEuler(le);
            // The progress handler: own z read, world identity, local Euler z replaced by
            // the own z (the pieces are synchronised while they align).
            const float own = ToEuler(local[i]).z;
            glm::vec3 back = facing;
            back.z = own;
            local[i] = FromEuler(back);
            world[i] = sphere * local[i];
            const glm::vec3 p = sphere * glm::vec3(px[i], py[i], pz[i]);
            wx[i] = p.x;
            wy[i] = p.y;
            wz[i] = p.z;
        }
    }
};

// ---------------------------------------------------------------------------------------
// Benchmarks
// ---------------------------------------------------------------------------------------

void BM_SphereFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SphereScene scene(count);
    bool forth = true;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.Frame(forth);
        auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        forth = !forth;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SphereFrame)->Arg(2500)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SphereFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FloorPieces floor(count);
    bool forth = true;
    for (auto _ : state) {
        floor.Frame(forth);
        benchmark::DoNotOptimize(floor.world.data());
        benchmark::DoNotOptimize(floor.wx.data());
        forth = !forth;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SphereFloor)->Arg(2500)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SphereBuild(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<PolygonData> records = Records(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<Engine::Harness>();
        Engine::GameObject* root = Engine::GameObject::Create("Sphere");
        SphereObject* sphere = root->AddComponent<SphereObject>();
        sphere->sphereTransform = Engine::GameObject::Create("SphereTransform")->GetTransform();
        state.ResumeTiming();
        for (const PolygonData& record : records) sphere->AddPolygon(record, 2.0f, nullptr, 1.0f, nullptr, true, -1);
        benchmark::DoNotOptimize(sphere->Count());
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SphereBuild)->Arg(2500)->Unit(benchmark::kMillisecond);

} // namespace
