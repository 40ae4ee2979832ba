/*
 * Drives the frames and the order in which scenes are built, swapped and torn down. Step advances
 * the clock, then hands control to scene operations, behaviours, routines and destroys in turn.
 * RequestSceneLoad and RequestSceneUnload queue their work with the frame number for RunSceneOps
 * on a later frame, while LoadSceneNow acts at once. Callbacks can call back into the runtime, so
 * scene records are looked up again by handle after game code has run.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

Runtime* g_current = nullptr;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void LogUnregisteredScene(const std::string& name) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not been loaded.");
}

} // namespace

Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)),
      _behaviours(_time, [this] { return Realtime(); }),
      _objects(_behaviours, _scenes, _time) {
    // A throw here unwinds the members but does not run ~Runtime, so g_current still points at the
    // first runtime.
    if (g_current) throw std::logic_error("Only one engine runtime can exist at a time");
    g_current = this;
    _realtimeOrigin = _options.realtimeSource ? _options.realtimeSource() : SteadySeconds();
    _scenes.Create("Untitled");
}

// Quit returns early when it has already run, so routines and objects made since are cleared here.
// Services go after the objects, and g_current is reset last so that destructors can still reach
// the runtime through Instance().
Runtime::~Runtime() {
    Quit();
    _behaviours.ClearRoutines();
    _objects.Clear();
    DestroyServices();
    _scenes.ClearTemplates();
    g_current = nullptr;
}

Runtime* Runtime::Instance() { return g_current; }

void Runtime::DestroyServices() {
    // The last made goes first. A service made while another is destroyed goes in a later turn.
    while (true) {
        std::shared_ptr<void> service;
        {
            std::lock_guard<std::recursive_mutex> lock(_servicesMutex);
            if (_serviceOrder.empty()) break;
            const std::type_index type = _serviceOrder.back();
            _serviceOrder.pop_back();
            auto it = _services.find(type);
            if (it == _services.end()) continue;
            service = std::move(it->second);
            _services.erase(it);
        }
        // Destroyed with the mutex released and the entry already erased: a destructor may wait
        // for a thread that is inside GetService, and FindService no longer returns the service
        // being destroyed.
        service.reset();
    }
}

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
    // The cap applies before the scale: with a cap of 0.1 and a scale of 2, a 0.5 second hitch
    // gives a deltaTime of 0.2, while the unscaled values take the full 0.5.
    _time.deltaTime = std::min(unscaledDelta, _time.maximumDeltaTime) * _time.timeScale;
    // The first frame starts the average; later ones move it a fifth of the way each.
    if (_time.frameCount == 1)
        _time.smoothDeltaTime = _time.deltaTime;
    else
        _time.smoothDeltaTime += (_time.deltaTime - _time.smoothDeltaTime) * Time::SMOOTHING;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaledDelta;

    _mainThread.Drain();
    _earlyFrame.Invoke();
    RunSceneOps();
    _behaviours.RunStarts();
    _behaviours.RunUpdates(false);
    _behaviours.ResumeRoutines(false);
    _behaviours.RunUpdates(true);
    _objects.RunDestroys();
    _behaviours.CompactLists();
    _renderFrame.Invoke();
    _behaviours.ResumeRoutines(true);
    _inFrame = false;
}

// ---------------------------------------------------------------------------
// Platform notifications
// ---------------------------------------------------------------------------

void Runtime::SetApplicationPaused(bool paused) {
    if (_quit) return;
    _behaviours.SendPause(paused);
    // Follows the behaviours' own handlers, so preferences they change there are included in the
    // save that StartPlatformServices hooks to this event.
    _applicationPaused.Invoke(paused);
}

void Runtime::SetApplicationFocused(bool focused) {
    if (_quit) return;
    _behaviours.SendFocus(focused);
    _applicationFocused.Invoke(focused);
}

void Runtime::Quit() {
    if (_quit || _quitting) return;
    // Set before the callbacks, so a Quit called from one returns at once. _quit is set only at
    // the end; until then StartRoutine and ScheduleDestroy still accept calls, and the Clear calls
    // drop what those leave behind.
    _quitting = true;
    _behaviours.SendQuit();
    _applicationQuitting.Invoke();

    // Every object goes, kept ones too, with its disable and destroy calls.
    _behaviours.StopAllRoutines();
    // The handles are a copy and each is looked up again, because a destroy call can remove a
    // scene that is still to come.
    for (int handle : _scenes.Handles(true))
        if (SceneData* scene = _scenes.Find(handle)) {
            auto roots = scene->Roots();
            for (GameObject* root : roots) _objects.FreeGameObject(*root);
        }
    _scenes.Clear();
    _behaviours.ClearRoutines();
    _objects.Clear();
    _behaviours.Clear();
    _quit = true;
}

// ---------------------------------------------------------------------------
// Objects, activation, templates and routines (forwarded to the parts)
// ---------------------------------------------------------------------------

GameObject* Runtime::NewGameObject(std::string name, bool rectTransform) {
    return _objects.NewGameObject(std::move(name), rectTransform);
}

void Runtime::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
    _objects.AttachComponent(owner, std::move(component));
}

GameObject* Runtime::InstantiateTemplate(const Template& source, Transform* parent, bool worldPositionStays) {
    return _objects.InstantiateTemplate(source, parent, worldPositionStays);
}

void Runtime::ScheduleDestroy(Object* object, float delay) {
    // Step does nothing after quitting, so a destroy scheduled now would not come due.
    if (_quit) return;
    _objects.ScheduleDestroy(object, delay);
}

void Runtime::DestroyNow(Object* object) { _objects.DestroyNow(object); }

AsyncOperation Runtime::UnloadUnusedAssets() { return _objects.UnloadUnusedAssets(); }

void Runtime::KeepAcrossLoads(Object* object) { _scenes.KeepAcrossLoads(object); }

void Runtime::SetActive(GameObject& object, bool active) { _behaviours.SetActive(object, active); }

void Runtime::SetEnabled(Behaviour& behaviour, bool enabled) { _behaviours.SetEnabled(behaviour, enabled); }

void Runtime::OnParentChanged(GameObject& object, int /*oldScene*/) {
    _scenes.FollowParent(object);
    _behaviours.FollowParent(object);
}

