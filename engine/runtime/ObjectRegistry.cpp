#include "engine/runtime/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/BehaviourScheduler.h"
#include "engine/runtime/HierarchyWalk.h"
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

ObjectRegistry::~ObjectRegistry() = default;

// ---------------------------------------------------------------------------
// Making objects
// ---------------------------------------------------------------------------

GameObject* ObjectRegistry::NewGameObject(std::string name, bool rectTransform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    _objects.emplace(object->GetInstanceID(), std::move(owned));
    std::unique_ptr<Component> transform;
    if (rectTransform)
        transform = std::make_unique<RectTransform>();
    else
        transform = std::make_unique<Transform>();
    object->_transform = static_cast<Transform*>(transform.get());
    AttachComponent(*object, std::move(transform));
    _scenes.AddRoot(*object, _scenes.HomeForNewObject());
    return object;
}

void ObjectRegistry::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = &owner;
    owner._components.push_back(raw);
    _objects.emplace(raw->GetInstanceID(), std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) _behaviours.Add(*behaviour, owner);
}

GameObject* ObjectRegistry::InstantiateTemplate(const Template& source, Transform* parent, bool worldPositionStays) {
    _behaviours.BeginBuild();
    GameObject* root = NewGameObject(source.Name(), source.UsesRectTransform());
    try {
        if (source.GetBuilder()) source.GetBuilder()(*root);
    } catch (...) {
        _behaviours.AbandonBuild();
        FreeGameObject(*root);
        throw;
    }
    if (parent) root->GetTransform()->SetParent(parent, worldPositionStays);
    _behaviours.EndBuild(root);
    return root;
}

// ---------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------

void ObjectRegistry::ScheduleDestroy(Object* object, float delay) {
    if (!object) return;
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
            if (!life || !life->object) continue;
            if (pending.due <= _time.time) {
                _dueDestroys.emplace_back(life->object);
            } else {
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
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        FreeGameObject(*go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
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

void ObjectRegistry::FreeGameObject(GameObject& root) {
    if (root._beingFreed) return;
    Ref<GameObject> rootHandle(&root);
    std::vector<GameObject*> subtree;
    detail::CollectHierarchy(root, subtree);
    for (GameObject* go : subtree) go->_markedForDestroy = go->_beingFreed = true;
    std::vector<Ref<GameObject>> handles(subtree.begin(), subtree.end());

    // Every behaviour of the hierarchy is disabled before any is told it is destroyed.
    for (auto& handle : handles) {
        GameObject* go = handle.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->_components[i]);
            if (!b) continue;
            b->_markedForDestroy = true;
            _behaviours.Disable(*b);
        }
    }
    for (auto& handle : handles) {
        GameObject* go = handle.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->_components[i])) _behaviours.SendDestroy(*b);
    }

    if (!rootHandle) return;
    Transform* transform = root._transform;
    if (Transform* parent = transform->_parent) {
        parent->RemoveChild(transform);
        transform->_parent = nullptr;
    } else {
        _scenes.RemoveRoot(root);
    }

    // Children added by the callbacks are part of the subtree now; free everything under root.
    subtree.clear();
    detail::CollectHierarchy(root, subtree);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        go->_transform->_children.clear();
        go->_transform->_childHoles = 0;
        for (Component* c : go->_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (auto* mono = dynamic_cast<MonoBehaviour*>(b)) _behaviours.StopRoutinesOf(*mono);
                _behaviours.Unlist(*b);
            }
        }
        auto components = std::move(go->_components);
        go->_components.clear();
        for (auto c = components.rbegin(); c != components.rend(); ++c) _objects.erase((*c)->GetInstanceID());
        _objects.erase(go->GetInstanceID());
    }
}

void ObjectRegistry::FreeComponent(Component& component) {
    if (component._beingFreed) return;
    component._markedForDestroy = component._beingFreed = true;
    Ref<Component> handle(&component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        _behaviours.Disable(*b);
        _behaviours.SendDestroy(*b);
        if (!handle) return;
        _behaviours.Unlist(*b);
    }
    if (GameObject* owner = component._gameObject) std::erase(owner->_components, &component);
    _objects.erase(component.GetInstanceID());
}

void ObjectRegistry::Free(Object& object) {
    object._markedForDestroy = true;
    auto it = _objects.find(object.GetInstanceID());
    if (it != _objects.end() && it->second.get() == &object) {
        _objects.erase(it);
        return;
    }
    // Not ours: handles read null from now on; the owner frees the memory.
    object.LifeToken()->object = nullptr;
}

AsyncOperation ObjectRegistry::UnloadUnusedAssets() {
    // Freeing an asset can drop the last handle to another one, so repeat until nothing goes.
    for (;;) {
        std::vector<int> unused;
        for (auto& [id, object] : _objects) {
            if (dynamic_cast<GameObject*>(object.get()) || dynamic_cast<Component*>(object.get())) continue;
            if (!object->IsReferenced()) unused.push_back(id);
        }
        if (unused.empty()) break;
        for (int id : unused) _objects.erase(id);
    }
    AsyncOperation op = AsyncOperation::Make();
    op.Complete();
    return op;
}

void ObjectRegistry::Clear() {
    _pendingDestroys.clear();
    _objects.clear();
}

} // namespace Engine
