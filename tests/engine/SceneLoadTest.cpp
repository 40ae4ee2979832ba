// Scenes: additive loads complete on a later frame, objects go to the scene being built,
// kept objects survive unloads, and renaming by moving objects into a new scene works.
#include <gtest/gtest.h>

#include "engine/runtime/Harness.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

// Loads and unloads scenes from registered builders and reads the outcome back through
// SceneManager. The fixture loads "Boot" directly, so a test body starts with it as the active
// scene; asynchronous requests are made after that and finished by a harness step. The counter is
// static and shared by all instances, so the fixture resets it before a test, and one build of
// "Menu" raises it by one.
struct Woken : MonoBehaviour {
    static inline int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Woken::awakeCount = 0;
        harness.RegisterScene("Menu", [](Scene) {
            GameObject* root = GameObject::Create("MenuRoot");
            root->AddComponent<Woken>();
            GameObject* child = GameObject::Create("Button");
            child->GetTransform()->SetParent(root->GetTransform());
        });
        harness.RegisterScene("Boot", [](Scene) { GameObject::Create("BootRoot"); });
        SceneManager::LoadScene("Boot");
    }
    Harness harness;
};

TEST_F(SceneTest, AdditiveLoadCompletesOnALaterFrame) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    ASSERT_TRUE(op.IsValid());
    EXPECT_FALSE(op.IsDone());
    // Before the step the scene cannot even be found by name, so no caller sees it half built.
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").IsValid());

    bool completed = false;
    op.OnCompleted([&](AsyncOperation) { completed = true; });
    harness.Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(completed);
    Scene menu = SceneManager::GetSceneByName("Menu");
    ASSERT_TRUE(menu.IsLoaded());
    EXPECT_EQ(menu.RootCount(), 1);  // the child is not a root
    EXPECT_EQ(Woken::awakeCount, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot");  // additive loads keep the active scene
    EXPECT_EQ(SceneManager::SceneCount(), 2);
}

TEST_F(SceneTest, UnknownSceneGivesInvalidOperation) {
    // An unknown name is reported through the returned operation, which callers have to check
    // before they wait on it.
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nope").IsValid());
}

TEST_F(SceneTest, UnloadDestroysItsObjectsButNotKeptOnes) {
    SceneManager::LoadSceneAsync("Menu");
    harness.Step();
    Scene menu = SceneManager::GetSceneByName("Menu");
    Ref<GameObject> root = menu.GetRootGameObjects().front();
    GameObject* kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    Ref<GameObject> keptHandle = kept;

    int unloaded = 0;
    auto onUnloaded = Delegate<void(Scene)>::Keyed(this, [&](Scene) { ++unloaded; });
    SceneManager::SceneUnloaded().Add(onUnloaded);
    AsyncOperation op = SceneManager::UnloadSceneAsync(menu);
    // Requesting the unload destroys nothing yet; the root lives until the step.
    EXPECT_TRUE(root);
    harness.Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(root);
    EXPECT_FALSE(menu.IsValid());
    // Checked before the "Boot" load below, which unloads scenes too and may call the handler
    // again.
    EXPECT_EQ(unloaded, 1);
    SceneManager::LoadScene("Boot");  // single mode unloads the rest
    EXPECT_TRUE(keptHandle);
    // The handler captures a local by reference, so it must leave the event before the test
    // returns.
    SceneManager::SceneUnloaded().Remove(onUnloaded);
}

TEST_F(SceneTest, ObjectsMoveIntoANewlyCreatedScene) {
    SceneManager::LoadSceneAsync("Menu");
    harness.Step();
    Scene loaded = SceneManager::GetSceneByName("Menu");
    Scene renamed = SceneManager::CreateScene("Menu_01");
    ASSERT_TRUE(renamed.IsValid());
    for (GameObject* root : loaded.GetRootGameObjects()) SceneManager::MoveGameObjectToScene(root, renamed);
    // The roots have already moved out, so unloading the old scene no longer destroys them.
    SceneManager::UnloadSceneAsync(loaded);
    harness.Step();
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").IsValid());
    ASSERT_EQ(renamed.RootCount(), 1);
    GameObject* root = renamed.GetRootGameObjects().front();
    EXPECT_EQ(root->GetScene(), renamed);
    // Only roots are moved by hand; the child follows its parent into the new scene.
    EXPECT_EQ(root->GetTransform()->GetChild(0)->GetGameObject()->GetScene(), renamed);
    // The name is taken by a loaded scene, so a second one is refused with an invalid handle.
    EXPECT_FALSE(SceneManager::CreateScene("Menu_01").IsValid());
}

TEST_F(SceneTest, NewObjectsGoToTheActiveScene) {
    SceneManager::LoadSceneAsync("Menu");
    harness.Step();
    Scene menu = SceneManager::GetSceneByName("Menu");
    ASSERT_TRUE(SceneManager::SetActiveScene(menu));
    EXPECT_EQ(GameObject::Create("x")->GetScene(), menu);
}

}  // namespace
