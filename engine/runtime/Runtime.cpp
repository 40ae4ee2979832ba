#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

Runtime* g_current = nullptr;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Lifecycle calls run game code: an exception is logged and the frame goes on.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Unknown exception in a lifecycle call");
    }
}

// A list borrowed from a stack of lists kept between calls, one per nesting level (callbacks
// may start another walk while one runs), so a warmed-up walk allocates nothing.
template <class T>
class ScratchList {
public:
    ScratchList(std::vector<std::unique_ptr<std::vector<T>>>& stack, std::size_t& depth) : _depth(depth) {
        if (_depth == stack.size()) stack.push_back(std::make_unique<std::vector<T>>());
        _list = stack[_depth++].get();
        _list->clear();
    }
    ~ScratchList() {
        _list->clear();
        --_depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return *_list; }
    std::vector<T>* operator->() { return _list; }

private:
    std::size_t& _depth;
    std::vector<T>* _list;
};

// Depth first, parent before children, over a hierarchy that may change while visited.
void CollectHierarchy(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform()->Children()) CollectHierarchy(*child->GetGameObject(), out);
}

} // namespace

// Gives the routine awaitables access to the bookkeeping of the runtime that runs them.
struct RoutineAccess {
    static Runtime& Current() {
        Runtime* runtime = Runtime::Instance();
        if (!runtime) throw std::logic_error("A routine was resumed without a runtime");
        return *runtime;
    }
};

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    if (g_current) throw std::logic_error("Only one engine runtime can exist at a time");
    g_current = this;
    _realtimeOrigin = _options.realtimeSource ? _options.realtimeSource() : SteadySeconds();
    _activeScene = CreateScene("Untitled").Handle();
}

Runtime::~Runtime() {
    Quit();
    _routines.clear();
    _objects.clear();
    _services.clear();
    _templates.clear();
    g_current = nullptr;
}

Runtime* Runtime::Instance() { return g_current; }

double Runtime::Realtime() const {
    double now = _options.realtimeSource ? _options.realtimeSource() : SteadySeconds();
    return now - _realtimeOrigin;
}

// ---------------------------------------------------------------------------
// Frame loop
// ---------------------------------------------------------------------------

void Runtime::Step(float unscaledDelta) {
    if (_quit || _inFrame) return;
    _inFrame = true;
    if (unscaledDelta < 0) unscaledDelta = 0;
    _time.frameCount++;
    _time.unscaledDeltaTime = unscaledDelta;
    _time.deltaTime = std::min(unscaledDelta, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaledDelta;

    _mainThread.Drain();
    _earlyFrame.Invoke();
    RunSceneOps();
    RunStarts();
    RunUpdates(false);
    ResumeRoutines(false);
    RunUpdates(true);
    RunDestroys();
    CompactLists();
    _renderFrame.Invoke();
    ResumeRoutines(true);
    _inFrame = false;
}

void Runtime::RunStarts() {
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Behaviour* b = _pendingStarts[i];
        if (!b) continue;
        if (!b->_enableCalled) {
            b->_startQueued = false;
            _pendingStarts[i] = nullptr;
            continue;
        }
        if (b->_addedFrame >= _time.frameCount) continue;
        b->_started = true;
        b->_startQueued = false;
        _pendingStarts[i] = nullptr;
        Guarded([b] { b->Start(); });
    }
    ClosePendingStarts();
}

void Runtime::ClosePendingStarts() {
    std::erase(_pendingStarts, nullptr);
    for (size_t i = 0; i < _pendingStarts.size(); ++i) _pendingStarts[i]->_startIndex = static_cast<int>(i);
}

void Runtime::RunUpdates(bool late) {
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_started || !b->_enableCalled) continue;
        if (late)
            Guarded([b] { b->LateUpdate(); });
        else
            Guarded([b] { b->Update(); });
    }
}

void Runtime::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    std::erase(_behaviours, nullptr);
    for (size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_listIndex = static_cast<int>(i);
    ClosePendingStarts();
}

// ---------------------------------------------------------------------------
// Platform notifications
// ---------------------------------------------------------------------------

