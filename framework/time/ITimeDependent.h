// Implemented by whatever counts time with a chosen ITimeManager (scenarios and their timed
// items), so the clock they count with can be read and swapped.
#pragma once

#include "framework/time/ITimeManager.h"

namespace Cairn::TimeUtils {

// Something that counts time with the manager it is given.
class ITimeDependent {
public:
    virtual ~ITimeDependent() = default;
    // Not owned: the manager must outlive the dependent (the BaseTimeManager instance lives
    // for the whole run; a ModifiableTimeManager is kept by whoever made it).
    virtual ITimeManager* TimeManager() const = 0;
    virtual void SetTimeManager(ITimeManager* timeManager) = 0;
};

} // namespace Cairn::TimeUtils
