// A frame-time source that scales the framework's smoothed frame time by a factor, to slow
// down, speed up or freeze whatever counts with it.
#pragma once

#include "framework/time/ITimeManager.h"

namespace Cairn::TimeUtils {

// BaseTimeManager's times multiplied by TimeModifier.
class ModifiableTimeManager : public ITimeManager {
public:
    float GetDeltaTime() override;
    float GetFixedDeltaTime() override;

    float TimeModifier = 1.0f;
};

} // namespace Cairn::TimeUtils
