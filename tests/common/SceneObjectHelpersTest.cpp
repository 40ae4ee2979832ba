// Scene-object helpers: finding a scene's root component, walking hierarchies for
// components, attaching template copies, destroying children, component lookup from any
// object, and the transform and layer helpers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/extensions/EngineClassesExtensions.h"
#include "common/extensions/SceneObjectExtension.h"
#include "common/extensions/TransformExtension.h"
#include "common/helpers/CommonUtilityObjects.h"
#include "common/helpers/ComponentHelper.h"
#include "common/pools/PrefabHelper.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"

namespace {

// Checks the static scene, hierarchy and transform helpers by building small object trees and
// comparing what each call returns or changes. The two marker components carry no behaviour, so a
// lookup can tell them apart by type alone, and the second one mostly serves as the type that is
// not there. Trees are built with the fixture's Child method, whose call order sets the sibling
// order that the ordered results depend on. Destroying objects and unloading a scene take effect
// only when a frame runs, so those tests step the harness before they look at the outcome.
class Marker : public Engine::Behaviour {};
class OtherMarker : public Engine::Behaviour {};

class SceneObjectHelpersTest : public ::testing::Test {
protected:
    // Appends the new object after the parent's existing children, so the first call for a parent
    // yields the child that walks reach first.
    Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }

    Engine::Harness harness;
};

// --- root components of scenes ---

TEST_F(SceneObjectHelpersTest, RootComponent_PrefersActiveObjectsOfThatSceneOnly) {
    harness.RegisterScene("Dialog", [](Engine::Scene) {
        // The inactive object is created before the active one, so a search that took the first
        // match whatever its state would return "hidden" and fail the test.
        Engine::GameObject* hidden = Engine::GameObject::Create("hidden");
        hidden->AddComponent<Marker>();
        hidden->SetActive(false);
        Engine::GameObject::Create("shown")->AddComponent<Marker>();
    });
    // Created before the dialog is loaded, so it belongs to a different scene. It is active and
    // has the component, which makes it a wrong answer for a search that ignores the scene.
    Engine::GameObject::Create("elsewhere")->AddComponent<Marker>();
    // Additive loading keeps the scene that holds "elsewhere"; a single load would replace it and
    // leave nothing to confuse the search with.
    Engine::Scene dialog = Engine::SceneManager::LoadScene("Dialog", Engine::LoadSceneMode::Additive);

    Marker* root = EngineClassesExtensions::GetRootComponent<Marker>(dialog);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetGameObject()->Name(), "shown");
}

TEST_F(SceneObjectHelpersTest, RootComponent_FallsBackToInactiveObjectsOfThatScene) {
    harness.RegisterScene("Dialog", [](Engine::Scene) {
        Engine::GameObject* hidden = Engine::GameObject::Create("hidden");
        hidden->AddComponent<Marker>();
        hidden->SetActive(false);
    });
    Engine::Scene dialog = Engine::SceneManager::LoadScene("Dialog", Engine::LoadSceneMode::Additive);
    // The only match in the scene is inactive, so the preference for active objects must give way
    // to a second choice instead of ending in null.
    Marker* root = EngineClassesExtensions::GetRootComponent<Marker>(dialog);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetGameObject()->Name(), "hidden");
}

TEST_F(SceneObjectHelpersTest, RootComponent_OfASceneNotLoadedIsNull) {
    harness.RegisterScene("Dialog", [](Engine::Scene) { Engine::GameObject::Create("root")->AddComponent<Marker>(); });
    Engine::Scene dialog = Engine::SceneManager::LoadScene("Dialog", Engine::LoadSceneMode::Additive);
    Engine::SceneManager::UnloadSceneAsync(dialog);
    // The unload is asynchronous and completes during this step. The handle in dialog outlives the
    // scene it names, and looking through it must then give null, as a default-constructed handle
    // does.
    harness.Step();
    EXPECT_EQ(EngineClassesExtensions::GetRootComponent<Marker>(dialog), nullptr);
    EXPECT_EQ(EngineClassesExtensions::GetRootComponent<Marker>(Engine::Scene()), nullptr);
}

