/*
 * Forwards scene registration, loading, unloading and lookup to the running runtime, which holds
 * the state. Calls that reach the runtime go through Current, which throws std::logic_error when
 * there is none, whereas Scene's own methods fall back to defaults.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
Runtime& Current() {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) throw std::logic_error("Scenes need a running engine runtime");
    return *runtime;
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Current().RegisterSceneBuilder(name, std::move(builder)); }
bool SceneManager::IsSceneRegistered(const std::string& name) { return Current().IsSceneRegistered(name); }
Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Current().LoadSceneNow(name, mode); }
AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Current().RequestSceneLoad(name, mode);
}
AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) { return Current().RequestSceneUnload(scene); }
// An unmatched name turns into a default Scene with handle 0, and the request is made with that.
AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) { return Current().RequestSceneUnload(GetSceneByName(name)); }
Scene SceneManager::CreateScene(const std::string& name) { return Current().CreateScene(name); }

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene scene) {
    if (object) Current().MoveToScene(*object, scene);
}

void SceneManager::MergeScenes(Scene source, Scene destination) {
    // Without the equality test, merging a scene into itself would end by requesting its own
    // unload.
    if (!source.IsValid() || !destination.IsValid() || source == destination) return;
    // GetRootGameObjects returns a copy, so moving roots out of the source does not disturb this
    // loop.
    for (GameObject* root : source.GetRootGameObjects()) Current().MoveToScene(*root, destination);
    // Requested last, once the roots belong to the destination and no longer go down with the
    // source.
    Current().RequestSceneUnload(source);
}

Scene SceneManager::GetActiveScene() { return Current().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene scene) { return Current().SetActiveScene(scene); }

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (Scene scene : Current().LoadedScenes())
        if (scene.Name() == name) return scene;
    return {};
}

int SceneManager::SceneCount() { return static_cast<int>(Current().LoadedScenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
    auto scenes = Current().LoadedScenes();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index] : Scene();
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return Current().SceneLoadedEvent(); }
Event<Scene>& SceneManager::SceneUnloaded() { return Current().SceneUnloadedEvent(); }
Event<Scene, Scene>& SceneManager::ActiveSceneChanged() { return Current().ActiveSceneChangedEvent(); }

} // namespace Engine
