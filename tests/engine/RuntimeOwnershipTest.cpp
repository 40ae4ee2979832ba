// The runtime owns scene objects and assets apart and reuses the places freed objects leave:
// whatever was freed before, handles of the living keep their objects, the unused-asset sweep
// frees assets only and in the order they were made, teardown frees the last made first, and
// behaviours reached without a type test get every call even behind another base class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Harness.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Engine;

// An asset that writes its name to a shared log when it is freed.
class Tracked : public Object {
public:
    Tracked(std::string name, std::shared_ptr<std::vector<std::string>> log) : Object(std::move(name)), _log(std::move(log)) {}
    ~Tracked() override { _log->push_back(Name()); }

private:
    std::shared_ptr<std::vector<std::string>> _log;
};

Tracked* MakeTracked(const std::string& name, const std::shared_ptr<std::vector<std::string>>& log) {
    return Runtime::Instance()->Adopt(std::make_unique<Tracked>(name, log));
}

// Makes "a" to "d", frees "a" and "b" at once, then makes "e" and "f" in their places.
std::vector<Ref<Tracked>> MadeOverFreedPlaces(const std::shared_ptr<std::vector<std::string>>& log) {
    std::vector<Ref<Tracked>> made;
    for (const char* name : {"a", "b", "c", "d"}) made.emplace_back(MakeTracked(name, log));
    Object::DestroyImmediate(made[0].Get());
    Object::DestroyImmediate(made[1].Get());
    for (const char* name : {"e", "f"}) made.emplace_back(MakeTracked(name, log));
    return made;
}

