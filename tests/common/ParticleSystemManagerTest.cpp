// The particle-effect service: effects by name from the scene's links, placement of the
// copies, one-shot effects that park themselves once dead and are reused, sorting of an
// effect's renderers and its sorting layer, templates that are not effects, and effects that
// keep working after the scene that first used them has gone.
#include <gtest/gtest.h>

#include "ParticleEffectsTestSupport.h"
#include "common/particles/PoolableParticle.h"
#include "common/pools/PoolManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Asks the manager for effects by name and follows the copies from pool to scene and back.
// CreateSystem hands a copy to the caller without starting it, while PlaySystemOnce starts one and
// leaves it to park itself at a later liveness test. Time moves only when the harness is stepped,
// so a frame count divided by 60 tells when a copy is due back. Pools are looked up by template,
// and the fixture's parked list gives the instance ids by which a reused copy is recognised.
constexpr float FRAME = 1.0f / 60.0f;

TEST_F(ParticleEffectsFixture, NameTable_FirstLinkOfANameWinsAndTheOthersAreWarned) {
    // Capture begins before the manager is made, because the warnings come while it is being set
    // up.
    Engine::LogCapture log;
    ParticleSystemManager* manager = MakeManager();
    EXPECT_TRUE(log.Contains("Check particles system FX_Glow"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);  // the duplicate and the empty link

    ParticleSystemHandler* handler = manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::Local);
    ASSERT_NE(handler, nullptr);
    // The mark belongs to the second template of this name, so its absence shows that the first
    // link was used.
    EXPECT_EQ(handler->GetComponent<SecondTemplateMark>(), nullptr);
}

TEST_F(ParticleEffectsFixture, CreateSystem_UnknownNameAnswersNullAndPlaySystemOnceDoesNothing) {
    ParticleSystemManager* manager = MakeManager();
    EXPECT_EQ(manager->CreateSystem("FX_Nothing", true, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World), nullptr);
    manager->PlaySystemOnce("FX_Nothing", Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    // InstanceIfExist asks without creating a pool manager, so null shows that neither call got as
    // far as a pool.
    EXPECT_EQ(PoolManager::InstanceIfExist(), nullptr);
}

// One placement to try: the mode, whether a parent is passed, and the world position where the
// copy must end up when (1, 2, 3) is asked for. The name only labels a failure.
struct PlacementCase {
    const char* name;
    TransformMode mode;
    bool withParent;
    Vector3 world;
};

class ParticlePlacementTest : public ParticleEffectsFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ParticlePlacementTest, CreateSystem_PlacesTheCopyByTheTransformMode) {
    const PlacementCase& c = GetParam();
    ParticleSystemManager* manager = MakeManager();
    // Manager and parent are shifted along different axes, so the final position tells which of
    // the two served as the base.
    manager->GetTransform()->SetPosition(Vector3(0, 100, 0));
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));

    ParticleSystemHandler* handler = manager->CreateSystem("FX_Glow", true, Vector3(1, 2, 3), Quaternion::Identity(),
                                                           c.withParent ? parent->GetTransform() : nullptr, c.mode);
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(handler->particleSystems[0]->Main().loop);
    EXPECT_FALSE(handler->particleSystems[0]->IsPlaying());  // handed out, not started
    // Without a parent the copy hangs under the manager, not at the root of the scene.
    EXPECT_EQ(handler->GetTransform()->Parent(), c.withParent ? parent->GetTransform() : manager->GetTransform());
    EXPECT_EQ(handler->GetTransform()->Position(), c.world) << c.name;
}

// Local mode adds the base: 1 + 10 = 11 under the parent, 2 + 100 = 102 under the manager. World
// mode must end at (1, 2, 3) under either, so there the copy's local position has to make up for
// the base.
INSTANTIATE_TEST_SUITE_P(Modes, ParticlePlacementTest,
                         ::testing::Values(PlacementCase{"local under parent", TransformMode::Local, true, Vector3(11, 2, 3)},
                                           PlacementCase{"world under parent", TransformMode::World, true, Vector3(1, 2, 3)},
                                           PlacementCase{"local under manager", TransformMode::Local, false, Vector3(1, 102, 3)},
                                           PlacementCase{"world under manager", TransformMode::World, false, Vector3(1, 2, 3)}));