// --- hierarchy walks ---

TEST_F(SceneObjectHelpersTest, FindInChildren_PrefersSelfThenFirstChildSubtreeBeforeSecondChild) {
    Engine::GameObject* root = Engine::GameObject::Create("root");
    Engine::GameObject* first = Child("first", root);
    Engine::GameObject* deep = Child("deep", first);
    Engine::GameObject* second = Child("second", root);
    deep->AddComponent<Marker>();
    second->AddComponent<Marker>();
    // Turning off the first branch also makes "deep" inactive in the hierarchy. It is still
    // expected below, so this walk does not filter by activity.
    first->SetActive(false);

    // The walk goes depth first: root has no match yet, then first and its child "deep" are
    // visited before second, although second is nearer to the root.
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(root)->GetGameObject(), deep);
    root->AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(root)->GetGameObject(), root);
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(nullptr), nullptr);

    std::vector<Marker*> all;
    // The results go into the caller's vector in the order of the walk: the object itself, then
    // each child's whole subtree in sibling order.
    SceneObjectExtension::FindComponentsInChildren(root, all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->GetGameObject(), root);
    EXPECT_EQ(all[1]->GetGameObject(), deep);
    EXPECT_EQ(all[2]->GetGameObject(), second);
}

TEST_F(SceneObjectHelpersTest, OnlyInParent_SkipsInactiveAncestorsAndNeverAnswersSelf) {
    Engine::GameObject* top = Engine::GameObject::Create("top");
    Engine::GameObject* middle = Child("middle", top);
    Engine::GameObject* leaf = Child("leaf", middle);
    auto* topMarker = top->AddComponent<Marker>();
    leaf->AddComponent<Marker>();
    auto* middleMarker = middle->AddComponent<Marker>();

    // The leaf has a marker of its own, which must not be returned; the nearest one above it is on
    // middle.
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(leaf), middleMarker);
    // The top object has the component but no parent, so there is nothing to search and the answer
    // is null.
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(top), nullptr);
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<OtherMarker>(leaf), nullptr);

    // An inactive parent is passed over for the first active ancestor above it.
    middle->SetActive(false);
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(leaf), topMarker);
    // This variant does start at the object itself, and it accepts the leaf even though its
    // inactive parent makes it inactive in the hierarchy.
    EXPECT_EQ(SceneObjectExtension::FindComponentInParent<Marker>(leaf)->GetGameObject(), leaf);
}

TEST_F(SceneObjectHelpersTest, RequiredComponent_AddsOnceAndReusesTheStoredReference) {
    Engine::GameObject* go = Engine::GameObject::Create("go");
    Marker* stored = nullptr;
    // The pointer is passed by reference and works as a cache: while it is null the component is
    // fetched or added and then stored.
    Marker* added = SceneObjectExtension::GetRequiredComponent(go, stored);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(stored, added);
    EXPECT_EQ(SceneObjectExtension::GetRequiredComponent(go, stored), added);
    // One component after two calls shows that the second call did not add another.
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneObjectHelpersTest, LayerRecursively_ReachesEveryDescendant) {
    Engine::GameObject* root = Engine::GameObject::Create("root");
    // The inner call runs first and creates middle, which then becomes the parent of the leaf:
    // root > middle > leaf. Checking the leaf therefore proves that the layer goes deeper than
    // direct children.
    Engine::GameObject* leaf = Child("leaf", Child("middle", root));
    SceneObjectExtension::SetLayerRecursively(root, 5);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(leaf->Layer(), 5);
    // A null root is accepted and does nothing.
    SceneObjectExtension::SetLayerRecursively(nullptr, 5);
}

// --- template copies ---

