// Loading, unloading and finding scenes. Scenes are registered by name as builders; loads
// are additive and asynchronous (they complete on a later frame) unless asked otherwise.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// The engine's scene registry and loader.
class SceneManager {
public:
    using Builder = std::function<void(Scene scene)>;

    // Registers (or replaces) the builder of the scene `name`; the builder makes its objects.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool IsSceneRegistered(const std::string& name);

    // Builds the scene now. Single mode first unloads every scene but the kept objects.
    static Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a load that completes on a later frame; an unknown name logs an error and
    // gives an invalid operation.
    static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads on a later frame; an invalid or unloaded scene gives an invalid operation.
    static AsyncOperation UnloadSceneAsync(Scene scene);
    static AsyncOperation UnloadSceneAsync(const std::string& name);

    static Scene CreateScene(const std::string& name);
    // Moves a root object (and its hierarchy) into another loaded scene.
    static void MoveGameObjectToScene(GameObject* object, Scene scene);
    // Moves every root of `source` into `destination` and unloads `source`.
    static void MergeScenes(Scene source, Scene destination);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // The first loaded scene with this name, or an invalid one.
    static Scene GetSceneByName(const std::string& name);
    static int SceneCount();
    static Scene GetSceneAt(int index);

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    static Event<Scene, Scene>& ActiveSceneChanged();
};

} // namespace Engine
