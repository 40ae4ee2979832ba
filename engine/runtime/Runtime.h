// The engine runtime: owns every object and scene, runs the frame loop in its fixed order
// and dispatches the lifecycle calls. One runtime is current at a time (the game's, or a
// test's harness), reached through Runtime::Instance().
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
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class MonoBehaviour;
class Template;
class Transform;

// A started routine's bookkeeping; owned by the runtime.
struct RoutineEntry {
    int id = 0;
    MonoBehaviour* host = nullptr;
    Routine top;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int readyFrame = 0;
    std::function<bool()> predicate;
    AsyncOperation operation;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// Settings a runtime is made with.
struct RuntimeOptions {
    // Real-time source in seconds; null means the steady clock. Tests pass a stepped clock.
    std::function<double()> realtimeSource;
    // The folder the game writes its data to; empty until the application facts choose one.
    std::filesystem::path dataFolder;
};

// Per-frame timing state behind Engine::Time.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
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
        T* raw = object.get();
        _objects.emplace(raw->GetInstanceID(), std::move(object));
        return raw;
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
    struct SceneData {
        int handle = 0;
        std::string name;
        // The root objects in order; a removed root leaves a null here until Roots() closes
        // the gaps, so removing N roots costs N steps plus one pass.
        std::vector<GameObject*> roots;
        int rootHoles = 0;
        bool loaded = true;
        bool unloading = false;

        // The roots in order, without gaps.
        std::vector<GameObject*>& Roots() {
            if (rootHoles > 0) Renumber();
            return roots;
        }
        // Closes the gaps and gives every root its place again (after a reordering).
        void Renumber();
    };
    SceneData* FindScene(int handle);
    int PersistentSceneHandle() const { return _persistentScene; }
    void RegisterSceneBuilder(const std::string& name, SceneManager::Builder builder);
    bool IsSceneRegistered(const std::string& name) const { return _sceneBuilders.count(name) != 0; }
    Scene LoadSceneNow(const std::string& name, LoadSceneMode mode);
    AsyncOperation RequestSceneLoad(const std::string& name, LoadSceneMode mode);
    AsyncOperation RequestSceneUnload(Scene scene);
    Scene CreateScene(const std::string& name);
    void MoveToScene(GameObject& root, Scene scene);
    Scene ActiveScene() const { return Scene(_activeScene); }
    bool SetActiveScene(Scene scene);
    // Loaded scenes in load order, without the kept-objects scene.
    std::vector<Scene> LoadedScenes() const;
    Event<Scene, LoadSceneMode>& SceneLoadedEvent() { return _sceneLoaded; }
    Event<Scene>& SceneUnloadedEvent() { return _sceneUnloaded; }
    Event<Scene, Scene>& ActiveSceneChangedEvent() { return _activeSceneChanged; }

    // Frees asset objects that no handle refers to any more (templates excepted).
    AsyncOperation UnloadUnusedAssets();

    // Per-runtime state of an engine service (audio, input, resource cache), made on first
    // use and destroyed with the runtime after every object is gone. T is constructed from
    // a Runtime&.
    template <class T>
    T& GetService() {
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindService() {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend struct RoutineAccess;
    struct PendingDestroy {
        std::weak_ptr<detail::LifeToken> life;
        double due;
    };
    struct PendingSceneOp {
        bool load;
        std::string name;
        LoadSceneMode mode;
        int sceneHandle;
        int requestFrame;
        AsyncOperation operation;
    };

    void BeginBuild() { ++_buildDepth; }
    void EndBuild(GameObject* root);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void WakeAndEnable(Behaviour& behaviour);
    void RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
    void ApplyActivation(const std::vector<GameObject*>& changed);
    void RunStarts();
    void RunUpdates(bool late);
    void ResumeRoutines(bool endOfFrame);
    void ResumeRoutine(RoutineEntry& entry);
    void RunDestroys();
    void ClosePendingStarts();
    static void AppendRoot(SceneData& scene, GameObject& object);
    static void SetRootSlot(GameObject& object, int slot);
    void RunSceneOps();
    void FreeGameObject(GameObject& object);
    void FreeComponent(Component& component);
    void Unlist(Behaviour& behaviour);
    void Free(Object& object);
    void CompactLists();
    Scene BuildScene(const std::string& name, int handle);
    void UnloadSceneNow(int handle);

    RuntimeOptions _options;
    double _realtimeOrigin = 0;
    TimeState _time;
    MainThreadQueue _mainThread;
    Event<> _earlyFrame, _renderFrame, _applicationQuitting;
    Event<bool> _applicationPaused, _applicationFocused;

    std::map<int, std::unique_ptr<Object>> _objects;
    std::vector<Behaviour*> _behaviours;
    std::vector<Behaviour*> _pendingStarts;
    bool _listsDirty = false;
    int _buildDepth = 0;
    std::vector<GameObject*> _builtRoots;
    int _buildScene = 0;
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<Ref<Object>> _dueDestroys;
    // Scratch lists of hierarchy walks, one per nesting level (see ScratchList).
    std::vector<std::unique_ptr<std::vector<GameObject*>>> _objectScratch;
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> _handleScratch;
    std::size_t _objectScratchDepth = 0;
    std::size_t _handleScratchDepth = 0;

    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    int _nextRoutineId = 1;

    std::unordered_map<std::string, std::unique_ptr<Template>> _templates;

    std::vector<std::unique_ptr<SceneData>> _scenes;
    std::unordered_map<std::string, SceneManager::Builder> _sceneBuilders;
    std::vector<PendingSceneOp> _sceneOps;
    int _nextSceneHandle = 1;
    int _activeScene = 0;
    int _persistentScene = 0;
    Event<Scene, LoadSceneMode> _sceneLoaded;
    Event<Scene> _sceneUnloaded;
    Event<Scene, Scene> _activeSceneChanged;

    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    bool _inFrame = false;
    bool _quitting = false;
    bool _quit = false;
};

} // namespace Engine
