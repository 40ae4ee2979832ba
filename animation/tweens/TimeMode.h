// Which frame time a running tween advances by. Default is resolved by the tween manager
// when the tween is added (scaled unless the manager ignores the time scale by default).
#pragma once

#include <cstdint>

namespace Tween {

// The clock a tween runs on: scaled time stops with the engine's time scale, unscaled does not.
enum class TimeMode : std::int32_t {
    Default = 0,
    ScaledTime = 1,
    UnscaledTime = 2,
};

} // namespace Tween
