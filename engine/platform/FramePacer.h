// Holds the desktop loop to the target frame rate when nothing else does: without vsync a
// swap returns at once, and an unpaced loop draws as fast as the CPU allows.
#pragma once

#include <functional>

namespace Engine {

// Sleeps between frames so they start 1 / framesPerSecond apart.
class FramePacer {
public:
    // Seconds from any fixed origin, and a sleep of the given seconds. The defaults are the
    // steady clock and the thread's sleep; tests pass their own.
    using Clock = std::function<double()>;
    using Sleep = std::function<void(double)>;
    explicit FramePacer(Clock clock = {}, Sleep sleep = {});

    // Waits until the next frame is due at `framesPerSecond` and marks it started. No wait
    // for a rate of 0 or below (unpaced). A loop that fell more than a frame behind starts
    // afresh from now rather than rushing frames to catch up; a loop slightly late (a sleep
    // that overslept) keeps its schedule, so the average rate stays on target.
    void Wait(int framesPerSecond);
    // Forgets the schedule (after the loop stood still, e.g. while the window was hidden).
    void Restart() { _started = false; }

private:
    Clock _clock;
    Sleep _sleep;
    double _due = 0;
    bool _started = false;
};

} // namespace Engine