TEST_F(SceneObjectHelpersTest, AppendTo_PutsTheObjectAtItsParentAndTakesTheLayerOnlyWhenAsked) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    parent->SetLayer(8);
    parent->GetTransform()->SetPosition(Engine::Vector3(3, 4, 5));
    parent->GetTransform()->SetLocalScale(Engine::Vector3(2, 2, 2));
    for (bool setLayer : {false, true}) {
        Engine::GameObject* obj = Engine::GameObject::Create("obj");
        obj->SetLayer(1);
        Engine::GameObject* grandchild = Child("grandchild", obj);
        grandchild->SetLayer(1);
        // Position and scale start away from their defaults, so the zero and one expected below
        // can only come from AppendTo resetting them.
        obj->GetTransform()->SetPosition(Engine::Vector3(-1, 7, 2));
        obj->GetTransform()->SetLocalScale(Engine::Vector3(5, 5, 5));

        Cairn::Helpers::PrefabHelper::AppendTo(parent, obj, setLayer);
        EXPECT_EQ(obj->GetTransform()->Parent(), parent->GetTransform());
        EXPECT_EQ(obj->Layer(), setLayer ? 8 : 1);
        // The layer is applied to the attached object alone. Its child stays on layer 1 in both
        // rounds, unlike with SetLayerRecursively.
        EXPECT_EQ(grandchild->Layer(), 1);
        // The values are local to the parent: local zero puts the object at the parent's (3, 4,
        // 5), and local scale one lets it take on the parent's doubled size.
        EXPECT_EQ(obj->GetTransform()->LocalPosition(), Engine::Vector3(0, 0, 0));
        EXPECT_EQ(obj->GetTransform()->LocalScale(), Engine::Vector3(1, 1, 1));
    }
}

TEST_F(SceneObjectHelpersTest, LoadPrefab_MissingIsNullOtherKindIsATypeErrorTemplateIsAttached) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    EXPECT_EQ(Cairn::Helpers::PrefabHelper::LoadPrefab<Marker>("Prefabs/Nothing", parent), nullptr);

    // Adopt takes over the unique_ptr and gives back a plain pointer, so the runtime owns the
    // asset while Resources refers to it by path.
    auto* text = harness.GetRuntime().Adopt(std::make_unique<Engine::TextAsset>("x", "Notes"));
    Engine::Resources::Register("Prefabs/Notes", text);
    // An asset that exists but is not a template is reported by an exception, whereas a path with
    // nothing behind it gives null.
    EXPECT_THROW(Cairn::Helpers::PrefabHelper::LoadPrefab<Marker>("Prefabs/Notes", parent), std::bad_cast);
    Engine::Resources::Register("Prefabs/Notes", nullptr);

    harness.RegisterTemplate("Prefabs/Cell", [](Engine::GameObject& root) { root.AddComponent<Marker>(); });
    Marker* cell = Cairn::Helpers::PrefabHelper::LoadPrefab<Marker>("Prefabs/Cell", parent);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetGameObject()->GetTransform()->Parent(), parent->GetTransform());
    // The template exists but its root lacks the requested component, so the result is null;
    // EngineClassesExtensions::Instantiate throws for the same case.
    EXPECT_EQ(Cairn::Helpers::PrefabHelper::Instantiate<OtherMarker>(Engine::Template::Find("Prefabs/Cell"), parent), nullptr);
    EXPECT_EQ(Cairn::Helpers::PrefabHelper::Instantiate(nullptr, parent), nullptr);
}

TEST_F(SceneObjectHelpersTest, InstantiateByPath_KeepsTemplatePlacementUnderParentAndRefusesMissing) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    parent->GetTransform()->SetPosition(Engine::Vector3(10, 0, 0));
    harness.RegisterTemplate("Prefabs/Cell", [](Engine::GameObject& root) {
        root.AddComponent<Marker>();
        root.GetTransform()->SetLocalPosition(Engine::Vector3(1, 2, 3));
    });
    Marker* cell = EngineClassesExtensions::Instantiate<Marker>("Prefabs/Cell", parent->GetTransform());
    // The template's local position is kept, so under a parent at x = 10 the copy stands at x = 11
    // in the world. PrefabHelper::AppendTo would set it to local zero instead.
    EXPECT_EQ(cell->GetTransform()->LocalPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(cell->GetTransform()->Parent(), parent->GetTransform());

    EXPECT_THROW(EngineClassesExtensions::Instantiate<Marker>("Prefabs/Missing", parent->GetTransform()), std::invalid_argument);
    // The path is valid here and only the component type is wrong; both failures use the same
    // exception type.
    EXPECT_THROW(EngineClassesExtensions::Instantiate<OtherMarker>("Prefabs/Cell", parent->GetTransform()), std::invalid_argument);
    // The one child is the copy from the successful call, so neither refused call leaves an object
    // attached to the parent.
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);
}

