/*
 * Each update that finds a root while still Loading moves on to Animation and hands over to that
 * root, whose callback later sets Finished.
 */
#include "framework/scenes/SelfAnimatibleInTransition.h"

#include "engine/runtime/ServiceState.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/RootObject.h"

namespace Cairn {

namespace {
struct ShowEvent {
    Engine::Event<std::string> event;
};
} // namespace

SelfAnimatibleInTransition::SelfAnimatibleInTransition(std::string scene, std::any data, SceneLoadedHandler onCompleted)
    : SceneTransition(std::move(scene), std::move(data), std::move(onCompleted), {}, true) {}

Engine::Event<std::string>& SelfAnimatibleInTransition::OnSceneShow() { return Engine::ServiceState<ShowEvent>().event; }

void SelfAnimatibleInTransition::Update() {
    SceneTransition::Update();
    RootObject* root = Root();
    if (!root || State != TransitionState::Loading) return;
    // Set before AnimateIn: a root that completes inside the call keeps its Finished, and later
    // updates no longer pass the Loading check, so the animation starts once.
    State = TransitionState::Animation;
    if (auto* animatible = dynamic_cast<ISelfAnimatible*>(root)) {
        std::weak_ptr<SceneTransition> self = weak_from_this();
        animatible->AnimateIn([self] {
            if (auto transition = self.lock()) transition->State = TransitionState::Finished;
        });
        OnSceneShow().Invoke(SceneName);
    }
}

} // namespace Cairn
