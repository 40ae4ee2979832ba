/*
 * Keeps one due time that each wait moves forward, sleeping only when a frame ends before it; the
 * first wait after a restart just sets it.
 */
#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

namespace Engine {

FramePacer::FramePacer(Clock clock, Sleep sleep) : _clock(std::move(clock)), _sleep(std::move(sleep)) {
    if (!_clock)
        _clock = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    if (!_sleep) _sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
}

void FramePacer::Wait(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        _started = false;
        return;
    }
    const double period = 1.0 / framesPerSecond;
    double now = _clock();
    if (!_started) {
        _started = true;
        _due = now + period;
        return;
    }
    // At 50 frames a second, waking at 1.005 for a frame due at 1.0 makes the next due at 1.02, so
    // the delay is not carried on.
    if (now < _due) {
        _sleep(_due - now);
        now = _clock();
    }
    // Next frame one period after this one was due; from now when far behind.
    _due = now - _due > period ? now + period : _due + period;
}

void FramePacer::WaitAfterSwap(int framesPerSecond, bool vsyncClaimed) {
    if (!vsyncClaimed || framesPerSecond <= 0 || !_started) {
        Wait(framesPerSecond);
        return;
    }
    const double period = 1.0 / framesPerSecond;
    const double now = _clock();
    // Ending this early means the swap did not wait.
    if (_due - now > SWAP_TRUST_SECONDS) {
        Wait(framesPerSecond);
        return;
    }
    _due = now + period;
}

} // namespace Engine
