// Makes a button pulse at intervals to invite a press: two quick squeezes, the first after a
// start delay, the next ones every period.
#pragma once

#include "engine/math/Vector3.h"
#include "framework/core/SceneComponentWrapper.h"

// The pulse that a screen adds to a button's object.
class CreateFinger : public Cairn::SceneComponentWrapper {
public:
    static constexpr float DELAY_AFTER_CLICK = 0.1f;
    static constexpr float PULSE_SCALE = 0.9f;
    static constexpr float PULSE_STEP = 0.11f;

    // Starts the pulses: the first after `startDelay` seconds, then every `period`.
    // `additionalOffset` is not used by the pulse.
    void Show(float startDelay, float period, const Engine::Vector3& additionalOffset = Engine::Vector3());
    // Marks it initialised without starting the pulses.
    void Initialize();
    // Stops the pulses.
    void Destroy();

    bool IsBusy() const { return isBusy; }

protected:
    void Update() override;

private:
    void Pulse();

    float currentPeriod = 0.0f;
    float _startDelay = 2.0f;
    float _period = 2.0f;
    float _time = 0.0f;
    bool isInitialized = false;
    bool isNeedUpdate = false;
    bool isBusy = false;
};
