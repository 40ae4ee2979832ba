// The root of the tween protocol: a tween is started on a target, stepped once per frame
// by the manager (or updated with a progress value by its parent), and stopped.
#pragma once

#include "animation/targets/ITarget.h"

namespace Tween {

// One animation of one target: start, step by frame time, update with progress, stop.
class BaseTween {
public:
    // The tag of a tween nobody tagged: the largest 32-bit signed integer.
    static constexpr int UNTAGGED = 2147483647;

    virtual ~BaseTween() = default;
    BaseTween(const BaseTween&) = delete;
    BaseTween& operator=(const BaseTween&) = delete;

    // Set by the tween's maker to find it again with StopTween(tag).
    int Tag = UNTAGGED;

    // The target while the tween runs, null otherwise.
    ITarget* Target() const { return _target; }

    // Whether the tween has finished; the manager removes a done tween after its step.
    virtual bool Done() const { return true; }
    virtual void Start(ITarget* target) { _target = target; }
    virtual void Stop() { _target = nullptr; }
    // Advances by `dt` seconds of frame time.
    virtual void Step(float dt) = 0;
    // Step, then Done, in one call: the manager's per-frame entry point, so a tween that
    // knows its own kind can answer both without a second dispatch.
    virtual bool StepDone(float dt) {
        Step(dt);
        return Done();
    }
    // Shows progress `f`: 0 at the start, 1 at the end (eases may go beyond either end).
    virtual void Update(float f) = 0;

protected:
    BaseTween() = default;

    ITarget* _target = nullptr;
};

} // namespace Tween
