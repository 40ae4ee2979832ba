// One scene change in progress: opening a scene, closing it, or hiding and showing it again.
// The caller builds it and hands it to the scene manager, which steps it once per frame until
// it is finished and then raises Completed. This base finds the scene and its root, plays the
// start sound and wakes the root's animation player; each kind decides when it is over.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace Cairn {

class RootObject;

// The callback of a transition's Loaded and Completed events; the scene it works on.
using SceneLoadedHandler = Engine::Delegate<void(Engine::Scene)>;

// The base of all scene transitions. Always owned through std::shared_ptr (the scene
// manager, dialog and wait-screen requests share them, and a root's animation calls back
// through a weak handle).
class SceneTransition : public std::enable_shared_from_this<SceneTransition> {
public:
    // Progress of a transition; the scene manager puts it back to Loading on every start.
    enum class TransitionState { Loading = 0, Animation = 1, Finished = 2 };

    // Filled in afterwards (made generically by dialog and wait-screen requests).
    SceneTransition();
    // For a scene to open by its asset name. A non-empty `sfx` is loaded at once as the start
    // sound (a path that loads nothing gives no sound).
    explicit SceneTransition(std::string name, std::any data = {}, SceneLoadedHandler onCompleted = {},
                             const std::string& sfx = {}, bool disableTouch = true);
    // For a loaded scene: bound to it and its root at once; OnLoaded then raises nothing.
    explicit SceneTransition(Engine::Scene scene, SceneLoadedHandler onCompleted = {}, const std::string& sfx = {},
                             bool disableTouch = true);
    virtual ~SceneTransition() = default;
    SceneTransition(const SceneTransition&) = delete;
    SceneTransition& operator=(const SceneTransition&) = delete;

    // One step, called once per frame by the scene manager. The very first call of a
    // transition's life only marks the skipped frame (a subclass's own step still runs).
    virtual void Update();

    void BindScene(Engine::Scene scene);
    // Works on the scene of `root` from now on; OnLoaded then raises nothing.
    void BindRootComponent(RootObject* root);
    // Called by the scene manager right after it numbered the freshly loaded scene: raises
    // Loaded, then hands the root its Data and raises the root's OnDataLoaded.
    void OnLoaded(Engine::Scene scene);
    // Raises Completed with `scene`.
    void OnCompleted(Engine::Scene scene);

    Engine::Scene Scene() const { return _scene; }
    RootObject* Root() const;
    // Whether the scene is known and loaded.
    bool IsSceneLoaded() const;

    TransitionState State = TransitionState::Loading;
    // The engine's load of the scene; invalid for transitions on a loaded scene.
    Engine::AsyncOperation LoadingOperation;
    // The scene asset's name; once loaded, the scene's numbered name.
    std::string SceneName;
    // The record handed to the root's OnLoaded.
    std::any Data;
    bool Started = false;
    bool SceneRenamed = false;
    // The start sound plays only while this is set.
    bool DisableTouch = true;
    Engine::Ref<Engine::AudioClip> Sfx;
    // Raised once the freshly loaded scene has its numbered name.
    Engine::Event<Engine::Scene> Loaded;
    // Raised by the scene manager each time the transition finishes.
    Engine::Event<Engine::Scene> Completed;

protected:
    bool _skipedFirstFrame = false;
    Engine::Scene _scene;
    Engine::Ref<RootObject> _root;
    bool _sceneFound = false;
    bool _loaded = false;
};

} // namespace Cairn
