// Frame time as the game reads it: scaled and unscaled deltas, time scale, frame count.
// The runtime advances it once per frame from an injectable clock.
#pragma once

namespace Engine {

// Read access to the current frame's timing.
class Time {
public:
    // Scaled frame time: the unscaled step, clamped to MaximumDeltaTime, times TimeScale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // DeltaTime smoothed over recent frames, so one long frame (a load, a hitch) moves what
    // follows it only a little: each frame moves it SMOOTHING of the way to its DeltaTime.
    static float SmoothDeltaTime();
    static constexpr float SMOOTHING = 0.2f;
    // Scaled time since start-up (sum of DeltaTime).
    static float TimeSinceLevelStart();
    static float CurrentTime();
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float step);
    static int FrameCount();
    // -1 means as fast as the platform allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace Engine
