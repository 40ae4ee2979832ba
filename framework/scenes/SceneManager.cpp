/*
 * Runs scene changes as transitions kept in a list and stepped once per frame. Opening starts an
 * additive load; once the scene is in, its contents move into a scene with a numbered name, and
 * the root gets its data and joins the back-key history. Closing, hiding and sequential switching
 * hang their final act on the transition's Completed event, raised when the walk next finds the
 * transition Finished. Opened names change as soon as a load or close is requested, while a root
 * enters the history only once its scene is named.
 */
#include "framework/scenes/SceneManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "framework/core/Game.h"

namespace Cairn {

namespace {
struct InstanceSlot {
    Engine::Ref<SceneManager> instance;
};

// "Gameplay_01" -> "Gameplay"; a name without an underscore stays whole.
std::string BaseName(const std::string& sceneName) {
    // Only the last underscore counts: "Main_Menu_02" gives "Main_Menu", the name LoadScene
    // recorded.
    const size_t underscore = sceneName.rfind('_');
    return underscore == std::string::npos ? sceneName : sceneName.substr(0, underscore);
}
} // namespace

SceneManager* SceneManager::Instance() {
    Engine::Ref<SceneManager>& cached = Engine::ServiceState<InstanceSlot>().instance;
    // A null result is not remembered: an empty slot asks InitSingleton again on the next call.
    if (!cached) cached = Game::InitSingleton<SceneManager>();
    return cached.Get();
}

bool SceneManager::IsDialogOpened() const {
    return std::any_of(currentOpenedScenes.begin(), currentOpenedScenes.end(),
                       [](const std::string& name) { return name.find("Dialog") != std::string::npos; });
}

void SceneManager::Begin(const TransitionPtr& transition) {
    // A transition restarted while it still runs is stepped once per frame, not twice.
    if (std::find(_activeTransitions.begin(), _activeTransitions.end(), transition) == _activeTransitions.end())
        _activeTransitions.push_back(transition);
    // Clearing Started makes the coming steps play the start sound and wake the animation player
    // again; the skipped first frame is not repeated on a restart.
    transition->Started = false;
    transition->State = SceneTransition::TransitionState::Loading;
}

bool SceneManager::LoadScene(const TransitionPtr& inTransition) {
    if (!inTransition) return false;
    const std::string name = inTransition->SceneName;
    if (name.empty()) {
        Engine::Debug::LogError("Scene Manager: Trying to open a scene with empty name!");
        return false;
    }
    Engine::AsyncOperation operation = Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
    if (!operation.IsValid()) return false;  // the engine has logged the unknown scene
    currentOpenedScenes.push_back(name);
    Begin(inTransition);
    inTransition->LoadingOperation = operation;
    return true;
}

void SceneManager::UnloadScene(const TransitionPtr& outTransition) {
    if (!outTransition) return;
    // SceneName is "Gameplay_02" after numbering, while the list holds "Gameplay"; one matching
    // entry goes, so a second open instance stays listed.
    const std::string base = BaseName(outTransition->SceneName);
    auto opened = std::find(currentOpenedScenes.begin(), currentOpenedScenes.end(), base);
    if (opened != currentOpenedScenes.end()) currentOpenedScenes.erase(opened);

    if (!outTransition->IsSceneLoaded()) {
        Engine::Debug::LogError(
            Engine::Format("Scene Manager: Trying to unload not loaded scene ({0})!", outTransition->SceneName));
        Begin(outTransition);
        // Overrides the Loading that Begin set, so the manager's next walk goes straight to
        // Completed without calling the transition's Update.
        outTransition->State = SceneTransition::TransitionState::Finished;
        return;
    }
    Begin(outTransition);
    Engine::Ref<SceneManager> self(this);
    // The handler is stored inside the transition, so a shared pointer here would make it own
    // itself and never be freed.
    std::weak_ptr<SceneTransition> weak = outTransition;
    outTransition->Completed += SceneLoadedHandler([self, weak](Engine::Scene scene) {
        // The root may have been found only while the transition ran.
        std::shared_ptr<SceneTransition> transition = weak.lock();
        if (self && transition) self->RemoveFromHistory(transition->Root());
        Engine::SceneManager::UnloadSceneAsync(scene);
    });
}

void SceneManager::ShowScene(RootObject* root, const TransitionPtr& inTransition) {
    if (!inTransition) return;
    Begin(inTransition);
    if (!root) return;
    // Binding marks the transition as loaded, so OnLoaded would not hand the root its data a
    // second time.
    inTransition->BindRootComponent(root);
    root->GetGameObject()->SetActive(true);
}

void SceneManager::HideScene(RootObject* root, const TransitionPtr& outTransition) {
    if (!outTransition) return;
    Begin(outTransition);
    Engine::Ref<RootObject> hidden(root);
    outTransition->Completed += SceneLoadedHandler([hidden](Engine::Scene) {
        if (RootObject* target = hidden.Get()) target->GetGameObject()->SetActive(false);
    });
    outTransition->BindRootComponent(root);
}

void SceneManager::SwitchScene(const TransitionPtr& outTransition, const TransitionPtr& inTransition,
                               TransitionType type) {
    Engine::Ref<SceneManager> self(this);
    switch (type) {
    case TransitionType::SameTime:
        UnloadScene(outTransition);
        LoadScene(inTransition);
        break;
    case TransitionType::Sequentially:
        UnloadScene(outTransition);
        // The new scene's load begins when the closing transition completes, which does not wait
        // for the engine to finish unloading the old one.
        if (outTransition)
            outTransition->Completed += SceneLoadedHandler([self, inTransition](Engine::Scene) {
                if (self) self->LoadScene(inTransition);
            });
        break;
    case TransitionType::LoadNewFirst:
        LoadScene(inTransition);
        if (inTransition)
            inTransition->Completed += SceneLoadedHandler([self, outTransition](Engine::Scene) {
                if (self) self->UnloadScene(outTransition);
            });
        break;
    }
}

void SceneManager::Awake() {
    Engine::SceneManager::SceneUnloaded() += Engine::Delegate<void(Engine::Scene)>(this, &SceneManager::OnEngineSceneUnloaded);
}

void SceneManager::OnDestroy() {
    Engine::SceneManager::SceneUnloaded() -= Engine::Delegate<void(Engine::Scene)>(this, &SceneManager::OnEngineSceneUnloaded);
}

void SceneManager::OnEngineSceneUnloaded(Engine::Scene) { Engine::Resources::UnloadUnusedAssets(); }

void SceneManager::Update() {
    for (size_t i = 0; i < _activeTransitions.size();) {
        // A shared copy keeps the transition alive through its own handlers after the erase below.
        TransitionPtr transition = _activeTransitions[i];
        if (transition->State == SceneTransition::TransitionState::Finished) {
            RootObject* root = transition->Root();
            if (root && root->Animator && root->DisableAnimator) root->Animator->SetEnabled(false);
            // Out of the list before the handlers run: they may start new transitions (which
            // are appended and stepped in this same walk), and a throwing handler must not
            // make the transition complete again next frame.
            _activeTransitions.erase(_activeTransitions.begin() + static_cast<std::ptrdiff_t>(i));
            transition->OnCompleted(transition->Scene());
            continue;
        }
        transition->Update();
        // Naming comes in the same walk that finds the scene loaded. Even a transition that has
        // just turned Finished is named first, since Completed waits for the next walk.
        if (transition->LoadingOperation.IsValid() && !transition->SceneRenamed && transition->IsSceneLoaded())
            NameLoadedScene(*transition);
        ++i;
    }

    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    Game* game = Game::Registered();
    if (!game || !game->ActiveTouch()) return;
    // Roots destroyed without passing through RemoveFromHistory would otherwise swallow the key.
    std::erase_if(_history, [](const Engine::Ref<RootObject>& root) { return !root; });
    if (!_history.empty()) DispatchBackKey(1);
}

void SceneManager::NameLoadedScene(SceneTransition& transition) {
    std::string name;
    // Takes the lowest free number: with "Gameplay_01" and "Gameplay_03" loaded, 2 is tried and
    // "Gameplay_02" chosen.
    for (int number = 1;; ++number) {
        name = Engine::Format("{0}_{1:00}", transition.SceneName, number);
        if (!Engine::SceneManager::GetSceneByName(name).IsValid()) break;
    }
    Engine::Scene loaded = transition.Scene();
    // The emptied scene lingers until the engine unloads it on a later frame; without its
    // asset name it cannot be taken for another instance of that asset loading meanwhile.
    loaded.SetName(std::string());
    Engine::Scene named = Engine::SceneManager::CreateScene(name);
    Engine::SceneManager::MergeScenes(loaded, named);
    transition.SceneName = name;
    // Scene() would otherwise still give the emptied scene, and Completed would pass that on
    // instead of the one holding the objects.
    transition.BindScene(named);
    transition.SceneRenamed = true;
    transition.OnLoaded(named);
    if (RootObject* root = transition.Root()) _history.emplace_back(root);
}

// Depth counts from the newest root: with three in the history, depth 1 is index 2 and depth 3 is
// index 0.
void SceneManager::DispatchBackKey(size_t depth) {
    if (depth <= _history.size()) {
        if (RootObject* root = _history[_history.size() - depth].Get()) root->BackButtonPressed();
        if (InvokeBackActionThrough && _history.size() > depth) {
            // Cleared before going down, so each root below must ask again for the key to travel
            // further.
            InvokeBackActionThrough = false;
            DispatchBackKey(depth + 1);
        }
    }
    InvokeBackActionThrough = false;
}

void SceneManager::RemoveFromHistory(RootObject* root) {
    if (!root) return;
    auto found = std::find_if(_history.begin(), _history.end(),
                              [root](const Engine::Ref<RootObject>& entry) { return entry.Get() == root; });
    if (found != _history.end()) _history.erase(found);
}

} // namespace Cairn
