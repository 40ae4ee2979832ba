// The framework's smoothed frame time: the mean of the last window of frame times (one second
// at the target frame rate) once the window is full, the engine's frame time until then.
#pragma once

#include <optional>
#include <vector>

#include "framework/singletons/EngineSingleton.h"
#include "framework/time/ITimeManager.h"

namespace Cairn::TimeUtils {

// The frame-time source component; made on first use on its own kept object.
class BaseTimeManager : public Cairn::Singletons::EngineSingleton<BaseTimeManager>, public ITimeManager {
public:
    // The mean of the last window of frame times once the window is full, else the engine's
    // scaled frame time of this frame. Makes the instance when there is none; after the
    // instance is gone for the run it answers the engine's frame time.
    static float DeltaTime();
    // The engine's fixed time step.
    static float FixedDeltaTime();

    // Sizes the window from the target frame rate (60 when none is set) and takes the first
    // sample. Called once by the singleton base on the instance it made.
    void Init(Engine::GameObject* root) override;

    float GetDeltaTime() override { return DeltaTime(); }
    float GetFixedDeltaTime() override { return FixedDeltaTime(); }

protected:
    void Update() override;

private:
    // Stores this frame's time in the ring and publishes the mean once the ring is full.
    void TakeSample();

    std::optional<float> _avgFrameTime;
    int _counter = 0;
    int _initializationCounter = 0;
    std::vector<float> _lastFrameTimes;
};

} // namespace Cairn::TimeUtils