void Runtime::SetApplicationPaused(bool paused) {
    if (_quit) return;
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_enableCalled) Guarded([&] { b->OnApplicationPause(paused); });
    _applicationPaused.Invoke(paused);
}

void Runtime::SetApplicationFocused(bool focused) {
    if (_quit) return;
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_enableCalled) Guarded([&] { b->OnApplicationFocus(focused); });
    _applicationFocused.Invoke(focused);
}

void Runtime::Quit() {
    if (_quit || _quitting) return;
    _quitting = true;
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_enableCalled) Guarded([b] { b->OnApplicationQuit(); });
    _applicationQuitting.Invoke();

    // Every object goes, kept ones too, with its disable and destroy calls.
    for (auto& routine : _routines) routine->stopped = routine->done = true;
    std::vector<int> handles;
    for (auto& scene : _scenes) handles.push_back(scene->handle);
    for (int handle : handles)
        if (SceneData* scene = FindScene(handle)) {
            auto roots = scene->Roots();
            for (GameObject* root : roots) FreeGameObject(*root);
        }
    _scenes.clear();
    _routines.clear();
    _pendingDestroys.clear();
    _sceneOps.clear();
    _objects.clear();
    _behaviours.clear();
    _pendingStarts.clear();
    _activeScene = 0;
    _quit = true;
}

// ---------------------------------------------------------------------------
// Objects and components
// ---------------------------------------------------------------------------

GameObject* Runtime::NewGameObject(std::string name, bool rectTransform) {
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
    int scene = _buildScene ? _buildScene : _activeScene;
    if (!FindScene(scene)) scene = _activeScene = CreateScene("Untitled").Handle();
    AddRoot(*object, scene);
    return object;
}

void Runtime::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = &owner;
    owner._components.push_back(raw);
    _objects.emplace(raw->GetInstanceID(), std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    if (!behaviour) return;
    behaviour->_addedFrame = _time.frameCount;
    behaviour->_listIndex = static_cast<int>(_behaviours.size());
    _behaviours.push_back(behaviour);
    if (_buildDepth == 0 && owner._activeInHierarchy) WakeAndEnable(*behaviour);
}

void Runtime::WakeAndEnable(Behaviour& b) {
    if (b.IsMarkedForDestroy()) return;
    if (!b._awoken) {
        b._awoken = true;
        Guarded([&] { b.Awake(); });
    }
    GameObject* owner = b.GetGameObject();
    if (!b._enabled || b._enableCalled || !owner || !owner->_activeInHierarchy || b.IsMarkedForDestroy()) return;
    b._enableCalled = true;
    Guarded([&] { b.OnEnable(); });
    if (!b._started && !b._startQueued && b._enableCalled) {
        b._startQueued = true;
        b._startIndex = static_cast<int>(_pendingStarts.size());
        _pendingStarts.push_back(&b);
    }
}

void Runtime::Activate(GameObject& object) {
    // Components may be added by the calls; those are woken by AddComponent itself.
    const size_t count = object._components.size();
    for (size_t i = 0; i < count && i < object._components.size(); ++i) {
        if (!object._activeInHierarchy) return;
        if (auto* b = dynamic_cast<Behaviour*>(object._components[i])) WakeAndEnable(*b);
    }
}

void Runtime::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object._components[i]);
        if (!b) continue;
        if (auto* mono = dynamic_cast<MonoBehaviour*>(b)) StopRoutinesOf(*mono);
        if (b->_enableCalled) {
            b->_enableCalled = false;
            Guarded([b] { b->OnDisable(); });
        }
    }
}

void Runtime::RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed) {
    bool active = parentActive && object._activeSelf;
    if (active != object._activeInHierarchy) {
        object._activeInHierarchy = active;
        changed.push_back(&object);
    }
    for (Transform* child : object._transform->Children()) RefreshActive(*child->GetGameObject(), active, changed);
}

