// Cost of the Euler angle round trip (angles -> quaternion -> angles) that the sphere runs
// every frame, beside the same work done with glm, so the ratio between the two shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/math/Quaternion.h"

namespace {

constexpr int kTriples = 10000;

// The same 10,000 angle triples for every run, spread over (-720, 720) degrees.
const std::vector<Engine::Vector3>& AngleTriples() {
    static const std::vector<Engine::Vector3> triples = [] {
        std::vector<Engine::Vector3> v;
        v.reserve(kTriples);
        unsigned s = 12345u;
        auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return static_cast<float>(s >> 8) / 16777216.0f * 1440.0f - 720.0f;
        };
        for (int i = 0; i < kTriples; ++i) {
            float x = next(), y = next(), z = next();
            v.push_back({x, y, z});
        }
        return v;
    }();
    return triples;
}

float EngineRoundTrips(const std::vector<Engine::Vector3>& triples) {
    float sum = 0.0f;
    for (const Engine::Vector3& e : triples) {
        Engine::Vector3 back = Engine::Quaternion::Euler(e).EulerAngles();
        sum += back.x + back.y + back.z;
    }
    return sum;
}

float FoldDegrees(float radians) {
    float d = glm::degrees(radians);
    return d < 0.0f ? d + 360.0f : d;
}

// glm equivalent: yaw * pitch * roll quaternion, then the y-x-z decomposition of its matrix.
float GlmRoundTrips(const std::vector<Engine::Vector3>& triples) {
    const glm::vec3 xAxis(1, 0, 0), yAxis(0, 1, 0), zAxis(0, 0, 1);
    float sum = 0.0f;
    for (const Engine::Vector3& e : triples) {
        glm::quat q = glm::angleAxis(glm::radians(e.y), yAxis) * glm::angleAxis(glm::radians(e.x), xAxis) *
                      glm::angleAxis(glm::radians(e.z), zAxis);
        float yaw, pitch, roll;
        glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
        sum += FoldDegrees(pitch) + FoldDegrees(yaw) + FoldDegrees(roll);
    }
    return sum;
}

void BM_EngineEulerRoundTrip(benchmark::State& state) {
    const auto& triples = AngleTriples();
    for (auto _ : state) benchmark::DoNotOptimize(EngineRoundTrips(triples));
    state.SetItemsProcessed(state.iterations() * kTriples);
}
BENCHMARK(BM_EngineEulerRoundTrip);

void BM_GlmEulerRoundTrip(benchmark::State& state) {
    const auto& triples = AngleTriples();
    for (auto _ : state) benchmark::DoNotOptimize(GlmRoundTrips(triples));
    state.SetItemsProcessed(state.iterations() * kTriples);
}
BENCHMARK(BM_GlmEulerRoundTrip);

// Both in the same iteration, so machine noise hits them alike; the goal is a ratio <= 3.
void BM_EulerRoundTripEngineOverGlm(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto& triples = AngleTriples();
    double engineSeconds = 0.0, glmSeconds = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(EngineRoundTrips(triples));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(GlmRoundTrips(triples));
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        glmSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["engine_over_glm"] = glmSeconds > 0.0 ? engineSeconds / glmSeconds : 0.0;
}
BENCHMARK(BM_EulerRoundTripEngineOverGlm);

} // namespace
