// The engine runtime: owns every object and scene, runs the frame loop in its fixed order
// and dispatches the lifecycle calls. One runtime is current at a time (the game's, or a
// test's harness), reached through Runtime::Instance(). It holds three parts and wires them
// together: the objects with their destruction (ObjectRegistry), the behaviours and routines
// (BehaviourScheduler) and the scenes with the templates (SceneRegistry); scene loads, which
// make and free objects, and the engine services are its own.
//
// Frame order (Step):
//   1. time advances; the main-thread queue drains; early-frame hooks run (input)
//   2. scene loads and unloads requested on earlier frames complete
//   3. Start for components added on earlier frames
//   4. Update
//   5. routines waiting for a frame, for seconds, for a condition or an operation resume
//   6. LateUpdate
//   7. deferred destroys take effect
//   8. render hook
//   9. routines waiting for the end of the frame resume
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/BehaviourScheduler.h"
#include "engine/runtime/ObjectRegistry.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/runtime/TimeState.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class MonoBehaviour;
class Template;
class Transform;

// Settings a runtime is made with.
struct RuntimeOptions {
    // Real-time source in seconds; null means the steady clock. Tests pass a stepped clock.
    std::function<double()> realtimeSource;
    // The folder the game writes its data to; empty until the application facts choose one.
    std::filesystem::path dataFolder;
};

// Owns the objects and scenes and runs the frames.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime, or null when none exists.
    static Runtime* Instance();

    // Runs one frame of `unscaledDelta` seconds in the documented order.
    void Step(float unscaledDelta);

    // Engine notifications from the platform.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    // Sends the quit call to every behaviour, then destroys every object, kept ones too.
    // Idempotent; the runtime accepts no further frames afterwards.
    void Quit();
    bool IsQuitting() const { return _quitting; }
    // True while Step runs a frame.
    bool InFrame() const { return _inFrame; }
    bool HasQuit() const { return _quit; }

    TimeState& TimeData() { return _time; }
    const std::filesystem::path& DataFolder() const { return _options.dataFolder; }
    double Realtime() const;
    MainThreadQueue& MainThread() { return _mainThread; }

    // Hooks for engine services (input, audio, rendering) in the frame order above.
    Event<>& EarlyFrame() { return _earlyFrame; }
    Event<>& RenderFrame() { return _renderFrame; }
    Event<bool>& ApplicationPaused() { return _applicationPaused; }
    Event<bool>& ApplicationFocused() { return _applicationFocused; }
    Event<>& ApplicationQuitting() { return _applicationQuitting; }

    // --- objects (used by the scene and object classes) ---
    // Takes ownership of an asset object; it lives until destroyed or the runtime ends.
    template <class T>
    T* Adopt(std::unique_ptr<T> object) {
        return _objects.Adopt(std::move(object));
    }
    GameObject* NewGameObject(std::string name, bool rectTransform);
    void AttachComponent(GameObject& owner, std::unique_ptr<Component> component);
    GameObject* InstantiateTemplate(const Template& source, Transform* parent, bool worldPositionStays);
    void ScheduleDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void KeepAcrossLoads(Object* object);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void OnParentChanged(GameObject& object, int oldScene);
    void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor);
    // Takes a root out of its scene's list in constant time; AddRoot appends one.
    void RemoveRoot(GameObject& object);
    void AddRoot(GameObject& object, int sceneHandle);

    // --- templates ---
    Template* RegisterTemplate(const std::string& path, std::function<void(GameObject&)> builder, bool rectTransform);
    Template* FindTemplate(const std::string& path) const;

    // --- routines ---
    Coroutine StartRoutine(MonoBehaviour& host, Routine routine);
    void StopRoutine(Coroutine coroutine);
    void StopRoutinesOf(const MonoBehaviour& host);
    int RunningRoutineCount() const;

    // --- scenes (behind Engine::Scene and Engine::SceneManager) ---
    using SceneData = SceneRegistry::SceneData;
    SceneData* FindScene(int handle);
    int PersistentSceneHandle() const { return _scenes.PersistentHandle(); }
    void RegisterSceneBuilder(const std::string& name, SceneManager::Builder builder);
    bool IsSceneRegistered(const std::string& name) const { return _scenes.IsRegistered(name); }
    Scene LoadSceneNow(const std::string& name, LoadSceneMode mode);
    AsyncOperation RequestSceneLoad(const std::string& name, LoadSceneMode mode);
    AsyncOperation RequestSceneUnload(Scene scene);
    Scene CreateScene(const std::string& name);
    void MoveToScene(GameObject& root, Scene scene);
    Scene ActiveScene() const { return Scene(_scenes.ActiveHandle()); }
    bool SetActiveScene(Scene scene);
    // Loaded scenes in load order, without the kept-objects scene.
    std::vector<Scene> LoadedScenes() const;
    Event<Scene, LoadSceneMode>& SceneLoadedEvent() { return _scenes.LoadedEvent(); }
    Event<Scene>& SceneUnloadedEvent() { return _scenes.UnloadedEvent(); }
    Event<Scene, Scene>& ActiveSceneChangedEvent() { return _scenes.ActiveChangedEvent(); }

    // Frees asset objects that no handle refers to any more (templates excepted).
    AsyncOperation UnloadUnusedAssets();

    // Per-runtime state of an engine service (audio, input, resources, preferences,
    // graphics), made on first use and destroyed with the runtime after every object is gone,
    // the last made first. T is constructed from a Runtime&. Safe to call from any thread.
    template <class T>
    T& GetService() {
        std::lock_guard<std::recursive_mutex> lock(_servicesMutex);
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>(*this);
            _serviceOrder.push_back(std::type_index(typeid(T)));
        }
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindService() {
        std::lock_guard<std::recursive_mutex> lock(_servicesMutex);
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    void RunSceneOps();
    // Single mode: every scene but the kept objects goes first.
    void UnloadForSingleLoad();
    Scene BuildScene(const std::string& name);
    void UnloadSceneNow(int handle);
    void DestroyServices();

    RuntimeOptions _options;
    double _realtimeOrigin = 0;
    TimeState _time;
    MainThreadQueue _mainThread;
    Event<> _earlyFrame, _renderFrame, _applicationQuitting;
    Event<bool> _applicationPaused, _applicationFocused;

    // The parts, each wired to the ones before it.
    BehaviourScheduler _behaviours;
    SceneRegistry _scenes;
    ObjectRegistry _objects;

    std::recursive_mutex _servicesMutex;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<std::type_index> _serviceOrder;
    bool _inFrame = false;
    bool _quitting = false;
    bool _quit = false;
};

} // namespace Engine
