// The clip-driven opening of a scene: the root's animation player plays an in clip whose
// events clear the root's IsHided when the scene is fully shown.
#pragma once

#include <string>

#include "framework/scenes/SceneTransition.h"

namespace Cairn {

class AnimationPlayer;

// Opens a scene by name and plays an in clip on its root; finishes when the clip clears IsHided.
class AnimationInTransition : public SceneTransition {
public:
    AnimationInTransition() = default;
    // An empty `clipName` plays nothing and waits for IsHided to be cleared by other means.
    explicit AnimationInTransition(std::string name, std::any data = {}, std::string clipName = "AnimationIn",
                                   SceneLoadedHandler onCompleted = {}, const std::string& sfx = {},
                                   bool disableTouch = true);

    // Without an animation player on the root: logs an error and finishes at once.
    void Update() override;

    std::string ClipName = "AnimationIn";
};

// The root's animation player: its Animator, else the one on its object (also stored), or null.
AnimationPlayer* FindAnimationPlayer(RootObject* root);

} // namespace Cairn