TEST_F(ParticleEffectsFixture, PlaySystemOnce_CopiesParkThemselvesOnceDeadAndTheLastParkedIsReused) {
    ParticleSystemManager* manager = MakeManager();
    manager->PlaySystemOnce("FX_Glow", Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    manager->PlaySystemOnce("FX_Glow", Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    // The pool is looked up after the two plays because the first use creates it. GetObjectsCount
    // covers parked copies only, hence 0 while both are out.
    ObjectPool* pool = PoolManager::Instance()->FindPool(Engine::Template::Find("FX/FX_Glow"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetObjectsCount(), 0);

    // These 20 frames end at 0.33 s and the 30 below at 0.83 s, one on each side of the liveness
    // test.
    harness.Step(20, FRAME);  // playing: 2 particles in each of 3 systems of each copy
    EXPECT_EQ(pool->GetObjectsCount(), 0);

    harness.Step(30, FRAME);  // dead since 0.3 s, parked at the liveness test about 0.5 s in
    ASSERT_EQ(pool->GetObjectsCount(), 2);
    ASSERT_EQ(parked.size(), 2u);

    // Copies are reused last in, first out: with two parked, the id must be that of the one parked
    // later.
    ParticleSystemHandler* reused = manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->GetGameObject()->GetInstanceID(), parked.back());
    EXPECT_NE(reused->GetComponent<PoolableParticle>(), nullptr);  // stays for every later use
}

TEST_F(ParticleEffectsFixture, PlaySystemOnce_SortsEnabledRenderersFromTheBaseAndSetsTheLayer) {
    ParticleSystemManager* manager = MakeManager();
    const int effects = Engine::SortingLayer::Add("Effects");
    manager->PlaySystemOnce("FX_Glow", Vector3(), Quaternion::Identity(), effects, 10, nullptr, TransformMode::World);
    harness.Step(1, FRAME);
    // PlaySystemOnce gives no handler back, so it has to be searched for. Only one effect was
    // played, so there is no doubt which one is found.
    ParticleSystemHandler* handler = Engine::GameObject::FindObjectOfType<ParticleSystemHandler>();
    ASSERT_NE(handler, nullptr);
    // The enabled renderers start with orders 3 and 1, so by rank they get 10 + 1 and 10 + 0.
    EXPECT_EQ(SortingOrderOf(handler, 0), 11);
    EXPECT_EQ(SortingOrderOf(handler, 1), 10);
    EXPECT_EQ(SortingOrderOf(handler, 2), 7);  // disabled: neither counted nor changed
    auto layerOf = [&](std::size_t i) {
        return handler->particleSystems[i]->GetComponent<Engine::ParticleSystemRenderer>()->SortingLayerID();
    };
    EXPECT_EQ(layerOf(0), effects);
    EXPECT_EQ(layerOf(1), effects);
    EXPECT_EQ(layerOf(2), 0);
    EXPECT_TRUE(handler->IsPlaying());
}

TEST_F(ParticleEffectsFixture, SortSystem_KeepsTheRelativeOrderAndMakesItConsecutive) {
    ParticleSystemManager* manager = MakeManager();
    ParticleSystemHandler* handler = manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    // The third renderer starts disabled and would be left out, so it is enabled before sorting.
    // Orders 3, 1, 7 have the ranks 1, 0, 2, which gives 101, 100, 102.
    handler->particleSystems[2]->GetComponent<Engine::ParticleSystemRenderer>()->SetEnabled(true);
    manager->SortSystem(handler, 100);  // orders 3, 1, 7
    EXPECT_EQ(SortingOrderOf(handler, 0), 101);
    EXPECT_EQ(SortingOrderOf(handler, 1), 100);
    EXPECT_EQ(SortingOrderOf(handler, 2), 102);

    // The single-system form reaches the root and its descendants, each once.
    manager->SortSystem(handler->particleSystems[0].Get(), 0);
    // Orders 101, 100, 102 went in and the ranks 1, 0, 2 come out. A renderer visited twice would
    // use up two ranks and leave a gap.
    EXPECT_EQ(SortingOrderOf(handler, 0), 1);
    EXPECT_EQ(SortingOrderOf(handler, 1), 0);
    EXPECT_EQ(SortingOrderOf(handler, 2), 2);
}

TEST_F(ParticleEffectsFixture, SetLayer_WithAnIdThatNamesNoLayerChangesNothing) {
    ParticleSystemManager* manager = MakeManager();
    ParticleSystemHandler* handler = manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    // No layer has the id 999, so the renderer must keep its 0 and not store an id that names
    // nothing.
    manager->SetLayer(handler, 999);
    EXPECT_EQ(handler->particleSystems[0]->GetComponent<Engine::ParticleSystemRenderer>()->SortingLayerID(), 0);
}

// The missing handler shows only once a copy is made. Answering null and no more would leave that
// copy in the scene with nobody holding it, so it goes to the pool, which then counts one.
TEST_F(ParticleEffectsFixture, CreateSystem_OfATemplateWithoutHandlerParksItsCopyAgain) {
    ParticleSystemManager* manager = MakeManager();
    EXPECT_EQ(manager->CreateSystem("FX_NoHandler", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World), nullptr);
    ObjectPool* pool = PoolManager::Instance()->FindPool(Engine::Template::Find("FX/FX_NoHandler"));
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->GetObjectsCount(), 1);
    // Taken out this way the copy is still inactive, which shows that parking switched it off.
    Engine::GameObject* copy = pool->PopObjectForUnload();
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(ParticleEffectsFixture, PlaySystemOnce_OfAHandlerWithoutSystemsParksAtTheFirstLivenessTest) {
    ParticleSystemManager* manager = MakeManager();
    manager->PlaySystemOnce("FX_Empty", Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    ObjectPool* pool = PoolManager::Instance()->FindPool(Engine::Template::Find("FX/FX_Empty"));
    // 25 frames are 0.42 s, before the first liveness test, and 35 are 0.58 s, after it. An effect
    // with nothing to play is thus not parked at once but waits for the same test as the others.
    harness.Step(25, FRAME);
    EXPECT_EQ(pool->GetObjectsCount(), 0);
    harness.Step(10, FRAME);
    EXPECT_EQ(pool->GetObjectsCount(), 1);
}

// ---------------------------------------------------------------------------
// Lifetime across scenes
// ---------------------------------------------------------------------------

TEST_F(ParticleEffectsFixture, Effects_KeepPlayingAfterTheSceneOfTheirFirstUseUnloads) {
    ParticleSystemManager* manager = MakeManager();
    harness.RegisterScene("Level", [](Engine::Scene) {});
    Engine::Scene level = Engine::SceneManager::LoadScene("Level", Engine::LoadSceneMode::Additive);
    // New objects go to the active scene, so the pool and its copy are first made while Level is
    // active. Unless they are kept apart from it, they would go when it unloads.
    Engine::SceneManager::SetActiveScene(level);
    manager->PlaySystemOnce("FX_Glow", Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    // One second is enough for the copy to die and be parked, so the unload below meets a parked
    // copy.
    harness.Step(60, FRAME);

    Engine::SceneManager::UnloadSceneAsync(level);
    // Unloading needs frames to finish, and the assert makes sure that it has before the effect is
    // asked for again.
    harness.Step(3, FRAME);
    ASSERT_FALSE(level.IsLoaded());

    ParticleSystemHandler* again = manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetGameObject()->GetInstanceID(), parked.back());  // the parked copy survived too
}

TEST_F(ParticleEffectsFixture, Effects_AreMadeAgainAfterThePoolManagerWasDestroyed) {
    ParticleSystemManager* manager = MakeManager();
    ASSERT_NE(manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World), nullptr);
    // The destruction is carried out by the step below. A pool pointer kept from the first call
    // would dangle after it, so the pool has to be looked up afresh.
    Engine::Object::Destroy(PoolManager::Instance()->GetGameObject());
    harness.Step(1, FRAME);

    ParticleSystemHandler* again = manager->CreateSystem("FX_Glow", false, Vector3(), Quaternion::Identity(), nullptr, TransformMode::World);
    ASSERT_NE(again, nullptr);
    // Instance() gives the new pool manager here, and the copy must belong to a pool which that
    // one knows.
    EXPECT_EQ(PoolOf(again), PoolManager::Instance()->FindPool(Engine::Template::Find("FX/FX_Glow")));
}

} // namespace