void Runtime::ApplyActivation(const std::vector<GameObject*>& changed) {
    // Callbacks may destroy or move objects of the list, so walk it through handles.
    ScratchList<Ref<GameObject>> handles(_handleScratch, _handleScratchDepth);
    handles->assign(changed.begin(), changed.end());
    for (auto& handle : *handles) {
        GameObject* go = handle.Get();
        if (!go || go->IsMarkedForDestroy()) continue;
        if (go->_activeInHierarchy)
            Activate(*go);
        else
            Deactivate(*go);
    }
}

void Runtime::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) return;
    object._activeSelf = active;
    Transform* parent = object._transform->Parent();
    bool parentActive = parent ? parent->GetGameObject()->_activeInHierarchy : true;
    ScratchList<GameObject*> changed(_objectScratch, _objectScratchDepth);
    RefreshActive(object, parentActive, *changed);
    if (_buildDepth > 0) return;
    ApplyActivation(*changed);
}

void Runtime::SetEnabled(Behaviour& b, bool enabled) {
    if (b._enabled == enabled) return;
    b._enabled = enabled;
    if (_buildDepth > 0 || !b.GetGameObject()->_activeInHierarchy) return;
    if (enabled) {
        WakeAndEnable(b);
    } else if (b._enableCalled) {
        b._enableCalled = false;
        Guarded([&] { b.OnDisable(); });
    }
}

void Runtime::OnParentChanged(GameObject& object, int oldScene) {
    Transform* parent = object._transform->Parent();
    if (parent) {
        int scene = parent->GetGameObject()->_sceneHandle;
        ScratchList<GameObject*> subtree(_objectScratch, _objectScratchDepth);
        CollectHierarchy(object, *subtree);
        for (GameObject* go : *subtree) go->_sceneHandle = scene;
    }
    bool parentActive = parent ? parent->GetGameObject()->_activeInHierarchy : true;
    ScratchList<GameObject*> changed(_objectScratch, _objectScratchDepth);
    RefreshActive(object, parentActive, *changed);
    if (_buildDepth > 0) return;
    ApplyActivation(*changed);
}

void Runtime::EndBuild(GameObject* root) {
    if (root) _builtRoots.push_back(root);
    if (--_buildDepth > 0) return;
    std::vector<Ref<GameObject>> roots(_builtRoots.begin(), _builtRoots.end());
    _builtRoots.clear();
    for (auto& handle : roots) {
        GameObject* go = handle.Get();
        if (!go || !go->_activeInHierarchy) continue;
        std::vector<GameObject*> subtree;
        CollectHierarchy(*go, subtree);
        std::vector<Ref<GameObject>> objects(subtree.begin(), subtree.end());
        for (auto& object : objects)
            if (GameObject* live = object.Get(); live && live->_activeInHierarchy && !live->IsMarkedForDestroy())
                Activate(*live);
    }
}

GameObject* Runtime::InstantiateTemplate(const Template& source, Transform* parent, bool worldPositionStays) {
    BeginBuild();
    GameObject* root = NewGameObject(source.Name(), source.UsesRectTransform());
    try {
        if (source.GetBuilder()) source.GetBuilder()(*root);
    } catch (...) {
        _buildDepth--;
        FreeGameObject(*root);
        throw;
    }
    if (parent) root->GetTransform()->SetParent(parent, worldPositionStays);
    EndBuild(root);
    return root;
}

void Runtime::ScheduleDestroy(Object* object, float delay) {
    if (!object || _quit) return;
    if (delay <= 0) object->_markedForDestroy = true;
    _pendingDestroys.push_back({object->LifeToken(), _time.time + std::max(0.0f, delay)});
}

