/*
 * Closes a scene through its root's out clip. Each step first lets the base find the scene and
 * root; while Loading it starts the clip and moves to Animation, and later steps wait there until
 * IsHided turns true. The manager raises Completed on the step after Finished.
 */
#include "framework/scenes/AnimationOutTransition.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/scenes/AnimationInTransition.h"
#include "framework/scenes/AnimationPlayer.h"
#include "framework/scenes/RootObject.h"

namespace Cairn {

AnimationOutTransition::AnimationOutTransition(Engine::Scene scene, std::string clipName, SceneLoadedHandler onCompleted,
                                               const std::string& sfx, bool disableTouch)
    : SceneTransition(scene, std::move(onCompleted), sfx, disableTouch), ClipName(std::move(clipName)) {}

void AnimationOutTransition::Update() {
    SceneTransition::Update();
    RootObject* root = Root();
    if (State == TransitionState::Animation) {
        if (root && root->IsHided) State = TransitionState::Finished;
        return;
    }
    if (State != TransitionState::Loading || !root) return;
    if (!ClipName.empty()) {
        AnimationPlayer* player = FindAnimationPlayer(root);
        if (!player) {
            Engine::Debug::LogError(Engine::Format("Doalog ({0}): Animator not found, but required for transition!",
                                                   root->GetGameObject()->Name()));
            State = TransitionState::Finished;
            return;
        }
        player->Play(ClipName);
    }
    State = TransitionState::Animation;
    // Clears what an earlier hide left: a stale true would end the transition on the next step,
    // before the clip had played.
    root->IsHided = false;
}

} // namespace Cairn