TEST_F(SceneObjectHelpersTest, FillParent_StretchesRectsAndLeavesPlainTransforms) {
    Engine::GameObject* panel = Engine::GameObject::CreateUI("panel");
    // CreateUI gives the object a RectTransform, which is what makes this static_cast valid; a
    // plain Create would not.
    auto* rect = static_cast<Engine::RectTransform*>(panel->GetTransform());
    rect->SetSizeDelta(Engine::Vector2(40, 30));
    rect->SetLocalScale(Engine::Vector3(2, 2, 2));
    EngineClassesExtensions::FillParent(rect);
    // Anchors at the parent's corners (0, 0) and (1, 1) with zero offsets make the rectangle match
    // its parent exactly, so the 40 by 30 size delta no longer has an effect.
    EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(rect->OffsetMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->LocalScale(), Engine::Vector3(1, 1, 1));

    Engine::GameObject* plain = Engine::GameObject::Create("plain");
    plain->GetTransform()->SetLocalScale(Engine::Vector3(2, 2, 2));
    EngineClassesExtensions::FillParent(plain->GetTransform());
    // Without a RectTransform there are no anchors to stretch, and the scale is left alone too
    // rather than being reset to one.
    EXPECT_EQ(plain->GetTransform()->LocalScale(), Engine::Vector3(2, 2, 2));
}

// --- destroying and listing children ---

TEST_F(SceneObjectHelpersTest, DestroyAllChildren_SchedulesEveryChildForTheEndOfTheFrame) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    // A Ref reads as null once its object is destroyed, so the outcome can be checked after the
    // step; plain pointers would dangle by then.
    std::vector<Engine::Ref<Engine::GameObject>> children;
    for (const char* name : {"a", "b", "c"}) children.emplace_back(Child(name, parent));
    CommonUtility::DestroyAllChildrens(parent->GetTransform());
    // Destruction is only scheduled at this point, so code running later in the same frame still
    // sees all three children.
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 3);
    harness.Step();
    for (const auto& child : children) EXPECT_EQ(child.Get(), nullptr);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
}

TEST_F(SceneObjectHelpersTest, DestroyAllChildrenOfType_TakesActiveMatchesAtOrUnderTheParent) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    Engine::Ref<Engine::GameObject> marked = Child("marked", parent);
    marked->AddComponent<Marker>();
    Engine::Ref<Engine::GameObject> hidden = Child("hidden", parent);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    Engine::Ref<Engine::GameObject> plain = Child("plain", parent);
    // Of the three children only "marked" qualifies: "hidden" has the component but is inactive,
    // and "plain" is active but has no marker.
    CommonUtility::DestroyAllChildrens<Marker>(parent->GetTransform());
    harness.Step();
    EXPECT_EQ(marked.Get(), nullptr);
    EXPECT_NE(hidden.Get(), nullptr);
    EXPECT_NE(plain.Get(), nullptr);

    // The parent's own match goes too, and its whole hierarchy with it.
    Engine::Ref<Engine::GameObject> parentRef = parent;
    parent->AddComponent<Marker>();
    CommonUtility::DestroyAllChildrens<Marker>(parent->GetTransform());
    harness.Step();
    EXPECT_EQ(parentRef.Get(), nullptr);
    // The hidden child was passed over as a match of its own, but it cannot outlive its parent.
    EXPECT_EQ(hidden.Get(), nullptr);
}