void Runtime::RunDestroys() {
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

void Runtime::DestroyNow(Object* object) {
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

void Runtime::FreeGameObject(GameObject& root) {
    if (root._beingFreed) return;
    Ref<GameObject> rootHandle(&root);
    std::vector<GameObject*> subtree;
    CollectHierarchy(root, subtree);
    for (GameObject* go : subtree) go->_markedForDestroy = go->_beingFreed = true;
    std::vector<Ref<GameObject>> handles(subtree.begin(), subtree.end());

    for (auto& handle : handles) {
        GameObject* go = handle.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->_components[i]);
            if (!b) continue;
            b->_markedForDestroy = true;
            if (auto* mono = dynamic_cast<MonoBehaviour*>(b)) StopRoutinesOf(*mono);
            if (b->_enableCalled) {
                b->_enableCalled = false;
                Guarded([b] { b->OnDisable(); });
            }
        }
    }
    for (auto& handle : handles) {
        GameObject* go = handle.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->_components[i]); b && b->_awoken) {
                b->_awoken = false;
                Guarded([b] { b->OnDestroy(); });
            }
    }

    if (!rootHandle) return;
    Transform* transform = root._transform;
    if (Transform* parent = transform->_parent) {
        parent->RemoveChild(transform);
        transform->_parent = nullptr;
    } else {
        RemoveRoot(root);
    }

    // Children added by the callbacks are part of the subtree now; free everything under root.
    subtree.clear();
    CollectHierarchy(root, subtree);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        go->_transform->_children.clear();
        go->_transform->_childHoles = 0;
        for (Component* c : go->_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (auto* mono = dynamic_cast<MonoBehaviour*>(b)) StopRoutinesOf(*mono);
                Unlist(*b);
            }
        }
        auto components = std::move(go->_components);
        go->_components.clear();
        for (auto c = components.rbegin(); c != components.rend(); ++c) _objects.erase((*c)->GetInstanceID());
        _objects.erase(go->GetInstanceID());
    }
}

void Runtime::Unlist(Behaviour& b) {
    // The lists are compacted at the end of the frame; until then a freed entry reads null.
    if (b._listIndex >= 0 && b._listIndex < static_cast<int>(_behaviours.size()) && _behaviours[b._listIndex] == &b)
        _behaviours[b._listIndex] = nullptr;
    if (b._startQueued) {
        const int slot = b._startIndex;
        if (slot >= 0 && slot < static_cast<int>(_pendingStarts.size()) && _pendingStarts[static_cast<size_t>(slot)] == &b)
            _pendingStarts[static_cast<size_t>(slot)] = nullptr;
        else
            std::replace(_pendingStarts.begin(), _pendingStarts.end(), &b, static_cast<Behaviour*>(nullptr));
    }
    _listsDirty = true;
}

void Runtime::FreeComponent(Component& component) {
    if (component._beingFreed) return;
    component._markedForDestroy = component._beingFreed = true;
    Ref<Component> handle(&component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (auto* mono = dynamic_cast<MonoBehaviour*>(b)) StopRoutinesOf(*mono);
        if (b->_enableCalled) {
            b->_enableCalled = false;
            Guarded([b] { b->OnDisable(); });
        }
        if (b->_awoken) {
            b->_awoken = false;
            Guarded([b] { b->OnDestroy(); });
        }
        if (!handle) return;
        Unlist(*b);
    }
    if (GameObject* owner = component._gameObject) std::erase(owner->_components, &component);
    _objects.erase(component.GetInstanceID());
}

void Runtime::Free(Object& object) {
    object._markedForDestroy = true;
    auto it = _objects.find(object.GetInstanceID());
    if (it != _objects.end() && it->second.get() == &object) {
        _objects.erase(it);
        return;
    }
    // Not ours: handles read null from now on; the owner frees the memory.
    object.LifeToken()->object = nullptr;
}

AsyncOperation Runtime::UnloadUnusedAssets() {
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

void Runtime::KeepAcrossLoads(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* component = dynamic_cast<Component*>(object)) go = component->GetGameObject();
    if (!go) return;
    if (go->_transform->Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (!_persistentScene) {
        auto scene = std::make_unique<SceneData>();
        scene->handle = _persistentScene = _nextSceneHandle++;
        scene->name = "DontDestroyOnLoad";
        _scenes.push_back(std::move(scene));
    }
    MoveToScene(*go, Scene(_persistentScene));
}

void Runtime::VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor) {
    for (size_t s = 0; s < _scenes.size(); ++s) {
        SceneData& scene = *_scenes[s];
        if (!scene.loaded) continue;
        bool goOn = true;
        auto roots = scene.Roots();
        for (GameObject* root : roots) {
            if (!goOn) break;
            root->VisitHierarchy(includeInactive, [&](const GameObject& go) {
                goOn = visitor(const_cast<GameObject&>(go));
                return goOn;
            });
        }
        if (!goOn) return;
    }
}

