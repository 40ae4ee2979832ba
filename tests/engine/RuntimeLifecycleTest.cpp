// The lifecycle order the game relies on: wake inside AddComponent, start on the next
// frame, deferred destroy, null handles after destruction, activation and enabling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

// Checks the order of lifecycle calls by having a behaviour append "tag:call" lines to one list
// and comparing that whole list after an action. The fixture points this global at its own list
// before a test body runs and clears it afterwards, so components need no link to the test. Tests
// step the harness to run frames and then take the calls, which also empties the list, so a
// comparison covers only what happened since the last take.
std::vector<std::string>* g_calls = nullptr;

// Records every lifecycle call it receives into the shared call list.
class Recorder : public MonoBehaviour {
public:
    explicit Recorder(std::string name = "r") : tag(std::move(name)) {}
    std::string tag;
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& call) {
        // Calls that arrive once TearDown has cleared the pointer, such as any made while the
        // harness is destroyed, are dropped here.
        if (g_calls) g_calls->push_back(tag + ":" + call);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // Empties the member in place, so the address held in g_calls stays valid for the calls that
    // follow.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    // Declared after the list, so it is destroyed first. It is built before SetUp and destroyed
    // after TearDown, both while g_calls is null.
    Harness harness;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, Lifecycle_WakeRunsInsideAddAndStartOnTheNextFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(TakeCalls(), (Calls{"r:Awake", "r:OnEnable"}));

    harness.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"r:Start", "r:Update", "r:LateUpdate"}));
    // A second frame shows that Start is not repeated.
    harness.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"r:Update", "r:LateUpdate"}));
}

// A component added during an Update starts on the next frame, not in the current one.
class Spawner : public MonoBehaviour {
public:
    bool spawned = false;
    void Update() override {
        // Without this guard every frame would add another recorder, and the second step would log
        // the wake calls of a new one.
        if (spawned) return;
        spawned = true;
        GetGameObject()->AddComponent<Recorder>("child");
    }
};

TEST_F(LifecycleTest, Lifecycle_ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    harness.Step();  // Spawner starts, then its Update adds the recorder
    // Neither Start nor LateUpdate shows up, though the recorder was added before the frame's
    // LateUpdate calls.
    EXPECT_EQ(TakeCalls(), (Calls{"child:Awake", "child:OnEnable"}));
    harness.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"child:Start", "child:Update", "child:LateUpdate"}));
}

