// The clip-driven closing of a scene: the root's animation player plays an out clip whose
// events set the root's IsHided when the scene has gone from view.
#pragma once

#include <string>

#include "framework/scenes/SceneTransition.h"

namespace Cairn {

// Plays an out clip on a loaded scene's root; finishes when the clip sets IsHided.
class AnimationOutTransition : public SceneTransition {
public:
    AnimationOutTransition() = default;
    // An empty `clipName` plays nothing and waits for IsHided to be set by other means.
    explicit AnimationOutTransition(Engine::Scene scene, std::string clipName = "AnimationOut",
                                    SceneLoadedHandler onCompleted = {}, const std::string& sfx = {},
                                    bool disableTouch = true);

    // With a clip but no animation player on the root: logs an error and finishes at once.
    void Update() override;

    std::string ClipName = "AnimationOut";
};

} // namespace Cairn
