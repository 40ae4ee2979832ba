#include "animation/AnimationRegistration.h"

#include "animation/FrameworkTweens.h"

namespace Cairn {

void RegisterAnimation() { Tween::FrameworkTweens::Register(); }

} // namespace Cairn