// ---------------------------------------------------------------------------
// Templates
// ---------------------------------------------------------------------------

Template* Runtime::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> builder, bool rectTransform) {
    auto& slot = _templates[path];
    if (slot) {
        slot->_builder = std::move(builder);
        slot->_rectTransform = rectTransform;
        return slot.get();
    }
    slot = std::make_unique<Template>(path, std::move(builder), rectTransform);
    return slot.get();
}

Template* Runtime::FindTemplate(const std::string& path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------

Coroutine Runtime::StartRoutine(MonoBehaviour& host, Routine routine) {
    if (!routine.IsValid() || _quit) return {};
    GameObject* owner = host.GetGameObject();
    if (!owner || !owner->_activeInHierarchy || host.IsMarkedForDestroy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + (owner ? owner->Name() : std::string()) +
                        "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _nextRoutineId++;
    entry->host = &host;
    entry->current = routine.GetHandle();
    entry->current.promise().entry = entry.get();
    entry->top = std::move(routine);
    RoutineEntry* raw = entry.get();
    _routines.push_back(std::move(entry));
    Coroutine handle{raw->id};
    ResumeRoutine(*raw);
    return handle;
}

void Runtime::ResumeRoutine(RoutineEntry& entry) {
    entry.running = true;
    entry.wait = WaitKind::None;
    entry.current.resume();
    entry.running = false;
    if (entry.stopped) entry.done = true;
    if (entry.done) {
        entry.top = Routine();
        entry.predicate = nullptr;
        entry.operation = AsyncOperation();
    }
}

void Runtime::StopRoutine(Coroutine coroutine) {
    for (auto& entry : _routines) {
        if (entry->id != coroutine.id || entry->done) continue;
        entry->stopped = true;
        if (!entry->running) {
            entry->done = true;
            entry->top = Routine();
        }
    }
}

void Runtime::StopRoutinesOf(const MonoBehaviour& host) {
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& entry = *_routines[i];
        if (entry.host != &host || entry.done) continue;
        entry.stopped = true;
        if (!entry.running) {
            entry.done = true;
            entry.top = Routine();
        }
    }
}

int Runtime::RunningRoutineCount() const {
    return static_cast<int>(std::count_if(_routines.begin(), _routines.end(), [](auto& e) { return !e->done; }));
}

void Runtime::ResumeRoutines(bool endOfFrame) {
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *_routines[i];
        if (entry.done || entry.running) continue;
        bool ready = false;
        if (endOfFrame) {
            ready = entry.wait == WaitKind::EndOfFrame && entry.readyFrame <= _time.frameCount;
        } else if (entry.wait != WaitKind::EndOfFrame && entry.readyFrame <= _time.frameCount) {
            switch (entry.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = _time.time >= entry.until; break;
            case WaitKind::RealSeconds: ready = Realtime() >= entry.until; break;
            case WaitKind::Predicate:
                try {
                    ready = !entry.predicate || entry.predicate();
                } catch (const std::exception& e) {
                    Debug::LogException(e);
                    StopRoutine(Coroutine{entry.id});
                    continue;
                }
                break;
            case WaitKind::Operation: ready = !entry.operation.IsValid() || entry.operation.IsDone(); break;
            case WaitKind::EndOfFrame: break;
            }
        }
        if (ready) ResumeRoutine(entry);
    }
    std::erase_if(_routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->done && !e->running; });
}

