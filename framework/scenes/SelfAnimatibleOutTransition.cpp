/*
 * Starts the root's out animation once, then leaves both the Finished state and the hidden event
 * to the callback the root calls.
 */
#include "framework/scenes/SelfAnimatibleOutTransition.h"

#include "engine/runtime/ServiceState.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/RootObject.h"

namespace Cairn {

namespace {
struct HiddenEvent {
    Engine::Event<std::string> event;
};
} // namespace

SelfAnimatibleOutTransition::SelfAnimatibleOutTransition(Engine::Scene scene, SceneLoadedHandler onCompleted)
    : SceneTransition(scene, std::move(onCompleted), {}, true) {}

Engine::Event<std::string>& SelfAnimatibleOutTransition::OnSceneHidden() { return Engine::ServiceState<HiddenEvent>().event; }

void SelfAnimatibleOutTransition::Update() {
    SceneTransition::Update();
    RootObject* root = Root();
    if (!root || State != TransitionState::Loading) return;
    State = TransitionState::Animation;
    if (auto* animatible = dynamic_cast<ISelfAnimatible*>(root)) {
        // Held weakly, so the root's pending callback does not keep the transition alive; if the
        // transition is gone by then, no event is raised either.
        std::weak_ptr<SceneTransition> self = weak_from_this();
        animatible->AnimateOut([self] {
            auto transition = self.lock();
            if (!transition) return;
            transition->State = TransitionState::Finished;
            // The state is already Finished when the listeners run.
            OnSceneHidden().Invoke(transition->SceneName);
        });
    }
}

} // namespace Cairn
