// Children, scene roots and the start list give up members in constant time and close the
// gaps later: whatever is removed, in whatever way, what remains keeps its order, its
// indices and its calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

// Reads by index up to ChildCount(), so the names come out in sibling order, and a count that
// disagrees with the list shows up as a wrong vector.
std::vector<std::string> ChildNames(const Transform& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.GetChild(i)->GetGameObject()->Name());
    return names;
}

std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->Name());
    return names;
}

// Takes child or root `i` (of ten, named "0" to "9") out of its list.
struct Removal {
    // Shown in failure traces, and also compared as text in the scene roots test, so rewording the
    // third entry means changing that comparison too.
    const char* name;
    // A plain function pointer, which works because the lambdas below capture nothing. Only the
    // reparenting entry uses `elsewhere`.
    void (*remove)(GameObject& object, Transform* elsewhere);
};
const Removal kRemovals[] = {
    {"destroyed at the end of the frame", [](GameObject& o, Transform*) { Object::Destroy(&o); }},
    {"destroyed at once", [](GameObject& o, Transform*) { Object::DestroyImmediate(&o); }},
    {"moved under another parent", [](GameObject& o, Transform* elsewhere) { o.GetTransform()->SetParent(elsewhere, false); }},
};

TEST(HierarchyRemoval, ChildrenKeepOrderIndicesAndSiblingPlaces) {
    for (const Removal& removal : kRemovals) {
        SCOPED_TRACE(removal.name);
        Harness harness;
        Transform* parent = GameObject::Create("parent")->GetTransform();
        Transform* elsewhere = GameObject::Create("elsewhere")->GetTransform();
        std::vector<GameObject*> children;
        for (int i = 0; i < 10; ++i) {
            children.push_back(GameObject::Create(std::to_string(i)));
            children.back()->GetTransform()->SetParent(parent, false);
        }
        // Takes the first, the last and two neighbours, so gaps arise at both ends and side by
        // side. The numbers index the test's own vector, which doesn't shift as members leave.
        for (int i : {0, 3, 4, 9}) removal.remove(*children[static_cast<std::size_t>(i)], elsewhere);
        // Object::Destroy only takes effect at the end of a frame, so the list is compared after a
        // step for all three ways of removal.
        harness.Step();

        EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"1", "2", "5", "6", "7", "8"}));
        // Children 0, 3 and 4 stood before child 5, so its index drops from 5 to 2.
        EXPECT_EQ(children[5]->GetTransform()->GetSiblingIndex(), 2);
        EXPECT_EQ(parent->Find("7"), children[7]->GetTransform());
        EXPECT_EQ(parent->Find("4"), nullptr);

        // After more removals and a reordering, appends and sibling moves still land right.
        removal.remove(*children[1], elsewhere);
        harness.Step();
        // From 2 5 6 7 8, moving 8 to the front gives 8 2 5 6 7, and "late" goes to the end. Child
        // 2 is then taken out and put back at index 3, which gives 8 5 6 2 7 late.
        children[8]->GetTransform()->SetAsFirstSibling();
        GameObject* late = GameObject::Create("late");
        late->GetTransform()->SetParent(parent, false);
        children[2]->GetTransform()->SetSiblingIndex(3);
        harness.Step();
        EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"8", "5", "6", "2", "7", "late"}));
        for (int i = 0; i < parent->ChildCount(); ++i) EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
    }
}