namespace detail {

void SuspendFor(Routine::Handle awaiting, WaitKind kind, double seconds) {
    RoutineEntry* entry = awaiting.promise().entry;
    if (!entry) return;
    Runtime& runtime = RoutineAccess::Current();
    const int frame = runtime.TimeData().frameCount;
    entry->wait = kind;
    entry->readyFrame = kind == WaitKind::EndOfFrame ? frame : frame + 1;
    if (kind == WaitKind::ScaledSeconds) entry->until = runtime.TimeData().time + seconds;
    if (kind == WaitKind::RealSeconds) entry->until = runtime.Realtime() + seconds;
}

void SuspendUntil(Routine::Handle awaiting, std::function<bool()> predicate) {
    RoutineEntry* entry = awaiting.promise().entry;
    if (!entry) return;
    entry->wait = WaitKind::Predicate;
    entry->readyFrame = RoutineAccess::Current().TimeData().frameCount + 1;
    entry->predicate = std::move(predicate);
}

void SuspendOn(Routine::Handle awaiting, AsyncOperation operation) {
    RoutineEntry* entry = awaiting.promise().entry;
    if (!entry) return;
    entry->wait = WaitKind::Operation;
    entry->readyFrame = RoutineAccess::Current().TimeData().frameCount + 1;
    entry->operation = std::move(operation);
}

} // namespace detail

// ---------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------

Runtime::SceneData* Runtime::FindScene(int handle) {
    if (handle == 0) return nullptr;
    for (auto& scene : _scenes)
        if (scene->handle == handle) return scene.get();
    return nullptr;
}

void Runtime::AddRoot(GameObject& object, int sceneHandle) {
    object._sceneHandle = sceneHandle;
    if (SceneData* scene = FindScene(sceneHandle)) AppendRoot(*scene, object);
}

void Runtime::AppendRoot(SceneData& scene, GameObject& object) {
    // As with children: gaps closed once they are half the list, so the list stays bounded.
    if (scene.rootHoles > 0 && static_cast<std::size_t>(scene.rootHoles) * 2 >= scene.roots.size()) scene.Renumber();
    object._rootSlot = static_cast<int>(scene.roots.size());
    scene.roots.push_back(&object);
}

void Runtime::RemoveRoot(GameObject& object) {
    SceneData* scene = FindScene(object._sceneHandle);
    const int slot = object._rootSlot;
    object._rootSlot = -1;
    if (!scene) return;
    if (slot >= 0 && slot < static_cast<int>(scene->roots.size()) && scene->roots[static_cast<size_t>(slot)] == &object) {
        scene->roots[static_cast<size_t>(slot)] = nullptr;
        ++scene->rootHoles;
        return;
    }
    std::erase(scene->roots, &object);
    scene->Renumber();
}

void Runtime::SceneData::Renumber() {
    std::erase(roots, nullptr);
    for (size_t i = 0; i < roots.size(); ++i) SetRootSlot(*roots[i], static_cast<int>(i));
    rootHoles = 0;
}

void Runtime::SetRootSlot(GameObject& object, int slot) { object._rootSlot = slot; }

void Runtime::RegisterSceneBuilder(const std::string& name, SceneManager::Builder builder) {
    _sceneBuilders[name] = std::move(builder);
}

Scene Runtime::CreateScene(const std::string& name) {
    for (auto& scene : _scenes)
        if (scene->name == name && scene->handle != _persistentScene && !name.empty() && name != "Untitled") {
            Debug::LogError("Unable to create a new scene with the name '" + name + "': a scene with that name is already loaded.");
            return {};
        }
    auto scene = std::make_unique<SceneData>();
    scene->handle = _nextSceneHandle++;
    scene->name = name;
    int handle = scene->handle;
    _scenes.push_back(std::move(scene));
    if (!_activeScene) _activeScene = handle;
    return Scene(handle);
}

Scene Runtime::BuildScene(const std::string& name, int handle) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = handle;
    scene->name = name;
    _scenes.push_back(std::move(scene));
    int previous = _buildScene;
    _buildScene = handle;
    BeginBuild();
    try {
        _sceneBuilders[name](Scene(handle));
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    _buildScene = previous;
    if (SceneData* built = FindScene(handle))
        for (GameObject* root : built->roots) _builtRoots.push_back(root);
    EndBuild(nullptr);
    return Scene(handle);
}

