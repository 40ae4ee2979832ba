// Object pools over real engine frames: copies made and handed out, the four pool
// notifications and their order, parking at (0, 0, -1000), returning twice, objects no pool
// made, the registry of pools per template, scene-placed managers, and pools that outlive
// the scene they were first used in.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/pools/IPoolCallback.h"
#include "common/pools/ObjectPool.h"
#include "common/pools/ObjectPoolHelper.h"
#include "common/pools/PoolManager.h"
#include "common/pools/PoolableObjectInfo.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

// Writes "<object>.<notification>" into a shared journal.
class Journal : public Engine::MonoBehaviour, public IPoolCallback {
public:
    // While this is null the component stays silent, so a journal can exist without a test
    // listening.
    Calls* calls = nullptr;
    void OnCreateFromPool() override { Note("create"); }
    void OnReturnToPool() override { Note("return"); }
    void OnPop() override { Note("pop"); }
    void OnPush() override { Note("push"); }

private:
    void Note(const char* what) {
        if (calls) calls->push_back(GetGameObject()->Name() + "." + what);
    }
};

// Every test gets its own engine harness and two templates: one whose copies report their
// notifications into calls, and a bare one for tests that only look at parking and identity.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        Engine::Debug::SetDebugBuild(true);
        // A root with two active children and an inactive one, each with a journal.
        pooled = harness.RegisterTemplate("Prefabs/Pooled", [this](Engine::GameObject& root) {
            root.AddComponent<Journal>()->calls = &calls;
            for (const char* name : {"A", "B", "Off"}) {
                Engine::GameObject* child = Engine::GameObject::Create(name);
                child->GetTransform()->SetParent(root.GetTransform(), false);
                child->AddComponent<Journal>()->calls = &calls;
                // The journal on this child is there to stay silent: "Off" appears in none of the
                // expected call lists, because notifications skip inactive children.
                if (std::string(name) == "Off") child->SetActive(false);
            }
        });
        plain = harness.RegisterTemplate("Prefabs/Plain", [](Engine::GameObject&) {});
    }
    // The debug flag is static and outlives the fixture, so the value found at the start is put
    // back for later tests.
    ~ObjectPoolTest() override { Engine::Debug::SetDebugBuild(wasDebug); }

    Engine::Harness harness;
    Calls calls;
    Engine::Template* pooled = nullptr;
    Engine::Template* plain = nullptr;
    // This initialiser runs before the constructor body, so it holds the flag as it was before the
    // body sets it to true.
    bool wasDebug = Engine::Debug::IsDebugBuild();
};

// ---------------------------------------------------------------------------
// Hand-out and parking
// ---------------------------------------------------------------------------

TEST_F(ObjectPoolTest, PoolForObject_MakesOneAutoExtendingPoolPerTemplateUnderTheManager) {
    PoolManager* manager = PoolManager::Instance();
    ObjectPool* pool = manager->PoolForObject(pooled);
    ASSERT_NE(pool, nullptr);
    // The pool's object is named after the template with "Pool" appended: "Pooled" gives
    // "PooledPool".
    EXPECT_EQ(pool->GetGameObject()->Name(), "PooledPool");
    EXPECT_EQ(pool->GetTransform()->Parent(), manager->GetTransform());
    EXPECT_TRUE(pool->autoExtend);
    EXPECT_EQ(pool->preInstantiateCount, 0);
    EXPECT_EQ(manager->PoolForObject(pooled), pool);
    EXPECT_EQ(manager->FindPool(pooled), pool);

    // Another template of the same name is another template object: another pool.
    Engine::Template* twin = harness.RegisterTemplate("Other/Pooled", [](Engine::GameObject&) {});
    // Both templates end in "Pooled", so a registry keyed by name would wrongly return the first
    // pool here.
    EXPECT_NE(manager->PoolForObject(twin), pool);
}

TEST_F(ObjectPoolTest, Pop_OnEmptyPoolMakesACopyNamedAsTheTemplateLinkedToThePool) {
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(pooled);
    Engine::GameObject* copy = pool->Pop();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Pooled");
    EXPECT_TRUE(copy->ActiveSelf());
    auto* info = copy->GetComponent<PoolableObjectInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->poolReference.Get(), pool);
    EXPECT_FALSE(info->inPool);
    // A copy made on demand is handed out without a parent, unlike one that was parked under the
    // pool before.
    EXPECT_EQ(copy->GetTransform()->Parent(), nullptr);
}

