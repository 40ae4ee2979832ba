// Turns a shake of the device into an event: the acceleration is smoothed by a low-pass
// filter, and a frame whose acceleration leaves the smoothed value by more than the
// threshold is a shake; after one, PauseTime seconds of calm frames re-arm it.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "framework/core/SceneComponentWrapper.h"

// The game's one shake detector.
class ShakeToAction : public Cairn::SceneComponentWrapper {
public:
    // The detector, made on first use on an object "ShakeToAction" that survives scene loads
    // and lives in the core object's scene.
    static ShakeToAction* Instance();

    // Raised with the detector when a shake is detected; the detector reads the acceleration
    // only while this has subscribers.
    Engine::Event<ShakeToAction*>& Shaked() { return _shakedEvent; }
    bool IsShakePending() const { return _shaked; }

    // Seconds of calm frames (in total) before the next shake may be reported.
    float PauseTime = 2.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Event<ShakeToAction*> _shakedEvent;
    float _shakingTime = 0.0f;
    bool _shaked = false;
    float _accelerometerUpdateInterval = 1.0f / 60.0f;
    float _lowPassKernelWidthInSeconds = 1.0f;
    float _shakeDetectionThreshold = 2.0f;
    float _lowPassFilterFactor = 0.0f;
    Engine::Vector3 _lowPassValue;
};
