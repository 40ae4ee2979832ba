// The clip-driven opening of an overlay scene over a main screen: the main screen plays its
// out clip first, the new scene's in clip is held on its first frame until the main screen
// has hidden, then runs until it clears the new root's IsHided.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

class SceneScreen;

// Opens a scene over `mainScene`, which animates out first.
class TemporaryInTransition : public SceneTransition {
public:
    TemporaryInTransition() = default;
    TemporaryInTransition(std::string name, SceneScreen* mainScene, std::string clipOutName,
                          std::string clipInName = "AnimationIn", std::any data = {}, SceneLoadedHandler onCompleted = {},
                          const std::string& sfx = {}, bool disableTouch = true);

    // Roots without an animation player play nothing and only follow the IsHided marks;
    // a main screen that is gone counts as hidden.
    void Update() override;

    Engine::Ref<SceneScreen> MainScene;
    std::string ClipOutName;
    std::string ClipInName = "AnimationIn";

private:
    bool _mainOutPlayed = false;
    bool _released = false;
};

} // namespace Cairn