void Runtime::VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor) {
    _scenes.VisitLoadedObjects(includeInactive, visitor);
}

void Runtime::RemoveRoot(GameObject& object) { _scenes.RemoveRoot(object); }

void Runtime::AddRoot(GameObject& object, int sceneHandle) { _scenes.AddRoot(object, sceneHandle); }

Template* Runtime::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> builder, bool rectTransform) {
    return _scenes.RegisterTemplate(path, std::move(builder), rectTransform);
}

Template* Runtime::FindTemplate(const std::string& path) const { return _scenes.FindTemplate(path); }

Coroutine Runtime::StartRoutine(MonoBehaviour& host, Routine routine) {
    if (_quit) return {};
    return _behaviours.StartRoutine(host, std::move(routine));
}

void Runtime::StopRoutine(Coroutine coroutine) { _behaviours.StopRoutine(coroutine); }

void Runtime::StopRoutinesOf(const MonoBehaviour& host) { _behaviours.StopRoutinesOf(host); }

int Runtime::RunningRoutineCount() const { return _behaviours.RunningRoutineCount(); }

// ---------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------

Runtime::SceneData* Runtime::FindScene(int handle) { return _scenes.Find(handle); }

void Runtime::RegisterSceneBuilder(const std::string& name, SceneManager::Builder builder) {
    _scenes.RegisterBuilder(name, std::move(builder));
}

Scene Runtime::CreateScene(const std::string& name) { return _scenes.Create(name); }

void Runtime::MoveToScene(GameObject& root, Scene scene) { _scenes.MoveToScene(root, scene); }

bool Runtime::SetActiveScene(Scene scene) { return _scenes.SetActive(scene); }

std::vector<Scene> Runtime::LoadedScenes() const { return _scenes.LoadedScenes(); }

