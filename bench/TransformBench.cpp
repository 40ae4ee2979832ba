// A rotating parent with many children whose world rotation, position and Euler angles
// are read every frame (the sphere's per-frame work), beside the same maths as a flat glm
// loop, which is the floor.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Objects are created and parented once, before the timed loop, so an iteration costs one parent
// rotation plus three world reads per child.
void BM_RotatingParentChildren(benchmark::State& state) {
    Engine::Harness harness;
    const int count = static_cast<int>(state.range(0));
    Engine::Transform* parent = Engine::GameObject::Create("sphere")->GetTransform();
    std::vector<Engine::Transform*> children;
    children.reserve(count);
    for (int i = 0; i < count; ++i) {
        Engine::Transform* child = Engine::GameObject::Create("piece")->GetTransform();
        child->SetParent(parent, false);
        // The children form a grid 50 wide with 0.1 spacing at z = 1: child 123 is in column 23 of
        // row 2, at (2.3, 0.2, 1).
        child->SetLocalPosition(Engine::Vector3(float(i % 50) * 0.1f, float(i / 50) * 0.1f, 1.0f));
        child->SetLocalEulerAngles(Engine::Vector3(float(i % 360), float(i % 180), 0));
        children.push_back(child);
    }
    float angle = 0;
    for (auto _ : state) {
        // The parent turns on every iteration, so the world values read below differ from the
        // previous frame's and the hierarchy has to account for the new parent rotation.
        angle += 0.5f;
        parent->SetLocalEulerAngles(Engine::Vector3(angle, angle * 0.5f, 0));
        float sum = 0;
        for (Engine::Transform* child : children) {
            Engine::Quaternion rotation = child->Rotation();
            Engine::Vector3 position = child->Position();
            Engine::Vector3 euler = child->EulerAngles();
            // One component of each of the three reads goes into the sum. With DoNotOptimize on
            // the sum, the results count as used.
            sum += rotation.w + position.x + euler.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    // An item is one child in one frame, so rates compare across both sizes and with the glm loop:
    // 100 iterations over 2,500 children are 250,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RotatingParentChildren)->Arg(2500)->Arg(10000);

// The floor: the same per-child maths without a hierarchy, with glm.
void BM_RotatingParentChildren_GlmFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<glm::vec3> positions(count);
    std::vector<glm::quat> rotations(count);
    for (int i = 0; i < count; ++i) {
        positions[i] = glm::vec3(float(i % 50) * 0.1f, float(i / 50) * 0.1f, 1.0f);
        // glm builds a quaternion from radians, so the degree values used for the hierarchy's
        // children are converted first.
        rotations[i] = glm::quat(glm::radians(glm::vec3(float(i % 360), float(i % 180), 0)));
    }
    float angle = 0;
    for (auto _ : state) {
        angle += 0.5f;
        glm::quat parentRotation(glm::radians(glm::vec3(angle, angle * 0.5f, 0)));
        // The parent's matrix is built once per frame and shared by all children.
        glm::mat4 parentMatrix = glm::mat4_cast(parentRotation);
        float sum = 0;
        for (int i = 0; i < count; ++i) {
            glm::quat rotation = parentRotation * rotations[i];
            glm::mat4 local = glm::mat4_cast(rotations[i]);
            // glm matrices are column-major, so column 3 holds the translation. The w of 1 keeps
            // it a point, which the parent's rotation then carries around the origin.
            local[3] = glm::vec4(positions[i], 1.0f);
            glm::mat4 world = parentMatrix * local;
            glm::vec3 euler = glm::eulerAngles(rotation);
            // glm returns Euler angles in radians. The sum only keeps the work alive; it is not a
            // value to check against the other benchmark.
            sum += rotation.w + world[3].x + euler.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RotatingParentChildren_GlmFloor)->Arg(2500)->Arg(10000);

}  // namespace