TEST_F(ObjectPoolTest, Callbacks_ArriveInOrderOverTheActiveHierarchyThenTheOwnComponents) {
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(pooled);
    Engine::GameObject* copy = pool->Pop([&](Engine::GameObject* go) { calls.push_back("preAction:" + go->Name()); });
    // The preAction comes first and already sees the final name. The create notification then
    // visits the root and its active children in sibling order, while pop reaches the root's own
    // components only.
    EXPECT_EQ(calls, (Calls{"preAction:Pooled", "Pooled.create", "A.create", "B.create", "Pooled.pop"}));

    calls.clear();
    ObjectPoolHelper::ReturnToPool(copy);
    // Returning follows the same pattern: the hierarchy hears return first, then the root alone
    // hears push.
    EXPECT_EQ(calls, (Calls{"Pooled.return", "A.return", "B.return", "Pooled.push"}));

    // Every hand-out is announced, not only the first.
    calls.clear();
    // The copy returned above is the only one parked, so this Pop has to reuse it.
    EXPECT_EQ(pool->Pop(), copy);
    EXPECT_EQ(calls, (Calls{"Pooled.create", "A.create", "B.create", "Pooled.pop"}));
}

TEST_F(ObjectPoolTest, Push_ParksTheCopyInactiveFarAwayAndPopHandsOutTheLastParked) {
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(plain);
    Engine::GameObject* first = pool->Pop();
    Engine::GameObject* second = pool->Pop();
    // Moving the copy away first proves that the position checked below was set by parking.
    first->GetTransform()->SetPosition(Engine::Vector3(5, 6, 7));

    ObjectPoolHelper::ReturnToPool(first);
    ObjectPoolHelper::ReturnToPool(second);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(first->GetComponent<PoolableObjectInfo>()->inPool);
    const Engine::Vector3 parked = first->GetTransform()->Position();
    EXPECT_EQ(parked, Engine::Vector3(0, 0, -1000));
    EXPECT_EQ(pool->GetObjectsCount(), 2);

    // The parked copies form a stack: second was returned last, so it comes out first.
    EXPECT_EQ(pool->Pop(), second);
    EXPECT_EQ(pool->Pop(), first);
    // A copy from the stack stays where it was parked until its user moves it.
    EXPECT_EQ(first->GetTransform()->Position(), Engine::Vector3(0, 0, -1000));
}

TEST_F(ObjectPoolTest, Push_BeforeThePoolStartedHangsCopiesUnderPoolObjectsRootAfterwardsUnderThePool) {
    PoolManager* manager = PoolManager::Instance();
    ObjectPool* pool = manager->PoolForObject(plain);
    Engine::GameObject* copy = pool->Pop();
    // No frame has run since the pool was made, so it has not started and the copy goes to the
    // manager's shared root instead.
    ObjectPoolHelper::ReturnToPool(copy);
    Engine::Transform* root = manager->PoolObjectsRoot();
    EXPECT_EQ(root->GetGameObject()->Name(), "PoolObjectsRoot");
    EXPECT_EQ(copy->GetTransform()->Parent(), root);

    harness.Step();  // the pool starts: its own transform becomes the parent of parked copies
    EXPECT_EQ(pool->Parent.Get(), pool->GetTransform());
    // Takes the same copy out again, since it is the only one parked; returning an object that is
    // still in the pool would be ignored and its parent would not change.
    pool->Pop();
    ObjectPoolHelper::ReturnToPool(copy);
    EXPECT_EQ(copy->GetTransform()->Parent(), pool->GetTransform());
}

TEST_F(ObjectPoolTest, ReturnToPool_TwiceParksOnceAndAnObjectNoPoolMadeIsDestroyed) {
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(plain);
    Engine::GameObject* copy = pool->Pop();
    ObjectPoolHelper::ReturnToPool(copy);
    ObjectPoolHelper::ReturnToPool(copy);
    pool->Push(copy);  // a direct second push is refused as well
    // Neither the second return nor the direct push adds an entry. With a duplicate on the stack,
    // two later Pops would hand the same object to two users.
    EXPECT_EQ(pool->GetObjectsCount(), 1);

    // The Ref reads as null once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> stranger = Engine::GameObject::Create("Stranger");
    ObjectPoolHelper::ReturnToPool(stranger.Get());
    harness.Step();
    EXPECT_EQ(stranger.Get(), nullptr);
}

