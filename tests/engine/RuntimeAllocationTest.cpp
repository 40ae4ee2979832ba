// A warmed-up frame of the runtime allocates nothing: updates, routines waiting on frames and
// seconds, a destroy pass walking past delayed destroys, and the activation and reparenting
// a pool does when it hands out and parks copies.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime lets a test observe every allocation without replacing operator new
// for the whole test binary.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define VELMORA_COUNT_ALLOCATIONS 1
#endif

namespace {

using namespace Engine;

#if VELMORA_COUNT_ALLOCATIONS
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
void CountMalloc(const volatile void*, std::size_t) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreFree(const volatile void*) {}
#endif

class Idle : public MonoBehaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override {}
};

class Waiting : public MonoBehaviour {
public:
    int rounds = 0;

protected:
    void Start() override { StartCoroutine(Loop()); }

private:
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            co_await WaitForSeconds(0.05f);
            ++rounds;
        }
    }
};

TEST(RuntimeAllocation, WarmedUpFramesAndPoolMovesAllocateNothing) {
#if VELMORA_COUNT_ALLOCATIONS
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    ASSERT_TRUE(installed);
    Harness harness;
    Transform* sphere = GameObject::Create("Sphere")->GetTransform();
    Transform* parking = GameObject::Create("Parking")->GetTransform();
    std::vector<Idle*> idle;
    for (int i = 0; i < 200; ++i) {
        GameObject* piece = GameObject::Create("Piece");
        piece->GetTransform()->SetParent(sphere, false);
        idle.push_back(piece->AddComponent<Idle>());
    }
    auto* waiting = GameObject::Create("Waiting")->AddComponent<Waiting>();
    for (int i = 0; i < 20; ++i) Object::Destroy(GameObject::Create("Later"), 1e6f);
    // A pooled copy with a child: handed out and parked every frame.
    GameObject* copy = GameObject::Create("Copy");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(copy->GetTransform(), false);
    child->AddComponent<Idle>();
    auto frame = [&] {
        copy->SetActive(true);
        copy->GetTransform()->SetParent(sphere, true);
        harness.Step();
        copy->GetTransform()->SetParent(parking, true);
        copy->SetActive(false);
    };
    // Warm-up: a parent whose children come and go keeps gaps until they are half its list,
    // so its list reaches its largest after a few hundred moves.
    for (int i = 0; i < 500; ++i) frame();

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 30; ++i) frame();
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(idle.front()->updates, 530);
    EXPECT_GT(waiting->rounds, 10);
#else
    GTEST_SKIP() << "allocation counting needs the AddressSanitizer build";
#endif
}

} // namespace
