// The per-frame timing state behind Engine::Time, kept by the runtime and read by its parts.
#pragma once

namespace Engine {

// Per-frame timing state behind Engine::Time.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // DeltaTime smoothed over recent frames (see Time::SmoothDeltaTime).
    float smoothDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
};

} // namespace Engine
