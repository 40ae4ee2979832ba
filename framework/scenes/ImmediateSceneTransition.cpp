/*
 * Finishes a transition once the base step has found its scene loaded.
 */
#include "framework/scenes/ImmediateSceneTransition.h"

namespace Cairn {

void ImmediateSceneTransition::Update() {
    SceneTransition::Update();
    if (State == TransitionState::Loading && IsSceneLoaded()) State = TransitionState::Finished;
}

} // namespace Cairn
