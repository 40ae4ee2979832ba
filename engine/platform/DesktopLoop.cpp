/*
 * Runs the game on the calling thread: each pass handles window events, steps the runtime by the
 * time since the previous pass, then lets the pacer wait. A paused window skips the step and the
 * frame count, though the time limit keeps running.
 */
#include "engine/platform/DesktopLoop.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

int RunDesktopLoop(Runtime& runtime, Window& window, const DesktopLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    auto last = begin;
    FramePacer pacer;
    int frames = 0;
    auto timeUp = [&] {
        return options.seconds > 0 && std::chrono::duration<double>(Clock::now() - begin).count() >= options.seconds;
    };
    while ((options.frames <= 0 || frames < options.frames) && !runtime.HasQuit() && !timeUp()) {
        window.PumpEvents();
        if (window.QuitRequested()) break;
        if (window.Paused()) {
            // Nothing is shown: sleep until the window comes back (or something else happens).
            window.WaitForEvents(0.25);
            pacer.Restart();
            // Without this the whole pause would count as the next frame's time.
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        // A stall of 2 s advances the game by only 0.25 s.
        runtime.Step(std::clamp(delta, 0.0f, 0.25f));
        ++frames;
        pacer.WaitAfterSwap(Time::TargetFrameRate(), window.Vsync());
    }
    return frames;
}

} // namespace Engine