TEST_F(ObjectPoolTest, Pop_WithoutAutoExtendAnswersNullAndCloneFallsBackToAPlainCopy) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->prefab = plain;
    // autoExtend is off unless someone sets it, so an empty pool built by hand answers null and
    // makes no copy.
    EXPECT_EQ(pool->Pop(), nullptr);

    bool preActionCalled = false;
    // Passing false asks for no pool, and the result is an ordinary copy: the preAction is not run
    // and no PoolableObjectInfo is attached.
    Engine::GameObject* copy = ObjectPoolHelper::Clone(plain, false, [&](Engine::GameObject*) { preActionCalled = true; });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Plain");
    EXPECT_FALSE(preActionCalled);
    EXPECT_EQ(copy->GetComponent<PoolableObjectInfo>(), nullptr);

    Engine::GameObject* pooledCopy = ObjectPoolHelper::Clone(plain, true);
    ASSERT_NE(pooledCopy->GetComponent<PoolableObjectInfo>(), nullptr);
    // A pooled copy clones through its own pool.
    Engine::GameObject* sibling = ObjectPoolHelper::Clone(pooledCopy);
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->GetComponent<PoolableObjectInfo>()->poolReference.Get(),
              pooledCopy->GetComponent<PoolableObjectInfo>()->poolReference.Get());
}

TEST_F(ObjectPoolTest, CreateNewObject_WithoutTemplateThrowsAndHandsOutNothing) {
    Engine::GameObject* holder = Engine::GameObject::Create("EmptyPool");
    auto* pool = holder->AddComponent<ObjectPool>();
    // With autoExtend on, Pop goes on to create a copy and only there meets the missing template.
    pool->autoExtend = true;
    try {
        pool->Pop();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The message names the pool's own game object, since there is no template to name.
        EXPECT_STREQ(e.what(), "Missing prefab in pool : EmptyPool");
    }
    EXPECT_EQ(pool->GetObjectsCount(), 0);
}

TEST_F(ObjectPoolTest, Start_ParksThePreInstantiatedCopiesUnderThePool) {
    Engine::GameObject* holder = Engine::GameObject::Create("Stocked");
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->prefab = pooled;
    // Template and count must be set before the first frame, because the pool reads them when it
    // starts.
    pool->preInstantiateCount = 3;
    harness.Step();
    ASSERT_EQ(pool->GetObjectsCount(), 3);
    Engine::GameObject* copy = pool->Pop();
    // A stocked copy keeps the pool as its parent after Pop, so a user who wants it elsewhere has
    // to move it.
    EXPECT_EQ(copy->GetTransform()->Parent(), pool->GetTransform());
    EXPECT_EQ(pool->GetObjectsCount(), 2);
}

TEST_F(ObjectPoolTest, Pop_SkipsParkedCopiesThatWereDestroyed) {
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(plain);
    Engine::GameObject* kept = pool->Pop();
    Engine::GameObject* lost = pool->Pop();
    ObjectPoolHelper::ReturnToPool(kept);
    ObjectPoolHelper::ReturnToPool(lost);
    // The destroyed copy was returned last and lies on top of the stack, so Pop meets its dead
    // entry first and must pass over it to reach kept.
    Engine::Object::Destroy(lost);
    harness.Step();
    EXPECT_EQ(pool->Pop(), kept);
}

// ---------------------------------------------------------------------------
// The registry
// ---------------------------------------------------------------------------

