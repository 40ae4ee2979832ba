/*
 * Passes start-up registration for the tweens on to FrameworkTweens::Register.
 */
#include "animation/AnimationRegistration.h"

#include "animation/tweens/FrameworkTweens.h"

namespace Cairn {

void RegisterAnimation() { Tween::FrameworkTweens::Register(); }

} // namespace Cairn
