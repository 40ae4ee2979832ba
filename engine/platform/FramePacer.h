// Holds the desktop loop to the target frame rate when nothing else does: without vsync a
// swap returns at once, and an unpaced loop draws as fast as the CPU allows. Some drivers
// (a virtual X server's among them) claim vsync and still return from the swap at once, so a
// claimed vsync is checked against the frames' own timing.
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
    // The same under a swap that claims to wait for the display. A frame that ends, swap
    // included, within SWAP_TRUST_SECONDS of its due time is taken as paced by the display:
    // the schedule restarts from now and nothing sleeps, so a display slightly faster or
    // slower than the target rate never drifts into a missed refresh. A frame that ends
    // earlier than that did not wait, and the pacer sleeps until it is due as without vsync.
    void WaitAfterSwap(int framesPerSecond, bool vsyncClaimed);

    // How early before its due time a frame may end and still count as paced by the display.
    static constexpr double SWAP_TRUST_SECONDS = 0.001;
    // Forgets the schedule (after the loop stood still, e.g. while the window was hidden).
    void Restart() { _started = false; }

private:
    Clock _clock;
    Sleep _sleep;
    double _due = 0;
    bool _started = false;
};

} // namespace Engine
