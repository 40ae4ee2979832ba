// The scene transition without animation: it is over as soon as its scene is loaded. The
// dialog root closes with it when it has no out transition of its own.
#pragma once

#include "framework/scenes/SceneTransition.h"

namespace Cairn {

// Finishes in the step in which its scene is loaded (already loaded: the first step).
class ImmediateSceneTransition : public SceneTransition {
public:
    using SceneTransition::SceneTransition;
    ImmediateSceneTransition() = default;

    void Update() override;
};

} // namespace Cairn
