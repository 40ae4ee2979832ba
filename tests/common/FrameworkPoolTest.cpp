// The framework's typed pools: growth in steps and the item events of the generic pool,
// copies of a template with their names, container and activation, the controller that owns
// one pool, and the keyed controllers (keys of their own, or the item's type) with their
// template lists, errors and re-initialisation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "common/helpers/ICollectionKeyProvider.h"
#include "common/pools/MultitypedListInitPrefabPoolController.h"
#include "common/pools/MultitypedSimplePrefabPoolController.h"
#include "common/pools/Pool.h"
#include "common/pools/PrefabPool.h"
#include "common/pools/PrefabPoolController.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"

namespace Pools = Cairn::Collections::Pools;

namespace {

using Calls = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Pool<T>
// ---------------------------------------------------------------------------

// Plain numbered items, owned by the test pool.
struct Item {
    // Equals the item's place in creation order, counted from 0, which lets the journal tell the
    // items apart.
    int number;
};

class NumberPool : public Pools::Pool<Item*> {
public:
    // The argument is the growth step, the number of items made when an empty pool is asked for
    // one. The handlers keep a pointer to this pool, so it has to stay at the same address while
    // they are subscribed.
    explicit NumberPool(int additionalCapacity) : Pool(additionalCapacity) {
        OnCreate += [this](Item* item) { calls.push_back("create " + std::to_string(item->number)); };
        OnAfterTake += [this](Item* item) { calls.push_back("take " + std::to_string(item->number)); };
        OnBeforeRelease += [this](Item* item) { calls.push_back("before release " + std::to_string(item->number)); };
        OnAfterRelease += [this](Item* item) { calls.push_back("after release " + std::to_string(item->number)); };
        OnBeforeDestroy += [this](Item* item) { calls.push_back("destroy " + std::to_string(item->number)); };
    }
    Calls calls;
    // Counts calls to destroyItem, separately from the destroy event in the journal, so a test can
    // see that both happened.
    int destroyed = 0;

protected:
    Item* createItem() override {
        // The size is read before the new item is added, so the first item gets 0. The items are
        // held through pointers and therefore stay put when the vector grows.
        owned.push_back(std::make_unique<Item>(Item{static_cast<int>(owned.size())}));
        return owned.back().get();
    }
    // Nothing is freed here. The items live until the pool itself goes, so a test can still read
    // one after Clear.
    void destroyItem(Item*) override { ++destroyed; }

private:
    std::vector<std::unique_ptr<Item>> owned;
};

// Parked items are handed out last in, first out. Three are made, number 2 leaves first, and 0 and
// 1 stay parked. The whole step is created before the take is announced.
TEST(FrameworkPool, TakeItem_OnAnEmptyPoolGrowsByTheStepAndHandsOutTheLastMade) {
    NumberPool pool(3);
    Item* item = pool.TakeItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->number, 2);
    EXPECT_EQ(pool.ParkedCount(), 2);
    EXPECT_EQ(pool.calls, (Calls{"create 0", "create 1", "create 2", "take 2"}));
}

TEST(FrameworkPool, ReleaseItem_OfAParkedItemIsIgnored) {
    NumberPool pool(1);
    Item* item = pool.TakeItem();
    // Drops the create and take entries so that the journal holds the releases alone.
    pool.calls.clear();
    pool.ReleaseItem(item);
    // The second release raises no event and parks nothing. Parking the same item twice would let
    // two callers take it at once.
    pool.ReleaseItem(item);
    EXPECT_EQ(pool.ParkedCount(), 1);
    EXPECT_EQ(pool.calls, (Calls{"before release 0", "after release 0"}));
}

TEST(FrameworkPool, Clear_DestroysOnlyParkedItems) {
    NumberPool pool(1);
    // Makes items 0 and 1 up front, so the take below hands out 1 without growing the pool and
    // leaves 0 as the one parked item.
    pool.IncreaseCapacity(2);
    Item* out = pool.TakeItem();
    pool.calls.clear();
    pool.Clear();
    EXPECT_EQ(pool.destroyed, 1);
    EXPECT_EQ(pool.calls, (Calls{"destroy 0"}));
    // An item that is out belongs to its taker and survives Clear.
    EXPECT_EQ(out->number, 1);
    EXPECT_EQ(pool.ParkedCount(), 0);
}