TEST_F(LifecycleTest, Destroy_TakesEffectAtEndOfFrameAndHandlesReadNull) {
    GameObject* go = GameObject::Create("doomed");
    Ref<Recorder> recorder = go->AddComponent<Recorder>();
    Ref<GameObject> handle = go;
    Ref<Transform> transform = go->GetTransform();
    harness.Step();
    // Drops the wake and first-frame calls, so the list compared below holds the last frame alone.
    TakeCalls();

    Object::Destroy(go);
    EXPECT_TRUE(handle);  // still alive until the frame ends
    EXPECT_TRUE(handle->IsMarkedForDestroy());
    harness.Step();
    // A marked object still gets its full frame; the disable and destroy calls come after
    // LateUpdate.
    EXPECT_EQ(TakeCalls(), (Calls{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(transform);
    // A dead handle tests false and also reports why, and going through it throws instead of
    // returning the object.
    EXPECT_TRUE(handle.IsDestroyed());
    EXPECT_THROW(handle->Name(), NullReferenceException);
}

TEST_F(LifecycleTest, Destroy_WithDelayWaitsForScaledTime) {
    Ref<GameObject> go = GameObject::Create("later");
    Object::Destroy(go, 0.5f);
    harness.Step(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(go);
    // The delay ends at step 25 (25 x 0.02 = 0.5). One step more keeps float rounding in the
    // summed time from deciding the result.
    harness.Step(6, 0.02f);  // 0.52 s
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, Destroy_ParentTakesChildrenAndCallsEveryComponent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    Ref<GameObject> childHandle = child;
    TakeCalls();

    Object::DestroyImmediate(parent);
    // The whole tree is disabled before the first OnDestroy, parent ahead of child in both passes.
    // No step is needed, because the destroy is immediate.
    EXPECT_EQ(TakeCalls(), (Calls{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(childHandle);
}

TEST_F(LifecycleTest, Activation_InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    // Added only once the child sits under the inactive parent; on an active object the recorder
    // would wake inside AddComponent.
    child->AddComponent<Recorder>();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"r:Awake", "r:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(TakeCalls(), (Calls{"r:OnDisable"}));
    harness.Step();
    EXPECT_TRUE(TakeCalls().empty());  // no Start or Update while inactive
    parent->SetActive(true);
    harness.Step();
    // The first activation ended before any frame ran, so Start was still owed and comes now.
    // Awake is not repeated.
    EXPECT_EQ(TakeCalls(), (Calls{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, Enabled_SwitchCallsEnableAndDisableOnlyOnChange) {
    auto* recorder = GameObject::Create("a")->AddComponent<Recorder>();
    TakeCalls();
    recorder->SetEnabled(false);
    recorder->SetEnabled(false);
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    harness.Step();
    recorder->SetEnabled(true);
    // One OnDisable for two SetEnabled(false) calls, and nothing from the frame stepped while
    // disabled.
    EXPECT_EQ(TakeCalls(), (Calls{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(LifecycleTest, Templates_BuildBeforeWakeAndKeepLocalPlacement) {
    struct Configured : MonoBehaviour {
        int value = 0;
        // Tells the failures apart: -1 means Awake never ran, 0 means it ran inside AddComponent,
        // before the builder set the value to 7.
        int valueAtAwake = -1;
        void Awake() override { valueAtAwake = value; }
    };
    harness.RegisterTemplate("Prefabs/thing", [](GameObject& root) {
        root.GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
        root.AddComponent<Configured>()->value = 7;
        GameObject* child = GameObject::Create("part");
        child->GetTransform()->SetParent(root.GetTransform(), false);
    });
    GameObject* parent = GameObject::Create("holder");
    parent->GetTransform()->SetLocalPosition(Vector3(10, 0, 0));
    const Template* source = Template::Find("Prefabs/thing");
    ASSERT_NE(source, nullptr);

    GameObject* copy = GameObject::Instantiate(source, parent->GetTransform());
    EXPECT_EQ(copy->Name(), "thing");
    EXPECT_EQ(copy->GetComponent<Configured>()->valueAtAwake, 7);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    // The parent's 10 is added to the local x of 1, while the local position itself stays as the
    // builder set it.
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(11, 2, 3));
    EXPECT_NE(copy->GetTransform()->Find("part"), nullptr);
    GameObject* second = GameObject::Instantiate(source);
    EXPECT_NE(second, copy);
}

TEST_F(LifecycleTest, Pause_AndQuitReachEveryActiveBehaviourThenEverythingIsDestroyed) {
    GameObject* kept = GameObject::Create("kept");
    Object::DontDestroyOnLoad(kept);
    kept->AddComponent<Recorder>("kept");
    GameObject::Create("plain")->AddComponent<Recorder>("plain");
    Ref<GameObject> keptHandle = kept;
    TakeCalls();

    harness.Pause();
    EXPECT_EQ(TakeCalls(), (Calls{"kept:Pause(true)", "plain:Pause(true)"}));
    harness.Quit();
    Calls calls = TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "kept:Quit");
    EXPECT_EQ(calls[1], "plain:Quit");
    // Only the two Quit calls have a fixed place; the destroy call may come anywhere in the list.
    // Being kept across loads does not spare an object from quitting.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "kept:OnDestroy"), calls.end());
    EXPECT_FALSE(keptHandle);
}

TEST_F(LifecycleTest, Components_FoundByInterfaceInChildrenAndParents) {
    // Has no engine base, so a lookup by this type has to go by what the component really is.
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Marked : MonoBehaviour, Marker {};
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->GetTransform()->SetParent(root->GetTransform());
    Marked* marked = hidden->AddComponent<Marked>();
    hidden->SetActive(false);

    // Searches skip inactive objects unless the last argument is true, so the same component is
    // first missed and then found.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marked);
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(true), hidden->GetTransform());
    EXPECT_EQ(GameObject::FindObjectOfType<Marked>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Marked>(true), marked);
}

}  // namespace
