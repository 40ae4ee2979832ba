// The server-time check: asks the time service for the current UTC time and compares it with
// the device clock, to notice a device clock moved forward. The result is the statistics
// manager's time state and cheated span, and a stored estimate of the true UTC time. The
// game's own "now" stays the device's local clock.
#pragma once

#include <functional>

#include "engine/routines/Routine.h"
#include "engine/time/DateTime.h"

// What the last server-time check found.
enum class TimeState : int {
    None = 0,
    Normal = 1,
    Cheated = 2,
    Undefined = 3,
};

// A plain object owned by the statistics manager; it keeps no state between checks.
class TimeChecker {
public:
    // One check, as a routine the caller runs on a component of its own; `callback` (may be
    // empty) is called when the check ends with a state.
    Engine::Routine CheckServerTime(std::function<void()> callback);
    // The local time now.
    static Engine::DateTime CurrentTime();
};
