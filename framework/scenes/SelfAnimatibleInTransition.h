// The transition the game opens its screens and dialogs with: once the scene's root is found
// it plays the root's own in animation (ISelfAnimatible) and finishes when the root says so.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

// Opens a scene by name with a data record and lets its root animate itself in.
class SelfAnimatibleInTransition : public SceneTransition {
public:
    // Filled in afterwards (a dialog request sets SceneName, Data and Sfx).
    SelfAnimatibleInTransition() = default;
    // No start sound; DisableTouch set.
    explicit SelfAnimatibleInTransition(std::string scene, std::any data = {}, SceneLoadedHandler onCompleted = {});

    // Raised as a root starts animating in: with the base scene name on a first load (the
    // scene is numbered later in the same frame), with the numbered name on a re-show.
    static Engine::Event<std::string>& OnSceneShow();

    // A root that is not ISelfAnimatible leaves the transition in Animation for good.
    void Update() override;
};

} // namespace Cairn