// Keeps the handle, not the record, because the builder can unload the scene it is filling.
// EndBuild is called either way, since it has to match BeginBuild; with the scene gone there are
// no roots to pass.
Scene Runtime::BuildScene(const std::string& name) {
    const int handle = _scenes.Add(name).handle;
    _behaviours.BeginBuild();
    _scenes.RunBuilder(name, handle);
    // The scene's roots wake once the outermost build ends, parents before children.
    if (SceneData* built = _scenes.Find(handle))
        _behaviours.EndBuild(built->roots);
    else
        _behaviours.EndBuild(nullptr);
    return Scene(handle);
}

void Runtime::UnloadForSingleLoad() {
    for (int handle : _scenes.Handles(false)) UnloadSceneNow(handle);
}

// The name is checked before anything is unloaded, so an unknown one leaves the loaded scenes as
// they are.
Scene Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        LogUnregisteredScene(name);
        return {};
    }
    if (mode == LoadSceneMode::Single) UnloadForSingleLoad();
    Scene scene = BuildScene(name);
    // An additive load becomes the active scene only when there is none. Listeners of the loaded
    // event already see the final active scene.
    if (mode == LoadSceneMode::Single || !_scenes.Find(_scenes.ActiveHandle())) SetActiveScene(scene);
    _scenes.LoadedEvent().Invoke(scene, mode);
    return scene;
}

AsyncOperation Runtime::RequestSceneLoad(const std::string& name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        LogUnregisteredScene(name);
        return {};
    }
    AsyncOperation op = AsyncOperation::Make();
    // Step raises frameCount before RunSceneOps, so a request made in frame 7 runs in frame 8 at
    // the earliest, and one from an early-frame hook of frame 8 waits for frame 9.
    _scenes.Queue({true, name, mode, 0, _time.frameCount, op});
    return op;
}

AsyncOperation Runtime::RequestSceneUnload(Scene scene) {
    SceneData* data = _scenes.Find(scene.Handle());
    // Unknown scenes, the kept-objects scene and scenes already on their way out get an empty
    // operation. The flag set next makes a second request for the same scene stop here.
    if (!data || data->unloading || scene.Handle() == _scenes.PersistentHandle()) return {};
    data->unloading = true;
    AsyncOperation op = AsyncOperation::Make();
    _scenes.Queue({false, data->name, LoadSceneMode::Additive, data->handle, _time.frameCount, op});
    return op;
}

void Runtime::RunSceneOps() {
    for (auto& op : _scenes.TakeDue(_time.frameCount)) {
        if (op.load) {
            // A held load goes back into the queue with its old request frame, so it is due again
            // on the next frame, and operations behind it still run. Nothing has been unloaded or
            // built for it yet.
            if (!op.operation.AllowSceneActivation()) {
                op.operation.SetProgress(0.9f);
                _scenes.Queue(op);
                continue;
            }
            if (op.mode == LoadSceneMode::Single) UnloadForSingleLoad();
            Scene scene = BuildScene(op.name);
            if (op.mode == LoadSceneMode::Single || !_scenes.Find(_scenes.ActiveHandle())) SetActiveScene(scene);
            op.operation.Complete();
            _scenes.LoadedEvent().Invoke(scene, op.mode);
        } else {
            // A single load earlier in the loop may have removed this scene already; the handle is
            // then unknown, nothing is freed and the operation still completes.
            UnloadSceneNow(op.sceneHandle);
            op.operation.Complete();
        }
    }
}

void Runtime::UnloadSceneNow(int handle) {
    SceneData* scene = _scenes.Find(handle);
    if (!scene) return;
    scene->unloading = true;
    auto roots = scene->Roots();
    for (GameObject* root : roots) _objects.FreeGameObject(*root);
    // Looked up again because destroy calls may have removed the record. From here LoadedScenes
    // leaves the scene out, but the record itself goes only after the event, so listeners can
    // still find its name through the handle.
    if ((scene = _scenes.Find(handle))) scene->loaded = false;
    _scenes.ReplaceActive(handle);
    _scenes.UnloadedEvent().Invoke(Scene(handle));
    _scenes.Remove(handle);
}

} // namespace Engine
