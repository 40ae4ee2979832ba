#include "common/CommonRegistration.h"

namespace Cairn {

void RegisterCommon() {}

} // namespace Cairn
