/*
 * Owns the engine's objects in two slot lists, one for scene objects and one for assets, and takes
 * them from creation to freeing. New components are listed with the behaviour scheduler, and new
 * game objects with the scene registry. Destroy requests wait in a queue until RunDestroys hands
 * the due ones to DestroyNow, which picks the way to free each kind. Callbacks run in the middle
 * of a destruction and may destroy or add objects themselves, so the code holds handles across
 * them and marks objects before calling out.
 */
#include "engine/runtime/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/BehaviourScheduler.h"
#include "engine/runtime/HierarchyWalk.h"
#include "engine/runtime/ObjectAccess.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/runtime/TimeState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Engine {

ObjectRegistry::ObjectRegistry(BehaviourScheduler& behaviours, SceneRegistry& scenes, const TimeState& time)
    : _behaviours(behaviours), _scenes(scenes), _time(time) {}

// Whatever is still owned goes, the last made first.
ObjectRegistry::~ObjectRegistry() { Clear(); }

// ---------------------------------------------------------------------------
// Owned lists
// ---------------------------------------------------------------------------

using detail::ObjectAccess;
using detail::ObjectKind;

// Fills the most recently freed place, or grows the list when none is free. With three places and
// place 1 free, the next object goes to 1 and the one after it to 3. The object remembers its
// slot, so Take finds it without a search.
void ObjectRegistry::OwnedList::Add(std::unique_ptr<Object> object) {
    Object& raw = *object;
    int slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
        places[static_cast<std::size_t>(slot)] = std::move(object);
    } else {
        slot = static_cast<int>(places.size());
        places.push_back(std::move(object));
    }
    ObjectAccess::SetSlot(raw, slot);
}

// Gives null unless the place at the object's slot really holds this object. A slot number alone
// proves nothing, because both lists number their places from 0; Free relies on this check to find
// which list owns an object.
std::unique_ptr<Object> ObjectRegistry::OwnedList::Take(Object& object) {
    const int slot = ObjectAccess::Slot(object);
    if (slot < 0 || static_cast<std::size_t>(slot) >= places.size() || places[static_cast<std::size_t>(slot)].get() != &object) return nullptr;
    std::unique_ptr<Object> owned = std::move(places[static_cast<std::size_t>(slot)]);
    free.push_back(slot);
    ObjectAccess::SetSlot(object, -1);
    return owned;
}

// ---------------------------------------------------------------------------
// Making objects
// ---------------------------------------------------------------------------

void ObjectRegistry::AdoptObject(std::unique_ptr<Object> object) {
    // Scene objects handed over this way are owned with the others and never swept as assets.
    if (dynamic_cast<GameObject*>(object.get()) || dynamic_cast<Component*>(object.get())) {
        _sceneObjects.Add(std::move(object));
        return;
    }
    ObjectAccess::SetKind(*object, ObjectKind::Asset);
    _assets.Add(std::move(object));
}

GameObject* ObjectRegistry::NewGameObject(std::string name, bool rectTransform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    ObjectAccess::SetKind(*object, ObjectKind::GameObject);
    _sceneObjects.Add(std::move(owned));
    // Room for the transform and the few components most objects get.
    object->_components.reserve(4);
    std::unique_ptr<Component> transform;
    if (rectTransform)
        transform = std::make_unique<RectTransform>();
    else
        transform = std::make_unique<Transform>();
    // Read before the move below empties `transform`. The object needs its transform in place
    // before the scene registry receives it as a root.
    object->_transform = static_cast<Transform*>(transform.get());
    Attach(*object, std::move(transform), ObjectKind::Component);
    _scenes.AddRoot(*object, _scenes.HomeForNewObject());
    return object;
}

// Pays for the dynamic casts once, when the component is attached; AsBehaviour and AsMonoBehaviour
// then decide from the recorded kind.
void ObjectRegistry::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
    ObjectKind kind = ObjectKind::Component;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
        kind = dynamic_cast<MonoBehaviour*>(behaviour) ? ObjectKind::MonoBehaviour : ObjectKind::Behaviour;
    Attach(owner, std::move(component), kind);
}

void ObjectRegistry::Attach(GameObject& owner, std::unique_ptr<Component> component, ObjectKind kind) {
    Component* raw = component.get();
    ObjectAccess::SetKind(*raw, kind);
    raw->_gameObject = &owner;
    owner._components.push_back(raw);
    _sceneObjects.Add(std::move(component));
    // Comes last because the scheduler may wake the behaviour at once, and its callback must find
    // it owned and among its owner's components.
    if (Behaviour* behaviour = detail::AsBehaviour(raw)) _behaviours.Add(*behaviour, owner);
}

GameObject* ObjectRegistry::InstantiateTemplate(const Template& source, Transform* parent, bool worldPositionStays) {
    _behaviours.BeginBuild();
    GameObject* root = NewGameObject(source.Name(), source.UsesRectTransform());
    try {
        if (source.GetBuilder()) source.GetBuilder()(*root);
    } catch (...) {
        // The build is left before the partial hierarchy is freed, so nothing in it wakes; the
        // caller gets the exception and no object.
        _behaviours.AbandonBuild();
        FreeGameObject(*root);
        throw;
    }
    // Parenting comes before EndBuild, so behaviours wake under their final parent and with its
    // active state.
    if (parent) root->GetTransform()->SetParent(parent, worldPositionStays);
    _behaviours.EndBuild(root);
    return root;
}

