/*
 * State and two one-time flags carry the sequence across updates, with the screens' IsHided marks
 * as the signals between them. Loading lasts until the new root is found, Animation until its mark
 * clears.
 */
#include "framework/scenes/TemporaryInTransition.h"

#include "framework/scenes/AnimationInTransition.h"
#include "framework/scenes/AnimationPlayer.h"
#include "framework/scenes/SceneScreen.h"

namespace Cairn {

TemporaryInTransition::TemporaryInTransition(std::string name, SceneScreen* mainScene, std::string clipOutName,
                                             std::string clipInName, std::any data, SceneLoadedHandler onCompleted,
                                             const std::string& sfx, bool disableTouch)
    : SceneTransition(std::move(name), std::move(data), std::move(onCompleted), sfx, disableTouch),
      MainScene(mainScene), ClipOutName(std::move(clipOutName)), ClipInName(std::move(clipInName)) {}

void TemporaryInTransition::Update() {
    SceneTransition::Update();
    RootObject* root = Root();
    if (State == TransitionState::Loading) {
        // Does not wait for the root, so the main screen can animate out while the new scene is
        // still loading.
        if (!_mainOutPlayed) {
            _mainOutPlayed = true;
            if (AnimationPlayer* mainPlayer = FindAnimationPlayer(MainScene.Get())) mainPlayer->Play(ClipOutName);
        }
        if (root) {
            State = TransitionState::Animation;
            if (AnimationPlayer* player = FindAnimationPlayer(root)) {
                player->Play(ClipInName);
                player->SetSpeed(0.0f);
            }
        }
    }
    if (State != TransitionState::Animation || !root) return;
    SceneScreen* main = MainScene.Get();
    if (main && !main->IsHided) return;
    if (!_released) {
        _released = true;
        if (AnimationPlayer* player = FindAnimationPlayer(root)) player->SetSpeed(1.0f);
        // Set once, on release: the check below then cannot finish in this same update, and
        // setting it again on later updates would undo the clearing it waits for.
        root->IsHided = true;
    }
    if (!root->IsHided) State = TransitionState::Finished;
}

} // namespace Cairn
