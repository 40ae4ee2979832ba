// The z angle of a rotation's Euler read-back on its own, for per-object loops that keep
// only the twist about the viewing axis.
#pragma once

#include "engine/math/Quaternion.h"

namespace Engine {

// rotation.EulerAngles().z to the bit, without the work of x and y.
float EulerAnglesZ(const Quaternion& rotation);

} // namespace Engine
