/*
 * Carries the part of a scene change that does not depend on its kind: finding the scene by name,
 * then its root, playing the start sound and handing over the data record. Update may run many
 * times before the load is done and picks up each piece when it appears. BindScene and
 * BindRootComponent supply the same pieces directly, after which the search for them is skipped.
 */
#include "framework/scenes/SceneTransition.h"

#include "common/extensions/EngineClassesExtensions.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/SoundManager.h"
#include "framework/scenes/RootObject.h"

namespace Cairn {

namespace {
void EnablePlayer(RootObject* root) {
    if (root && root->Animator) root->Animator->SetEnabled(true);
}
} // namespace

SceneTransition::SceneTransition() : DisableTouch(true) {}

SceneTransition::SceneTransition(std::string name, std::any data, SceneLoadedHandler onCompleted,
                                 const std::string& sfx, bool disableTouch)
    : SceneName(std::move(name)), Data(std::move(data)), DisableTouch(disableTouch) {
    Completed += onCompleted;
    if (!sfx.empty()) Sfx = SoundManager::GetClip(sfx);
}

SceneTransition::SceneTransition(Engine::Scene scene, SceneLoadedHandler onCompleted, const std::string& sfx,
                                 bool disableTouch)
    : SceneTransition(scene.Name(), {}, std::move(onCompleted), sfx, disableTouch) {
    BindScene(scene);
    _root = EngineClassesExtensions::GetRootComponent<RootObject>(scene);
    _loaded = true;
}

void SceneTransition::Update() {
    if (!_skipedFirstFrame) {
        _skipedFirstFrame = true;
        return;
    }
    if (!Started) {
        Started = true;
        if (DisableTouch && Sfx) {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(Sfx.Get(), false, 1.0f);
        }
        EnablePlayer(_root.Get());
    }
    // Without a load operation, as when closing or showing a scene, the name is looked up right
    // away.
    if (!_sceneFound && (!LoadingOperation.IsValid() || LoadingOperation.IsDone())) {
        // Keep looking while no scene of that name is loaded, rather than settling on none.
        Engine::Scene found = Engine::SceneManager::GetSceneByName(SceneName);
        if (found.IsValid()) BindScene(found);
    }
    if (!_root && IsSceneLoaded()) {
        _root = EngineClassesExtensions::GetRootComponent<RootObject>(_scene);
        // The start step may have run before there was a root, so its player is switched on here.
        EnablePlayer(_root.Get());
    }
}

void SceneTransition::BindScene(Engine::Scene scene) {
    _scene = scene;
    _sceneFound = true;
}

void SceneTransition::BindRootComponent(RootObject* root) {
    _loaded = true;
    _root = root;
    if (root) BindScene(root->GetGameObject()->GetScene());
}

void SceneTransition::OnLoaded(Engine::Scene scene) {
    if (_loaded) return;
    Loaded.Invoke(scene);
    // Update sets _root, so it must have run with the scene loaded before this call; without a
    // root the data goes nowhere.
    if (RootObject* root = _root.Get()) {
        root->OnLoaded(Data);
        root->TryRiseOnDataLoaded();
    }
}

void SceneTransition::OnCompleted(Engine::Scene scene) { Completed.Invoke(scene); }

RootObject* SceneTransition::Root() const { return _root.Get(); }

// The unbound default scene is never asked whether it is loaded.
bool SceneTransition::IsSceneLoaded() const { return _sceneFound && _scene.IsLoaded(); }

} // namespace Cairn