// ---------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------

void ObjectRegistry::ScheduleDestroy(Object* object, float delay) {
    if (!object) return;
    // Without a delay the object counts as destroyed from here on, though its memory stays until
    // RunDestroys. With a delay of 2 at time 10 it stays unmarked and falls due at 12.
    if (delay <= 0) object->_markedForDestroy = true;
    _pendingDestroys.push_back({object->LifeToken(), _time.time + std::max(0.0f, delay)});
}

void ObjectRegistry::RunDestroys() {
    // Destroy calls made by destroy callbacks take effect in the same pass.
    // The lists keep their storage between frames, so waiting delayed destroys cost a walk
    // and no allocation.
    for (int pass = 0; pass < 16 && !_pendingDestroys.empty(); ++pass) {
        _dueDestroys.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
            PendingDestroy& pending = _pendingDestroys[i];
            auto life = pending.life.lock();
            // An object freed some other way, or already destroyed through a duplicate request,
            // drops out here because its entry is not kept.
            if (!life || !life->object) continue;
            if (pending.due <= _time.time) {
                // Kept as a handle, since destroying one due object can free another further down
                // the list; that one then reads null and is skipped.
                _dueDestroys.emplace_back(life->object);
            } else {
                // Closes the gaps in place and in order: for entries due, later, gone, later, the
                // two later ones move to places 0 and 1 and the erase drops the rest.
                if (kept != i) _pendingDestroys[kept] = std::move(pending);
                ++kept;
            }
        }
        _pendingDestroys.erase(_pendingDestroys.begin() + static_cast<std::ptrdiff_t>(kept), _pendingDestroys.end());
        if (_dueDestroys.empty()) break;
        // Destroy calls made by the callbacks below go to _pendingDestroys for the next pass.
        for (std::size_t i = 0; i < _dueDestroys.size(); ++i)
            if (Object* object = _dueDestroys[i].Get()) DestroyNow(object);
    }
    _dueDestroys.clear();
}

void ObjectRegistry::DestroyNow(Object* object) {
    if (!object) return;
    GameObject* go = nullptr;
    Component* component = nullptr;
    switch (ObjectAccess::Kind(*object)) {
    case ObjectKind::GameObject: go = static_cast<GameObject*>(object); break;
    // Both pointers stay null, which leads to Free at the end.
    case ObjectKind::Asset: break;
    case ObjectKind::Behaviour:
    case ObjectKind::MonoBehaviour:
        // A behaviour is never a Transform.
        FreeComponent(*static_cast<Component*>(object));
        return;
    case ObjectKind::Component: component = static_cast<Component*>(object); break;
    case ObjectKind::Unowned:
        go = dynamic_cast<GameObject*>(object);
        if (!go) component = dynamic_cast<Component*>(object);
        break;
    }
    if (go) {
        FreeGameObject(*go);
    } else if (component) {
        // A game object reaches its parent and children through its transform, so the transform
        // goes only together with its object.
        if (dynamic_cast<Transform*>(component)) {
            Debug::LogError("Can't destroy Transform component of '" + component->GetGameObject()->Name() +
                            "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
            return;
        }
        FreeComponent(*component);
    } else {
        Free(*object);
    }
}

// Works in two phases: callbacks to the whole hierarchy first, then detaching and freeing it. No
// memory of the hierarchy is released by this call until its callbacks are over.
void ObjectRegistry::FreeGameObject(GameObject& root) {
    if (root._beingFreed) return;
    Ref<GameObject> rootHandle(&root);
    // Callbacks below may free other hierarchies, each with lists of its own.
    detail::ScratchList<GameObject*> subtree(_subtreeScratch, _subtreeScratchDepth);
    detail::CollectHierarchy(root, *subtree);
    // The whole subtree is marked before the first callback, so a callback that destroys the root
    // or a child again returns at the `_beingFreed` test.
    for (GameObject* go : *subtree) go->_markedForDestroy = go->_beingFreed = true;
    detail::ScratchList<Ref<GameObject>> handles(_handleScratch, _handleScratchDepth);
    handles->assign(subtree->begin(), subtree->end());

    // Every behaviour of the hierarchy is disabled before any is told it is destroyed.
    for (auto& handle : *handles) {
        GameObject* go = handle.Get();
        if (!go) continue;
        // Walks by index and reads the size again each turn, because OnDisable may add or remove
        // components and invalidate an iterator.
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Behaviour* b = detail::AsBehaviour(go->_components[i]);
            if (!b) continue;
            b->_markedForDestroy = true;
            _behaviours.Disable(*b);
        }
    }
    for (auto& handle : *handles) {
        GameObject* go = handle.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i)
            if (Behaviour* b = detail::AsBehaviour(go->_components[i])) _behaviours.SendDestroy(*b);
    }

    // A callback may have led to the root being freed, and `root` would then dangle.
    if (!rootHandle) return;
    Transform* transform = root._transform;
    if (Transform* parent = transform->_parent) {
        parent->RemoveChild(transform);
        transform->_parent = nullptr;
    } else {
        _scenes.RemoveRoot(root);
    }

    // Children added by the callbacks are part of the subtree now; free everything under root.
    subtree->clear();
    detail::CollectHierarchy(root, *subtree);
    // Walking backwards frees children before parents: A with children B and D, and C under B, is
    // collected as A, B, C, D and freed as D, C, B, A.
    for (auto it = subtree->rbegin(); it != subtree->rend(); ++it) {
        GameObject* go = *it;
        // The children were freed in earlier turns, so these pointers are already dead and must
        // not be followed.
        go->_transform->_children.clear();
        go->_transform->_childHoles = 0;
        for (Component* c : go->_components) {
            if (Behaviour* b = detail::AsBehaviour(c)) {
                // A behaviour added by a callback may have missed the Disable pass above, so its
                // routines are stopped here before their host goes.
                if (MonoBehaviour* mono = detail::AsMonoBehaviour(b)) _behaviours.StopRoutinesOf(*mono);
                _behaviours.Unlist(*b);
            }
        }
        // Moved out first, so the object lists no components while their destructors run. They are
        // freed in reverse, which leaves the transform, attached first, until last.
        auto components = std::move(go->_components);
        go->_components.clear();
        for (auto c = components.rbegin(); c != components.rend(); ++c) _sceneObjects.Take(**c).reset();
        _sceneObjects.Take(*go).reset();
    }
}

