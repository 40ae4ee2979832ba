/*
 * Keeps the active waiters in one shared list that the waiter screens themselves poll. Opening
 * binds a waiter's out transition to its scene; a later update hands that transition to the scene
 * manager once closing is asked for, and drops the entry.
 */
#include "framework/scenes/WaitScreen.h"

#include "engine/runtime/ServiceState.h"

namespace Cairn {

namespace {
struct Registry {
    std::vector<std::shared_ptr<WaitScreen::Intention<>>> waiters;
};
} // namespace

std::vector<std::shared_ptr<WaitScreen::Intention<>>>& WaitScreen::ActiveWaiters() { return Engine::ServiceState<Registry>().waiters; }

void WaitScreen::Intention<>::BindOutOnOpen() {
    // Weak, so a scene that completes after its out transition is gone is simply left unbound.
    std::weak_ptr<SceneTransition> out = OutTransition;
    InTransition->Completed += SceneLoadedHandler([out](Engine::Scene scene) {
        std::shared_ptr<SceneTransition> transition = out.lock();
        if (!transition) return;
        transition->BindScene(scene);
        // The numbered name lets the close take the waiter off the opened scenes and tells
        // OnSceneHidden listeners which scene went.
        transition->SceneName = scene.Name();
    });
}

void WaitScreen::Start() {
    SceneScreen::Start();
    if (Engine::Canvas* canvas = ResolveCanvas()) canvas->SetPlaneDistance(-30.0f);
}

void WaitScreen::Update() {
    std::vector<std::shared_ptr<Intention<>>>& waiters = ActiveWaiters();
    for (size_t i = 0; i < waiters.size();) {
        std::shared_ptr<Intention<>> waiter = waiters[i];
        if (waiter->Closing && waiter->OutTransition->IsSceneLoaded()) {
            if (SceneManager* scenes = SceneManager::Instance()) scenes->UnloadScene(waiter->OutTransition);
            // The index stays put because the next entry slides into the gap: erasing entry 0 of
            // two leaves the second at 0.
            waiters.erase(waiters.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

} // namespace Cairn