TEST(RuntimeOwnership, FreedPlacesGoToNewObjectsAndTheLivingKeepTheirs) {
    Harness harness;
    auto log = std::make_shared<std::vector<std::string>>();
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Transform>> transforms;
    for (int i = 0; i < 6; ++i) {
        objects.emplace_back(GameObject::Create("object" + std::to_string(i)));
        transforms.emplace_back(objects.back()->GetTransform());
    }
    std::vector<Ref<Tracked>> assets = MadeOverFreedPlaces(log);
    Object::DestroyImmediate(objects[1].Get());
    Object::Destroy(objects[3].Get());
    harness.Step();
    for (int i = 0; i < 4; ++i) objects.emplace_back(GameObject::Create("later" + std::to_string(i)));
    Tracked* g = MakeTracked("g", log);

    for (int i : {1, 3}) {
        EXPECT_FALSE(objects[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(transforms[static_cast<std::size_t>(i)]) << i;
    }
    for (int i : {0, 2, 4, 5}) {
        ASSERT_TRUE(objects[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(objects[static_cast<std::size_t>(i)]->Name(), "object" + std::to_string(i));
        EXPECT_EQ(objects[static_cast<std::size_t>(i)]->GetTransform(), transforms[static_cast<std::size_t>(i)].Get());
    }
    for (std::size_t i = 6; i < objects.size(); ++i) EXPECT_TRUE(objects[i]) << i;
    EXPECT_EQ(*log, (std::vector<std::string>{"a", "b"}));

    // Freeing a newer object takes only it.
    Object::DestroyImmediate(g);
    Object::DestroyImmediate(assets[4].Get());
    EXPECT_EQ(*log, (std::vector<std::string>{"a", "b", "g", "e"}));
    EXPECT_TRUE(assets[2] && assets[3] && assets[5]);
    for (std::size_t i : {0u, 2u, 4u, 5u}) EXPECT_TRUE(objects[i]) << i;
}

TEST(RuntimeOwnership, TheSweepFreesUnusedAssetsInMadeOrderAndNoSceneObject) {
    Harness harness;
    auto log = std::make_shared<std::vector<std::string>>();
    std::vector<Ref<Tracked>> assets = MadeOverFreedPlaces(log);
    // Scene objects nobody holds a handle to stay.
    std::weak_ptr<detail::LifeToken> object = GameObject::Create("unheld")->LifeToken();
    Ref<Tracked> kept = assets[3];
    assets.clear();
    log->clear();

    Runtime::Instance()->UnloadUnusedAssets();
    EXPECT_EQ(*log, (std::vector<std::string>{"c", "e", "f"}));
    EXPECT_TRUE(kept);
    auto life = object.lock();
    ASSERT_TRUE(life && life->object);

    kept.Reset();
    Runtime::Instance()->UnloadUnusedAssets();
    EXPECT_EQ(*log, (std::vector<std::string>{"c", "e", "f", "d"}));
}

TEST(RuntimeOwnership, TeardownFreesWhatIsLeftLastMadeFirst) {
    auto log = std::make_shared<std::vector<std::string>>();
    {
        Harness harness;
        std::vector<Ref<Tracked>> assets = MadeOverFreedPlaces(log);
        log->clear();
        MakeTracked("g", log);
    }
    EXPECT_EQ(*log, (std::vector<std::string>{"g", "f", "e", "d", "c"}));
}

TEST(RuntimeOwnership, AnObjectTheRuntimeDoesNotOwnReadsNullButStays) {
    Harness harness;
    auto log = std::make_shared<std::vector<std::string>>();
    MakeTracked("owned", log);
    Tracked outside("outside", log);
    Ref<Tracked> handle(&outside);
    Object::DestroyImmediate(&outside);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(outside.Name(), "outside");
}

// A base that comes before the engine's in the class's bases, so the behaviour does not
// start the object.
struct Labelled {
    virtual ~Labelled() = default;
    virtual std::string Label() const = 0;
    long padding[3] = {1, 2, 3};
};

class Listener : public Labelled, public MonoBehaviour {
public:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    std::string Label() const override { return "listener"; }
    Routine Ticks() {
        for (;;) {
            log->push_back("tick");
            co_await NextFrame();
        }
    }

protected:
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

// A behaviour without routines, beside it.
class Plain : public Behaviour {
public:
    std::shared_ptr<std::vector<std::string>> log;

protected:
    void OnDisable() override { log->push_back("Plain.OnDisable"); }
    void OnDestroy() override { log->push_back("Plain.OnDestroy"); }
};

struct Ending {
    const char* name;
    bool wholeObject;
    // Destroyed at the end of the next frame, after its routine ticked once more.
    bool deferred;
    void (*end)(GameObject& object, Listener& listener);
};
const Ending kEndings[] = {
    {"object destroyed at the end of the frame", true, true, [](GameObject& o, Listener&) { Object::Destroy(&o); }},
    {"object destroyed at once", true, false, [](GameObject& o, Listener&) { Object::DestroyImmediate(&o); }},
    {"behaviour destroyed at once", false, false, [](GameObject&, Listener& l) { Object::DestroyImmediate(&l); }},
    {"behaviour destroyed at the end of the frame", false, true, [](GameObject&, Listener& l) { Object::Destroy(&l); }},
};

TEST(RuntimeOwnership, ABehaviourBehindAnotherBaseGetsEveryCall) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        Harness harness;
        GameObject* object = GameObject::Create("listener");
        Listener* listener = object->AddComponent<Listener>();
        Plain* plain = object->AddComponent<Plain>();
        plain->log = listener->log;
        std::shared_ptr<std::vector<std::string>> log = listener->log;
        EXPECT_EQ(object->GetComponent<Labelled>()->Label(), "listener");
        listener->StartCoroutine(listener->Ticks());
        harness.Step(2);
        object->SetActive(false);
        harness.Step();
        object->SetActive(true);
        listener->StartCoroutine(listener->Ticks());
        Ref<Listener> handle(listener);
        Ref<Plain> plainHandle(plain);
        ending.end(*object, *listener);
        harness.Step(2);

        EXPECT_FALSE(handle);
        EXPECT_EQ(static_cast<bool>(plainHandle), !ending.wholeObject);
        std::vector<std::string> expected{"Awake", "OnEnable", "tick", "Start", "tick", "tick",
                                          "OnDisable", "Plain.OnDisable", "OnEnable", "tick"};
        if (ending.deferred) expected.push_back("tick");
        expected.push_back("OnDisable");
        if (ending.wholeObject) expected.push_back("Plain.OnDisable");
        expected.push_back("OnDestroy");
        if (ending.wholeObject) expected.push_back("Plain.OnDestroy");
        EXPECT_EQ(*log, expected);
    }
}

} // namespace