TEST(HierarchyRemoval, SceneRootsKeepOrderAndSiblingPlaces) {
    for (const Removal& removal : kRemovals) {
        SCOPED_TRACE(removal.name);
        Harness harness;
        Transform* elsewhere = GameObject::Create("elsewhere")->GetTransform();
        std::vector<GameObject*> roots;
        for (int i = 0; i < 10; ++i) roots.push_back(GameObject::Create(std::to_string(i)));
        // Only the reparenting pass leaves roots[5] alive, so only that pass may use it again
        // further down.
        const bool moved = std::string(removal.name) == "moved under another parent";
        for (int i : {0, 5, 6}) removal.remove(*roots[static_cast<std::size_t>(i)], elsewhere);
        harness.Step();
        // "elsewhere" was created first and stays a root at index 0, which puts root 7 at index 5,
        // behind elsewhere, 1, 2, 3 and 4. Objects moved under it no longer count as roots: 11
        // less 3 is 8.
        EXPECT_EQ(RootNames(), (std::vector<std::string>{"elsewhere", "1", "2", "3", "4", "7", "8", "9"}));
        EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 8);
        EXPECT_EQ(roots[7]->GetTransform()->GetSiblingIndex(), 5);

        // A moved root lands where it was put; one that comes back is appended.
        roots[9]->GetTransform()->SetSiblingIndex(1);
        std::vector<std::string> expected{"elsewhere", "9", "1", "2", "3", "4", "7", "8"};
        if (moved) {
            roots[5]->GetTransform()->SetParent(nullptr, false);
            expected.push_back("5");
        }
        EXPECT_EQ(RootNames(), expected);
    }
}

// Records the names of the objects whose behaviour started.
class Starter : public MonoBehaviour {
public:
    // Static because AddComponent<Starter>() passes no arguments. It has to point at a live vector
    // before a step can run Start.
    static inline std::vector<std::string>* started = nullptr;
    void Start() override { started->push_back(GetGameObject()->Name()); }
};

TEST(HierarchyRemoval, BehavioursDestroyedBeforeTheirStartLeaveTheOthersStartingOnce) {
    Harness harness;
    std::vector<std::string> started;
    Starter::started = &started;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(GameObject::Create(std::to_string(i)));
        objects.back()->AddComponent<Starter>();
    }
    // Gone before their first frame: half of the objects, and one more behaviour alone.
    for (int i = 0; i < 12; i += 2) Object::DestroyImmediate(objects[static_cast<std::size_t>(i)]);
    // Destroys the component alone: object 5 stays, but its name must not be recorded. With the
    // even objects gone too, 1, 3, 7, 9 and 11 are left.
    Object::DestroyImmediate(objects[5]->GetComponent<Starter>());
    // The extra steps would reveal a behaviour that starts twice, as its name would be recorded
    // again.
    harness.Step();
    harness.Step();
    harness.Step();
    EXPECT_EQ(started, (std::vector<std::string>{"1", "3", "7", "9", "11"}));
    // The vector is local to this test, so the static pointer must not outlive it.
    Starter::started = nullptr;
}

// Delayed destroys wait their turn, every frame, while earlier ones go.
TEST(HierarchyRemoval, DelayedDestroysGoAtTheirTimeWhileOthersWait) {
    Harness harness;
    Transform* parent = GameObject::Create("parent")->GetTransform();
    // A Ref can still be asked after its object is destroyed, when Get() gives null; a raw pointer
    // would dangle.
    std::vector<Ref<GameObject>> pieces;
    for (int i = 0; i < 6; ++i) {
        GameObject* piece = GameObject::Create(std::to_string(i));
        piece->GetTransform()->SetParent(parent, false);
        pieces.emplace_back(piece);
        // The delays run from 0.1 for piece 0 to 0.6 for piece 5.
        Object::Destroy(piece, 0.1f * static_cast<float>(i + 1));
    }
    auto alive = [&] {
        std::vector<bool> out;
        for (auto& piece : pieces) out.push_back(piece.Get() != nullptr);
        return out;
    };
    harness.Step(1, 0.15f);
    EXPECT_EQ(alive(), (std::vector<bool>{false, true, true, true, true, true}));
    // 0.35 has now passed in total, so the pieces due at 0.2 and 0.3 go and the one due at 0.4
    // waits. The steps end midway between two due times, which keeps float rounding from deciding
    // the result.
    harness.Step(1, 0.2f);
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"3", "4", "5"}));
    harness.Step(1, 1.0f);
    EXPECT_EQ(parent->ChildCount(), 0);
}

} // namespace