void ObjectRegistry::FreeComponent(Component& component) {
    if (component._beingFreed) return;
    component._markedForDestroy = component._beingFreed = true;
    Ref<Component> handle(&component);
    if (Behaviour* b = detail::AsBehaviour(&component)) {
        _behaviours.Disable(*b);
        _behaviours.SendDestroy(*b);
        // OnDisable or OnDestroy may have freed the component, for example by way of its owner;
        // nothing below may touch it then.
        if (!handle) return;
        _behaviours.Unlist(*b);
    }
    // The owner's pointer goes before the memory does, as the scheduler's did above.
    if (GameObject* owner = component._gameObject) std::erase(owner->_components, &component);
    _sceneObjects.Take(component).reset();
}

void ObjectRegistry::Free(Object& object) {
    object._markedForDestroy = true;
    // Take answers null for an object the list does not hold, so the two lists are tried in turn;
    // the taken pointer frees the object as it leaves scope.
    if (std::unique_ptr<Object> owned = _assets.Take(object)) return;
    if (std::unique_ptr<Object> owned = _sceneObjects.Take(object)) return;
    // Not ours: handles read null from now on; the owner frees the memory.
    object.LifeToken()->object = nullptr;
}

namespace {

bool MadeEarlier(const std::unique_ptr<Object>& a, const std::unique_ptr<Object>& b) { return a->GetInstanceID() < b->GetInstanceID(); }

} // namespace

AsyncOperation ObjectRegistry::UnloadUnusedAssets() {
    // Freeing an asset can drop the last handle to another one, so repeat until nothing goes.
    // Each round takes out every asset no handle refers to, then frees them in the order
    // they were made.
    std::vector<std::unique_ptr<Object>> unused;
    // If asset A holds the last handle to B, the first round frees A, the second frees B, and the
    // third finds nothing and ends the loop.
    for (;;) {
        // Take empties a place without resizing `places`, so the loop over it stays valid.
        for (std::unique_ptr<Object>& place : _assets.places)
            if (place && !place->IsReferenced()) unused.push_back(_assets.Take(*place));
        if (unused.empty()) break;
        std::sort(unused.begin(), unused.end(), MadeEarlier);
        for (std::unique_ptr<Object>& object : unused) object.reset();
        unused.clear();
    }
    AsyncOperation op = AsyncOperation::Make();
    op.Complete();
    return op;
}

// Frees memory only: no OnDisable or OnDestroy is sent and the scheduler's lists are left alone,
// so those belong to other steps of the shutdown.
void ObjectRegistry::Clear() {
    _pendingDestroys.clear();
    // Everything still owned goes, the last made first.
    std::vector<std::unique_ptr<Object>> owned;
    for (OwnedList* list : {&_sceneObjects, &_assets}) {
        for (std::unique_ptr<Object>& place : list->places)
            if (place) {
                // Every slot is reset and both lists are emptied before the first destructor runs,
                // so a Take made from a destructor finds nothing to free twice.
                ObjectAccess::SetSlot(*place, -1);
                owned.push_back(std::move(place));
            }
        list->places.clear();
        list->free.clear();
    }
    // Swapping the arguments turns the order round, across scene objects and assets together: ids
    // 3, 7 and 5 are freed as 7, 5, 3.
    std::sort(owned.begin(), owned.end(), [](const std::unique_ptr<Object>& a, const std::unique_ptr<Object>& b) { return MadeEarlier(b, a); });
    for (std::unique_ptr<Object>& object : owned) object.reset();
}

} // namespace Engine