TEST_F(SceneObjectHelpersTest, FirstLevelChildren_ListsDirectChildrenOnlyAndInactiveOnRequest) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    parent->AddComponent<Marker>();
    Engine::GameObject* direct = Child("direct", parent);
    direct->AddComponent<Marker>();
    Child("grandchild", direct)->AddComponent<Marker>();
    Engine::GameObject* hidden = Child("hidden", parent);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);

    // The count of 1 is "direct" alone: the parent's own marker, the grandchild's marker and the
    // inactive child are all left out.
    EXPECT_EQ(CommonUtility::GetFirstLevelChildrens<Marker>(parent->GetTransform(), false).size(), 1u);
    // Asking for inactive objects adds "hidden" but still not the grandchild, and the list keeps
    // sibling order.
    auto all = CommonUtility::GetFirstLevelChildrens<Marker>(parent->GetTransform(), true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetGameObject(), direct);
    EXPECT_EQ(all[1]->GetGameObject(), hidden);
}

// --- lookups and names ---

TEST_F(SceneObjectHelpersTest, ComponentHelper_FindsFromItselfItsObjectOrItsSibling) {
    Engine::GameObject* go = Engine::GameObject::Create("go");
    auto* marker = go->AddComponent<Marker>();
    auto* other = go->AddComponent<OtherMarker>();
    auto* text = harness.GetRuntime().Adopt(std::make_unique<Engine::TextAsset>("x", "asset"));
    struct Case {
        const char* what;
        Engine::Object* from;
        Marker* expected;
    };
    const Case cases[] = {
        {"the component itself", marker, marker},
        {"its scene object", go, marker},
        {"a sibling component", other, marker},
        {"an asset", text, nullptr},
        {"null", nullptr, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(Cairn::Helpers::ComponentHelper::GetComponent<Marker>(c.from), c.expected) << c.what;
    // Both components on the object derive from Behaviour, so both would fit; the one added first
    // is returned.
    EXPECT_EQ(Cairn::Helpers::ComponentHelper::GetComponentInterface<Engine::Behaviour>(go), marker);
}

TEST_F(SceneObjectHelpersTest, FullTransformName_IsThePathFromTheRoot) {
    Engine::GameObject* a = Engine::GameObject::Create("A");
    Engine::GameObject* c = Child("C", Child("B", a));
    EXPECT_EQ(TransformExtension::FullTransformName(a->GetTransform()), "/A");
    EXPECT_EQ(TransformExtension::FullTransformName(c->GetTransform()), "/A/B/C");
    // A null transform gives an empty string, without the leading slash that every real path has.
    EXPECT_EQ(TransformExtension::FullTransformName(nullptr), "");
}

TEST_F(SceneObjectHelpersTest, PositionComponentSetters_ReplaceOneComponentInTheirSpace) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    parent->GetTransform()->SetPosition(Engine::Vector3(10, 20, 30));
    Engine::Transform* t = Child("t", parent)->GetTransform();
    t->SetLocalPosition(Engine::Vector3(1, 2, 3));

    TransformExtension::SetLocalPositionY(t, 9);
    EXPECT_EQ(t->LocalPosition(), Engine::Vector3(1, 9, 3));
    // With the parent at (10, 20, 30) the world position is (11, 29, 33). Setting world x to 0
    // makes local x equal 0 - 10 = -10, while y and z keep their values in both spaces.
    TransformExtension::SetGlobalPositionX(t, 0);
    EXPECT_EQ(t->Position(), Engine::Vector3(0, 29, 33));
    EXPECT_EQ(t->LocalPosition(), Engine::Vector3(-10, 9, 3));
}

TEST_F(SceneObjectHelpersTest, AllObjectsInScene_ListsInactiveOnesToo) {
    Engine::GameObject::Create("a")->AddComponent<Marker>();
    Engine::GameObject* hidden = Engine::GameObject::Create("b");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(SceneObjectExtension::GetAllObjectsInScene<Marker>().size(), 2u);
    // This overload receives the component type as a runtime value instead of a template argument
    // and must find the same two objects.
    EXPECT_EQ(SceneObjectExtension::GetAllObjectsInScene(SceneObjectExtension::ComponentType::Of<Marker>()).size(), 2u);
}

} // namespace
