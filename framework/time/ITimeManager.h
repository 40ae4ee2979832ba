// The framework's source of frame time: what scenarios and their timed items count with, so a
// caller can hand them a smoothed or a scaled clock instead of the engine's raw one.
#pragma once

namespace Cairn::TimeUtils {

// A frame-time source in seconds.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    virtual float GetDeltaTime() = 0;
    virtual float GetFixedDeltaTime() = 0;
};

} // namespace Cairn::TimeUtils
