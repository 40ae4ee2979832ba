/*
 * Plays an entry clip on a loaded scene's root and holds the transition open until the root is no
 * longer marked hidden. Update moves the state from Loading to Animation once a root exists, then
 * to Finished.
 */
#include "framework/scenes/AnimationInTransition.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/scenes/AnimationPlayer.h"
#include "framework/scenes/RootObject.h"

namespace Cairn {

AnimationPlayer* FindAnimationPlayer(RootObject* root) {
    if (!root) return nullptr;
    // The player found is cached on the root, so later calls skip the component search; a failed
    // search is repeated next time.
    if (!root->Animator) root->Animator = root->GetComponent<AnimationPlayer>();
    return root->Animator.Get();
}

AnimationInTransition::AnimationInTransition(std::string name, std::any data, std::string clipName,
                                             SceneLoadedHandler onCompleted, const std::string& sfx, bool disableTouch)
    : SceneTransition(std::move(name), std::move(data), std::move(onCompleted), sfx, disableTouch),
      ClipName(std::move(clipName)) {}

void AnimationInTransition::Update() {
    // The base runs first, so the state and root examined below are the ones it leaves behind.
    SceneTransition::Update();
    RootObject* root = Root();
    if (State == TransitionState::Animation) {
        // Handled ahead of the start code, so the flag raised there is first examined on the
        // following Update.
        if (root && !root->IsHided) State = TransitionState::Finished;
        return;
    }
    if (State != TransitionState::Loading || !root) return;
    State = TransitionState::Animation;
    root->IsHided = true;
    // With no clip the transition still stays in Animation, waiting for the flag to be cleared.
    if (ClipName.empty()) return;
    AnimationPlayer* player = FindAnimationPlayer(root);
    if (!player) {
        Engine::Debug::LogError(
            Engine::Format("Scene ({0}): Animator not found, but required for transition!", root->GetGameObject()->Name()));
        // With no player no clip can run, so the transition ends at once instead of waiting on the
        // flag.
        State = TransitionState::Finished;
        return;
    }
    player->Play(ClipName);
}

} // namespace Cairn