Scene Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not been loaded.");
        return {};
    }
    if (mode == LoadSceneMode::Single) {
        std::vector<int> handles;
        for (auto& scene : _scenes)
            if (scene->handle != _persistentScene) handles.push_back(scene->handle);
        for (int handle : handles) UnloadSceneNow(handle);
    }
    Scene scene = BuildScene(name, _nextSceneHandle++);
    if (mode == LoadSceneMode::Single || !FindScene(_activeScene)) SetActiveScene(scene);
    _sceneLoaded.Invoke(scene, mode);
    return scene;
}

AsyncOperation Runtime::RequestSceneLoad(const std::string& name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not been loaded.");
        return {};
    }
    AsyncOperation op = AsyncOperation::Make();
    _sceneOps.push_back({true, name, mode, 0, _time.frameCount, op});
    return op;
}

AsyncOperation Runtime::RequestSceneUnload(Scene scene) {
    SceneData* data = FindScene(scene.Handle());
    if (!data || data->unloading || scene.Handle() == _persistentScene) return {};
    data->unloading = true;
    AsyncOperation op = AsyncOperation::Make();
    _sceneOps.push_back({false, data->name, LoadSceneMode::Additive, data->handle, _time.frameCount, op});
    return op;
}

void Runtime::RunSceneOps() {
    std::vector<PendingSceneOp> due, later;
    for (auto& op : _sceneOps) (op.requestFrame < _time.frameCount ? due : later).push_back(op);
    _sceneOps = std::move(later);
    for (auto& op : due) {
        if (op.load) {
            if (!op.operation.AllowSceneActivation()) {
                op.operation.SetProgress(0.9f);
                _sceneOps.push_back(op);
                continue;
            }
            if (op.mode == LoadSceneMode::Single) {
                std::vector<int> handles;
                for (auto& scene : _scenes)
                    if (scene->handle != _persistentScene) handles.push_back(scene->handle);
                for (int handle : handles) UnloadSceneNow(handle);
            }
            Scene scene = BuildScene(op.name, _nextSceneHandle++);
            if (op.mode == LoadSceneMode::Single || !FindScene(_activeScene)) SetActiveScene(scene);
            op.operation.Complete();
            _sceneLoaded.Invoke(scene, op.mode);
        } else {
            UnloadSceneNow(op.sceneHandle);
            op.operation.Complete();
        }
    }
}

void Runtime::UnloadSceneNow(int handle) {
    SceneData* scene = FindScene(handle);
    if (!scene) return;
    scene->unloading = true;
    auto roots = scene->Roots();
    for (GameObject* root : roots) FreeGameObject(*root);
    if ((scene = FindScene(handle))) scene->loaded = false;
    if (_activeScene == handle) {
        _activeScene = 0;
        for (auto& other : _scenes)
            if (other->handle != handle && other->handle != _persistentScene && other->loaded) {
                _activeScene = other->handle;
                break;
            }
    }
    _sceneUnloaded.Invoke(Scene(handle));
    std::erase_if(_scenes, [handle](const std::unique_ptr<SceneData>& s) { return s->handle == handle; });
}

void Runtime::MoveToScene(GameObject& root, Scene scene) {
    SceneData* target = FindScene(scene.Handle());
    if (!target || !target->loaded) {
        Debug::LogError("Can't move a game object to a scene that is not loaded.");
        return;
    }
    if (root._transform->Parent()) {
        Debug::LogError("Gameobject is not a root in a scene");
        return;
    }
    RemoveRoot(root);
    std::vector<GameObject*> subtree;
    CollectHierarchy(root, subtree);
    for (GameObject* go : subtree) go->_sceneHandle = target->handle;
    AppendRoot(*target, root);
}

bool Runtime::SetActiveScene(Scene scene) {
    SceneData* data = FindScene(scene.Handle());
    if (!data || !data->loaded || scene.Handle() == _persistentScene) return false;
    Scene previous(_activeScene);
    _activeScene = scene.Handle();
    if (previous != scene) _activeSceneChanged.Invoke(previous, scene);
    return true;
}

std::vector<Scene> Runtime::LoadedScenes() const {
    std::vector<Scene> scenes;
    for (auto& scene : _scenes)
        if (scene->loaded && scene->handle != _persistentScene) scenes.emplace_back(scene->handle);
    return scenes;
}

} // namespace Engine
