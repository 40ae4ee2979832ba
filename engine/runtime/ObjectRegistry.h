// The objects of one runtime: ownership of every scene object, component and adopted asset,
// making objects and attaching components, instantiating templates, and destruction, deferred
// to the end of the frame or at once, with the disable and destroy calls in their order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/AsyncOperation.h"

namespace Engine {

class BehaviourScheduler;
class Component;
class GameObject;
class SceneRegistry;
class Template;
class Transform;
struct TimeState;

// Owns the objects and frees them. Main thread only.
class ObjectRegistry {
public:
    // Behaviours are listed with `behaviours` and new roots go into `scenes`; `time` is the
    // runtime's clock, which delayed destroys count against.
    ObjectRegistry(BehaviourScheduler& behaviours, SceneRegistry& scenes, const TimeState& time);
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Takes ownership of an asset object; it lives until destroyed or the registry is cleared.
    template <class T>
    T* Adopt(std::unique_ptr<T> object) {
        T* raw = object.get();
        AdoptObject(std::move(object));
        return raw;
    }
    // A new root object in the scene new objects go to, with a Transform (or RectTransform).
    GameObject* NewGameObject(std::string name, bool rectTransform);
    void AttachComponent(GameObject& owner, std::unique_ptr<Component> component);
    // Builds a copy of a template; its behaviours wake once the whole copy is built. A builder
    // that throws frees what it made and the exception goes on to the caller.
    GameObject* InstantiateTemplate(const Template& source, Transform* parent, bool worldPositionStays);

    // Marks `object` for destruction at the end of the frame on which `delay` seconds of
    // scaled time have passed.
    void ScheduleDestroy(Object* object, float delay);
    // Frees the objects whose destruction is due; destroys asked for by the destroy calls
    // take effect in the same pass.
    void RunDestroys();
    // Frees at once: a scene object with its hierarchy and components, a component (not a
    // Transform: refused with an error) or an asset.
    void DestroyNow(Object* object);
    // Frees a scene object, its hierarchy and components: OnDisable everywhere, then
    // OnDestroy, then the memory.
    void FreeGameObject(GameObject& root);
    // Frees asset objects that no handle refers to any more.
    AsyncOperation UnloadUnusedAssets();
    // Forgets pending destroys and frees every object still owned (quit, teardown).
    void Clear();

private:
    struct PendingDestroy {
        std::weak_ptr<detail::LifeToken> life;
        double due;
    };

    // Owned objects of one sort: a freed object leaves a null place that the next one made
    // takes, so making and freeing touch no other object.
    struct OwnedList {
        std::vector<std::unique_ptr<Object>> places;
        std::vector<int> free;

        void Add(std::unique_ptr<Object> object);
        // Takes `object` out when it is in the list; null when it is not.
        std::unique_ptr<Object> Take(Object& object);
    };

    void AdoptObject(std::unique_ptr<Object> object);
    void Attach(GameObject& owner, std::unique_ptr<Component> component, detail::ObjectKind kind);
    void FreeComponent(Component& component);
    void Free(Object& object);

    BehaviourScheduler& _behaviours;
    SceneRegistry& _scenes;
    const TimeState& _time;
    // Scene objects with their components, and assets, apart: the unused-asset sweep walks
    // the assets only.
    OwnedList _sceneObjects;
    OwnedList _assets;
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<Ref<Object>> _dueDestroys;
    // Scratch lists of the hierarchy walks that free objects, one per nesting level.
    std::vector<std::unique_ptr<std::vector<GameObject*>>> _subtreeScratch;
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> _handleScratch;
    std::size_t _subtreeScratchDepth = 0;
    std::size_t _handleScratchDepth = 0;
};

} // namespace Engine
