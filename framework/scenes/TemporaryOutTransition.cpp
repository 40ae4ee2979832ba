/*
 * Passes through two waits, each ended by an IsHided mark: Loading until the overlay's root is
 * hidden, Animation until the main screen's mark is clear. One update can pass both when the marks
 * already allow it.
 */
#include "framework/scenes/TemporaryOutTransition.h"

#include "framework/scenes/AnimationInTransition.h"
#include "framework/scenes/AnimationPlayer.h"
#include "framework/scenes/SceneScreen.h"

namespace Cairn {

TemporaryOutTransition::TemporaryOutTransition(Engine::Scene scene, SceneScreen* mainScene, std::string clipInName,
                                               std::string clipOutName, SceneLoadedHandler onCompleted,
                                               const std::string& sfx, bool disableTouch)
    : SceneTransition(scene, std::move(onCompleted), sfx, disableTouch),
      MainScene(mainScene), ClipInName(std::move(clipInName)), ClipOutName(std::move(clipOutName)) {}

void TemporaryOutTransition::Update() {
    SceneTransition::Update();
    RootObject* root = Root();
    SceneScreen* main = MainScene.Get();
    if (State == TransitionState::Loading && root) {
        if (!_outPlayed && !root->IsHided) {
            _outPlayed = true;
            // Marked here so that the last check has something to wait for; a main screen left
            // unmarked would finish the transition without playing its in clip.
            if (main) main->IsHided = true;
            if (AnimationPlayer* player = FindAnimationPlayer(root)) player->Play(ClipOutName);
        }
        // A root hidden from the start gets here without playing its out clip.
        if (root->IsHided) State = TransitionState::Animation;
    }
    if (State != TransitionState::Animation) return;
    if (!_mainInPlayed && (!main || main->IsHided)) {
        _mainInPlayed = true;
        if (AnimationPlayer* player = FindAnimationPlayer(main)) player->Play(ClipInName);
    }
    if (!main || !main->IsHided) State = TransitionState::Finished;
}

} // namespace Cairn
