/*
 * Gives start-up a framework step to call that does nothing.
 */
#include "framework/FrameworkRegistration.h"

namespace Cairn {

void RegisterFramework() {}

} // namespace Cairn
