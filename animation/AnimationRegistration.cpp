#include "animation/AnimationRegistration.h"

namespace Cairn {

void RegisterAnimation() {}

} // namespace Cairn
