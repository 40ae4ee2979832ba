// The protocol of the parts of a screen that animate themselves in and out over a duration
// the caller chooses: each animated component and the controller that plays them together.
#pragma once

#include <functional>

// Something that plays an in and an out animation lasting `duration` seconds and may call
// back when it has ended (`onCompleted` may be empty).
class ISelfAnimatedWithDuration {
public:
    virtual ~ISelfAnimatedWithDuration() = default;
    virtual void AnimateIn(float duration, std::function<void()> onCompleted) = 0;
    virtual void AnimateOut(float duration, std::function<void()> onCompleted) = 0;
};
