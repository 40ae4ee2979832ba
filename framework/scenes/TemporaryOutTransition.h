// The clip-driven closing of an overlay scene: its root plays the out clip, and once it has
// hidden the main screen below plays its in clip until it clears its IsHided.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

class SceneScreen;

// Closes an overlay scene and brings `mainScene` back.
class TemporaryOutTransition : public SceneTransition {
public:
    TemporaryOutTransition() = default;
    TemporaryOutTransition(Engine::Scene scene, SceneScreen* mainScene, std::string clipInName,
                           std::string clipOutName = "AnimationOut", SceneLoadedHandler onCompleted = {},
                           const std::string& sfx = {}, bool disableTouch = true);

    // Roots without an animation player play nothing and only follow the IsHided marks;
    // a main screen that is gone counts as shown again.
    void Update() override;

    Engine::Ref<SceneScreen> MainScene;
    std::string ClipInName;
    std::string ClipOutName = "AnimationOut";

private:
    bool _outPlayed = false;
    bool _mainInPlayed = false;
};

} // namespace Cairn
