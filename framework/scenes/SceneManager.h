// The framework's scene manager: every screen and dialog is a scene of its own, loaded
// additively beside the core object and unloaded when it closes. It steps the transitions
// that carry each change, gives every loaded scene a numbered name ("Gameplay_01"), hands
// the scene's root its data, keeps the history of roots for the back key and frees unused
// assets after every unload.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/scenes/RootObject.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

// The component on the core object that opens, closes, hides, shows and switches scenes.
// Main thread only.
class SceneManager : public Engine::MonoBehaviour {
public:
    // How SwitchScene orders its two transitions.
    enum class TransitionType { SameTime = 0, Sequentially = 1, LoadNewFirst = 2 };
    using TransitionPtr = std::shared_ptr<SceneTransition>;

    // The cached manager; else Game::InitSingleton's, which is then cached. Null while the
    // game shuts down.
    static SceneManager* Instance();

    // Base names (as requested, without the number) of the scenes opened and not yet closed;
    // one entry per opening.
    std::vector<std::string>& CurrentOpenedScenes() { return currentOpenedScenes; }
    // Whether any opened scene's name contains "Dialog".
    bool IsDialogOpened() const;

    // Opens the scene named by the transition's SceneName. An empty name logs an error and
    // is refused: nothing is recorded and the transition never runs. Answers whether the
    // load was started.
    bool LoadScene(const TransitionPtr& inTransition);
    // Closes the loaded scene the transition is bound to once the transition has finished.
    // A scene that is not loaded logs an error; the transition then completes on the next
    // step without unloading anything, so whoever waits on it is not left waiting.
    void UnloadScene(const TransitionPtr& outTransition);
    // Shows again a scene hidden by HideScene (activates the root's object at once).
    void ShowScene(RootObject* root, const TransitionPtr& inTransition);
    // Hides a loaded scene without unloading it: the root's object is switched off once the
    // transition has finished. The scene stays opened and in the history.
    void HideScene(RootObject* root, const TransitionPtr& outTransition);
    // Closes one scene and opens another in the order `type` gives.
    void SwitchScene(const TransitionPtr& outTransition, const TransitionPtr& inTransition, TransitionType type);
    // Unloads every scene holding an active T (a root class) at once, without transitions;
    // the roots leave the history, CurrentOpenedScenes does not change.
    template <class T>
    void UnloadAll();

    // Set by a root that passes the back key on to the root below; cleared after every
    // back-key dispatch.
    bool InvokeBackActionThrough = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Steps the transitions, numbers freshly loaded scenes and handles the back key.
    void Update() override;

private:
    // Moves the freshly loaded scene of `transition` under its numbered name and hands its
    // root the data record.
    void NameLoadedScene(SceneTransition& transition);
    void DispatchBackKey(size_t depth);
    void RemoveFromHistory(RootObject* root);
    void OnEngineSceneUnloaded(Engine::Scene scene);
    // Registers a (re)started transition: appended, Started cleared, Loading.
    void Begin(const TransitionPtr& transition);

    std::vector<TransitionPtr> _activeTransitions;
    std::vector<std::string> currentOpenedScenes;
    std::vector<Engine::Ref<RootObject>> _history;
};

template <class T>
void SceneManager::UnloadAll() {
    for (T* root : Engine::GameObject::FindObjectsOfType<T>()) {
        RemoveFromHistory(root);
        Engine::SceneManager::UnloadSceneAsync(root->GetGameObject()->GetScene());
    }
}

} // namespace Cairn
