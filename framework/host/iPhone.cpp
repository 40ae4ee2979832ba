/*
 * Answers two device questions by forwarding to DisplayNotch and Haptic, and keeps no state.
 */
#include "framework/host/iPhone.h"

#include "framework/haptics/Haptic.h"
#include "framework/host/DisplayNotch.h"

namespace Cairn {

bool iPhone::IsIPhoneX() { return DisplayNotch::IsExist(); }

bool iPhone::IsTapticAvailable() { return Haptic::IsAvailable(); }

} // namespace Cairn
