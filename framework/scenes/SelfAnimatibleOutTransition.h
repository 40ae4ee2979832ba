// The transition the game closes (and hides) its screens and dialogs with: it plays the
// root's own out animation (ISelfAnimatible) and finishes when the root says so.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

// Lets a loaded scene's root animate itself out; the scene manager then closes or hides it.
class SelfAnimatibleOutTransition : public SceneTransition {
public:
    // Filled in afterwards (a dialog request sets SceneName and Sfx; the dialog binds it).
    SelfAnimatibleOutTransition() = default;
    // No start sound; DisableTouch set.
    explicit SelfAnimatibleOutTransition(Engine::Scene scene, SceneLoadedHandler onCompleted = {});

    // Raised with SceneName when a root has finished animating out.
    static Engine::Event<std::string>& OnSceneHidden();

    // A root that is not ISelfAnimatible leaves the transition in Animation for good.
    void Update() override;
};

} // namespace Cairn
