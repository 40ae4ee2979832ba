/*
 * Counts frame time towards the next pulse and runs each pulse as one tween sequence on the
 * object's transform. Show resets the timer and arms Update, which does nothing until both flags
 * are set; Initialize sets only one of them. The busy flag keeps two sequences from overlapping.
 */
#include "ui/CreateFinger.h"

#include <memory>

#include "animation/actions/ScaleActions.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/time/Time.h"

void CreateFinger::Show(float startDelay, float period, const Engine::Vector3&) {
    isInitialized = true;
    currentPeriod = 0.0f;
    _time = 0.0f;
    _startDelay = startDelay;
    _period = period;
    isNeedUpdate = true;
}

void CreateFinger::Initialize() { isInitialized = true; }

void CreateFinger::Destroy() {
    isInitialized = false;
    isBusy = false;
}

void CreateFinger::Update() {
    if (!isInitialized || !isNeedUpdate) return;
    // The first wait is the start delay alone, later ones the period alone: Show(2, 3) pulses just
    // after 2 s, then about every 3 s.
    if (_time > currentPeriod + _startDelay) {
        Pulse();
        _time = 0.0f;
        currentPeriod = _period;
        _startDelay = 0.0f;
    }
    _time += Engine::Time::DeltaTime();
}

void CreateFinger::Pulse() {
    // A pulse lasts 0.1 + 0.22 + 0.1 + 0.22 = 0.64 s; one that falls due earlier is dropped, and
    // the timer starts a new period.
    if (isBusy) return;
    isBusy = true;
    Engine::Ref<CreateFinger> self(this);
    // Runs last in the sequence and checks the reference, since the component may be gone by then.
    auto done = std::make_shared<Tween::InvokeAction<>>([self] {
        if (self) self->isBusy = false;
    });
    auto squeeze = [] { return std::make_shared<Tween::ScaleTo>(PULSE_SCALE, PULSE_STEP, Tween::Axes::All); };
    auto back = [] { return std::make_shared<Tween::ScaleTo>(1.0f, PULSE_STEP, Tween::Axes::All); };
    Tween::TransformTargetExtension::RunTween(
        GetTransform(), std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(DELAY_AFTER_CLICK), squeeze(), back(),
                                                          std::make_shared<Tween::Delay>(0.1f), squeeze(), back(), done));
}