TEST(FrameworkPool, TakeItem_FromAPoolThatCannotGrowLogsAndAnswersNull) {
    Engine::LogCapture log;
    // With a growth step of 0 and nothing stocked the pool has no way to make an item, so callers
    // have to expect null from a take.
    NumberPool pool(0);
    EXPECT_EQ(pool.TakeItem(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

// ---------------------------------------------------------------------------
// Template copies
// ---------------------------------------------------------------------------

// A pooled component that knows its key.
class Slot : public Engine::MonoBehaviour, public Cairn::Collections::ICollectionKeyProvider<int> {
public:
    // Set by the template's build function, so each copy carries the key of the template it came
    // from.
    int key = 0;
    // Lets a keyed controller find the right pool from the item alone, when it is released without
    // a key.
    int CollectionKey() const override { return key; }
};
// WideSlot and TallSlot add nothing to Slot; only their run-time types differ, and that is what
// the type-keyed controller sorts by.
class WideSlot : public Slot {};
class TallSlot : public Slot {};

class FrameworkPoolTest : public ::testing::Test {
protected:
    FrameworkPoolTest() {
        Slot1 = harness.RegisterTemplate("UI/Slot", [](Engine::GameObject& root) { root.AddComponent<Slot>()->key = 1; });
        Slot2 = harness.RegisterTemplate("UI/SlotTwo", [](Engine::GameObject& root) { root.AddComponent<Slot>()->key = 2; });
        // Shares key 2 with the template above, to provoke the duplicate case.
        Slot2Again = harness.RegisterTemplate("UI/SlotTwoAgain", [](Engine::GameObject& root) { root.AddComponent<Slot>()->key = 2; });
        Wide = harness.RegisterTemplate("UI/Wide", [](Engine::GameObject& root) { root.AddComponent<WideSlot>(); });
        Tall = harness.RegisterTemplate("UI/Tall", [](Engine::GameObject& root) { root.AddComponent<TallSlot>(); });
        // Has no Slot component at all, so a pool of slots can make nothing usable from it.
        NoSlot = harness.RegisterTemplate("UI/NoSlot", [](Engine::GameObject&) {});
        container = Engine::GameObject::Create("Container");
        // Differs from the default layer 0, so a test can tell whether copies took over the
        // container's layer.
        container->SetLayer(5);
    }

    static int Children(Engine::GameObject* go) { return go->GetTransform()->ChildCount(); }

    // Declared before the pointers and built before the constructor body, which needs it to
    // register the templates.
    Engine::Harness harness;
    Engine::Template* Slot1 = nullptr;
    Engine::Template* Slot2 = nullptr;
    Engine::Template* Slot2Again = nullptr;
    Engine::Template* Wide = nullptr;
    Engine::Template* Tall = nullptr;
    Engine::Template* NoSlot = nullptr;
    Engine::GameObject* container = nullptr;
};

TEST_F(FrameworkPoolTest, PrefabPool_NamesCopiesInTurnUnderTheContainerAndKeepsParkedOnesInactive) {
    // Both flags are on: the pool switches copies on and off as they leave and return, and gives
    // them the container's layer. The last argument is the growth step.
    Pools::PrefabPool<Slot> pool(Slot1, container, true, true, 2);
    Slot* item = pool.TakeItem();
    ASSERT_NE(item, nullptr);
    // Copies are named after the last part of the template's path plus a running number. Slot_0
    // and Slot_1 are made together and the later one goes out first.
    EXPECT_EQ(item->GetGameObject()->Name(), "Slot_1");
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    EXPECT_EQ(item->GetTransform()->Parent(), container->GetTransform());
    EXPECT_EQ(item->GetGameObject()->Layer(), 5);
    // A copy stays under the container while it is out, so the taken and the parked one are both
    // counted.
    EXPECT_EQ(Children(container), 2);
    Engine::GameObject* parked = container->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(parked->Name(), "Slot_0");
    EXPECT_FALSE(parked->ActiveSelf());

    pool.ReleaseItem(item);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
}

TEST_F(FrameworkPoolTest, PrefabPool_WithoutChangeActiveLeavesActivationToTheCaller) {
    // Both flags are off here: activation is left alone and the copy keeps layer 0 instead of the
    // container's 5.
    Pools::PrefabPool<Slot> pool(Slot1, container, false, false, 1);
    Slot* item = pool.TakeItem();
    // The test switches the copy off by itself. It is still off after the release and after the
    // next take, so the caller must switch it on when it is needed.
    item->GetGameObject()->SetActive(false);
    pool.ReleaseItem(item);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool.TakeItem(), item);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_EQ(item->GetGameObject()->Layer(), 0);
}

TEST_F(FrameworkPoolTest, PrefabPool_TemplateWithoutTheItemLogsAndGivesNull) {
    Engine::LogCapture log;
    Pools::PrefabPool<Slot> pool(NoSlot, container, true, true, 1);
    EXPECT_EQ(pool.TakeItem(), nullptr);
    EXPECT_TRUE(log.Contains("PrefabPool.createItem<Slot>() - could not create item"));
    // The rejected copy is counted only after a step, which gives the engine the chance to remove
    // it.
    harness.Step();
    EXPECT_EQ(Children(container), 0);  // the useless copy does not linger
}

// One pool of Slot copies, stocked when it wakes; journals its hooks.
class SlotController : public Pools::PrefabPoolController<Slot> {
public:
    // The settings are static because AddComponent both builds and wakes the controller. There is
    // no moment between the two to set them on the object, so the constructor has to read them,
    // and a test must fill them in beforehand.
    static Engine::Template* prefab;
    static Engine::GameObject* container;
    SlotController() {
        _itemPrefab = prefab;
        _itemsContainer = container;
        // Two copies are stocked at initialisation, before anything asks for an item.
        _initialCapacity = 2;
    }
    Calls calls;

protected:
    // The hooks write to the journal in the order the controller calls them, so the tests can
    // check the sequence as well as the calls.
    void onInit() override { calls.push_back("init"); }
    void onCreate(Slot* item) override { calls.push_back("create " + item->GetGameObject()->Name()); }
    void onAfterTake(Slot* item) override { calls.push_back("take " + item->GetGameObject()->Name()); }
    void onBeforeRelease(Slot* item) override { calls.push_back("release " + item->GetGameObject()->Name()); }
};
Engine::Template* SlotController::prefab = nullptr;
Engine::GameObject* SlotController::container = nullptr;

TEST_F(FrameworkPoolTest, PrefabPoolController_InitsWhenItWakesAndRoutesThePoolEvents) {
    SlotController::prefab = Slot1;
    SlotController::container = container;
    auto* controller = Engine::GameObject::Create("Controller")->AddComponent<SlotController>();
    ASSERT_TRUE(controller->Initialized());
    // Stocking comes before the init hook, so onInit can already count on the initial copies being
    // there.
    EXPECT_EQ(controller->calls, (Calls{"create Slot_0", "create Slot_1", "init"}));

    controller->calls.clear();
    Slot* item = controller->TakeItem();
    controller->ReleaseItem(item);
    // A second Init makes no copies and does not call the hook again, as the journal below shows.
    controller->Init();  // nothing a second time
    EXPECT_EQ(controller->calls, (Calls{"take Slot_1", "release Slot_1"}));
}

// ---------------------------------------------------------------------------
// Keyed controllers
// ---------------------------------------------------------------------------

// Keyed by each slot's own key; the template list is set before it wakes.
class KeyedSlots : public Pools::MultitypedListInitPrefabPoolController<Slot, int> {
public:
    // Static for the same reason as in SlotController: the constructor reads the list before the
    // controller wakes inside AddComponent.
    static std::vector<Engine::Template*> list;
    static Engine::GameObject* container;
    KeyedSlots() {
        // Null entries are passed on as they are, since reporting them is the controller's job.
        for (Engine::Template* t : list) _prefabs.emplace_back(t);
        _itemsContainer = container;
        // One copy is stocked for each distinct key.
        _defaultInitialCapacity = 1;
    }
};
std::vector<Engine::Template*> KeyedSlots::list;
Engine::GameObject* KeyedSlots::container = nullptr;

TEST_F(FrameworkPoolTest, ListInit_DuplicateKeyPoolsOnlyTheFirstTemplateAndWarnsOnce) {
    Engine::LogCapture log;
    // Keys 1, 2 and 2 again, then a null entry. The first two templates get pools, and the other
    // two are skipped with one message each.
    KeyedSlots::list = {Slot1, Slot2, Slot2Again, nullptr};
    KeyedSlots::container = container;
    auto* controller = Engine::GameObject::Create("Keyed")->AddComponent<KeyedSlots>();
    ASSERT_TRUE(controller->Initialized());
    // The text is matched letter for letter, spelling included, so a change to the message has to
    // be made here too.
    EXPECT_TRUE(log.Contains("Warning! SimpleMultitypedListInitPoolController<Slot>.createPrefabsDic() - dublicate prafab with key '2"));
    EXPECT_TRUE(log.Contains("Warning! SimpleMultitypedListInitPoolController<Slot>.createPrefabsDic() - NULL prefab"));
    // Both messages are logged as errors although their text begins with "Warning!".
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);

    Slot* two = controller->TakeItem(2);
    ASSERT_NE(two, nullptr);
    // The name shows that key 2 belongs to the first template listed with it, not to the later
    // one.
    EXPECT_EQ(two->GetGameObject()->Name(), "SlotTwo_0");
    controller->ReleaseItem(two);  // under its own key
    EXPECT_EQ(controller->TakeItem(2), two);
    EXPECT_EQ(Children(container), 2);  // one stocked copy per key, no probe left behind
}

TEST_F(FrameworkPoolTest, Keyed_RequestsBeforeInitOrForUnknownKeysLogAndAnswerNull) {
    Engine::LogCapture log;
    KeyedSlots::list = {Slot1};
    KeyedSlots::container = container;
    auto* controller = Engine::GameObject::Create("Keyed")->AddComponent<KeyedSlots>();
    EXPECT_EQ(controller->TakeItem(9), nullptr);
    EXPECT_TRUE(log.Contains("Error! MultitypedPrefabPoolController.TakeItem<int, Slot>(9) - unsupported key"));
    // The unknown key is reported before the null item could matter.
    controller->ReleaseItem(9, nullptr);
    EXPECT_TRUE(log.Contains("Error! MultitypedPrefabPoolController.ReleaseItem<int, Slot>(9) - unsupported key"));

    // Clear takes the controller back to its uninitialised state. Key 1, which has a template, is
    // then refused with a different message from the one for an unknown key.
    controller->Clear();
    EXPECT_FALSE(controller->Initialized());
    EXPECT_EQ(controller->TakeItem(1), nullptr);
    EXPECT_TRUE(log.Contains("Error! MultitypedPrefabPoolController.TakeItem<int, Slot>(1) - pull is not initialized"));
    // ReInit only refreshes a controller that is already initialised; after Clear it logs and does
    // nothing, and Init is the way back.
    controller->ReInit();
    EXPECT_TRUE(log.Contains("Error! MultitypedPrefabPoolController.ReInit<int, Slot>() - pull is not initialized"));
    controller->Init();
    EXPECT_NE(controller->TakeItem(1), nullptr);
}

// Keyed by name; the test changes its template map between Init and ReInit.
class NamedSlots : public Pools::MultitypedPrefabPoolController<Slot, std::string> {
public:
    // Waking must not initialise the pools here, because the test can set the map and the
    // container only after AddComponent has returned.
    NamedSlots() { _initOnAwake = false; }
    PrefabsMap map;
    void SetContainer(Engine::GameObject* go) { _itemsContainer = go; }

protected:
    // Hands out the address of the live map, so edits made by the test are seen at the next Init
    // or ReInit.
    const PrefabsMap* getPoolsPrefabs() override { return &map; }
    // Two copies are stocked for each key, which explains the counts in the ReInit test; a pool
    // that runs empty grows by one.
    int getPullInitialCapacity(const std::string&) override { return 2; }
    int getPullAdditionalCapacity(const std::string&) override { return 1; }
};

TEST_F(FrameworkPoolTest, ReInit_ClearsThePoolOfALostKeyAndKeepsTheOthers) {
    auto* controller = Engine::GameObject::Create("Named")->AddComponent<NamedSlots>();
    controller->SetContainer(container);
    controller->map = {{"one", Slot1}, {"two", Slot2}};
    controller->Init();
    // Two keys with two copies each.
    ASSERT_EQ(Children(container), 4);

    controller->map.erase("two");
    controller->map["tall"] = Tall;
    controller->ReInit();
    // The removed copies of "two" leave the container only once the engine has taken a step, so
    // the count has to wait for it.
    harness.Step();
    EXPECT_EQ(Children(container), 4);  // two copies of "one" kept, two of "two" gone, two of "tall" made
    EXPECT_NE(controller->TakeItem("one"), nullptr);
    EXPECT_NE(controller->TakeItem("tall"), nullptr);
    Engine::LogCapture log;
    // A key dropped from the map is treated like one that was never there.
    EXPECT_EQ(controller->TakeItem("two"), nullptr);
    EXPECT_TRUE(log.Contains("unsupported key"));
}

TEST_F(FrameworkPoolTest, Keyed_InitWithoutTemplatesLogsAndStaysUninitialised) {
    Engine::LogCapture log;
    auto* controller = Engine::GameObject::Create("Named")->AddComponent<NamedSlots>();
    // The map is still empty, so Init reports it and leaves the controller uninitialised instead
    // of accepting zero pools.
    controller->Init();
    EXPECT_FALSE(controller->Initialized());
    EXPECT_TRUE(log.Contains("Error! MultitypedPrefabPoolController.Init() - pools prefabs dictionary is empty"));
}

// Keyed by the slots' own types.
class TypedSlots : public Pools::MultitypedSimpleListInitPrefabPoolController<Slot> {
public:
    static Engine::GameObject* container;
    // Filled in before the controller is created, as with KeyedSlots. No keys are given, since the
    // type of the slot in each template serves as its key.
    static std::vector<Engine::Template*> list;
    TypedSlots() {
        for (Engine::Template* t : list) _prefabs.emplace_back(t);
        _itemsContainer = container;
    }
};
Engine::GameObject* TypedSlots::container = nullptr;
std::vector<Engine::Template*> TypedSlots::list;

TEST_F(FrameworkPoolTest, Simple_TakesAndReleasesByTheItemsOwnType) {
    TypedSlots::container = container;
    TypedSlots::list = {Wide, Tall};
    auto* controller = Engine::GameObject::Create("Typed")->AddComponent<TypedSlots>();
    // The requested type is the key, and the result already has that type, so the caller needs no
    // cast.
    WideSlot* wide = controller->TakeItem<WideSlot>();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetGameObject()->Name(), "Wide_0");
    TallSlot* tall = controller->TakeItem<TallSlot>();
    ASSERT_NE(tall, nullptr);

    Slot* asBase = tall;
    // The pointer's declared type is Slot, for which there is no pool. The release works because
    // the object's actual type, TallSlot, is looked up, and the next take gets the same object
    // back.
    controller->ReleaseItem(asBase);  // its run-time type picks the pool
    EXPECT_EQ(controller->TakeItem<TallSlot>(), tall);
    Engine::LogCapture log;
    // Types are matched exactly: asking for the base does not fall back to a pool of a derived
    // type.
    EXPECT_EQ(controller->TakeItem<Slot>(), nullptr);  // no pool for the base type
    EXPECT_TRUE(log.Contains("Slot) - unsupported key"));
}

} // namespace