TEST_F(ObjectPoolTest, Awake_OfASceneManagerMapsItsPoolsAndReportsDuplicatesAndMissingTemplates) {
    // The capture has to exist before the scene loads, because the messages are written while the
    // manager wakes.
    Engine::LogCapture log;
    std::vector<ObjectPool*> made;
    harness.RegisterScene("Pools", [&](Engine::Scene) {
        Engine::GameObject* go = Engine::GameObject::Create("Managers");
        // The manager component is added before its child pools exist, yet the checks below expect
        // it to have mapped them, so its Awake has to run after this builder has finished.
        go->AddComponent<PoolManager>();
        for (const char* name : {"First", "Second", "Empty"}) {
            Engine::GameObject* child = Engine::GameObject::Create(name);
            child->GetTransform()->SetParent(go->GetTransform(), false);
            auto* pool = child->AddComponent<ObjectPool>();
            if (std::string(name) != "Empty") pool->prefab = plain;
            made.push_back(pool);
        }
    });
    Engine::SceneManager::LoadScene("Pools", Engine::LoadSceneMode::Additive);

    PoolManager* manager = PoolManager::Instance();
    EXPECT_EQ(manager->GetGameObject()->Name(), "Managers");
    // Two pools share the template, and the first child wins the mapping.
    EXPECT_EQ(manager->FindPool(plain), made[0]);
    // The duplicate and the pool without a template are reported but still listed, so the list can
    // be longer than the mapping.
    EXPECT_EQ(manager->Pools().size(), 3u);
    EXPECT_TRUE(log.Contains("Duplicate : Plain"));
    EXPECT_TRUE(log.Contains("Missing prefab in pool : Empty"));
}

TEST_F(ObjectPoolTest, RemoveObjectPool_ForgetsThePoolAndTheNextRequestMakesANewOne) {
    PoolManager* manager = PoolManager::Instance();
    ObjectPool* pool = manager->PoolForObject(plain);
    manager->RemoveObjectPool(pool);
    EXPECT_EQ(manager->FindPool(plain), nullptr);
    // Removal touches only the registry: the pool's object stays alive and active, and a later
    // request for the template gets another pool.
    EXPECT_TRUE(pool->GetGameObject()->ActiveSelf());
    EXPECT_NE(manager->PoolForObject(plain), pool);
}

// ---------------------------------------------------------------------------
// Lifetime across scenes
// ---------------------------------------------------------------------------

TEST_F(ObjectPoolTest, PoolManager_MadeInASceneSurvivesThatScenesUnload) {
    harness.RegisterScene("Level", [](Engine::Scene) {});
    Engine::Scene level = Engine::SceneManager::LoadScene("Level", Engine::LoadSceneMode::Additive);
    // New objects go into the active scene, so the manager and pool made next would go down with
    // this scene unless they are kept apart from it.
    Engine::SceneManager::SetActiveScene(level);

    Engine::Ref<PoolManager> manager = PoolManager::Instance();
    Engine::Ref<ObjectPool> pool = manager->PoolForObject(plain);
    Engine::GameObject* copy = pool->Pop();
    ObjectPoolHelper::ReturnToPool(copy);
    Engine::Ref<Engine::Transform> root = manager->PoolObjectsRoot();

    Engine::SceneManager::UnloadSceneAsync(level);
    // Unloading is asynchronous and needs frames to finish; the assertion that follows makes sure
    // that it did before survival is judged.
    harness.Step(3);
    ASSERT_FALSE(level.IsLoaded());
    ASSERT_NE(manager.Get(), nullptr);
    EXPECT_EQ(PoolManager::Instance(), manager.Get());
    ASSERT_NE(pool.Get(), nullptr);
    EXPECT_NE(root.Get(), nullptr);
    // The parked copy outlived the scene as well and is still on the pool's stack.
    EXPECT_EQ(pool->Pop(), copy);
}

TEST_F(ObjectPoolTest, ReturnToPool_OfACopyWhosePoolWasDestroyedDestroysTheCopy) {
    ObjectPool* pool = PoolManager::Instance()->PoolForObject(plain);
    Engine::Ref<Engine::GameObject> copy = pool->Pop();
    // The pool hangs under the manager's object and dies with it. The copy was handed out without
    // a parent, so it lives on with a link to a pool that is gone.
    Engine::Object::Destroy(PoolManager::Instance()->GetGameObject());
    harness.Step();
    ObjectPoolHelper::ReturnToPool(copy.Get());
    harness.Step();
    EXPECT_EQ(copy.Get(), nullptr);

    // The next request makes a fresh manager with an empty registry.
    PoolManager* fresh = PoolManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->FindPool(plain), nullptr);
}

} // namespace
