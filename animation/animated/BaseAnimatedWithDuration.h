// The common part of the components a designer puts on the parts of a screen to fade,
// scale or slide them in and out: the ease curves, the children played along, and the hold
// of the begin state.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "animation/animated/ISelfAnimatedWithDuration.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

// Base of the animated-with-duration kinds. Fields marked "editor" are set before the
// component wakes (by the scene or template that builds it).
class BaseAnimatedWithDuration : public Engine::MonoBehaviour, public ISelfAnimatedWithDuration {
public:
    // Editor: also play every animated component on this object and the active objects below.
    bool isNeedToAnimateChildren = false;
    // Editor: the ease curves of the in- and out-animation. A missing curve makes that
    // animation throw Tween::ArgumentNullException ("curve").
    std::shared_ptr<Engine::AnimationCurve> inCurve;
    std::shared_ptr<Engine::AnimationCurve> outCurve;

    const std::shared_ptr<Engine::AnimationCurve>& InCurve() const { return inCurve; }
    const std::shared_ptr<Engine::AnimationCurve>& OutCurve() const { return outCurve; }

    // Stops holding the begin state and plays the same animation, without callback, on
    // every child that is still alive. The base never calls `onCompleted`; the kinds do.
    void AnimateIn(float duration, std::function<void()> onCompleted) override;
    virtual void ForceAnimateIn() {}
    void AnimateOut(float duration, std::function<void()> onCompleted) override;
    virtual void ForceAnimateOut() {}
    // With true, the element is put back into its begin state every frame (after every
    // Update, tweens included) until the next AnimateIn or AnimateOut.
    virtual void SetBeginStateImmediate(bool isNeedHardSaveBeginState);
    virtual void HardBeginStateActions();

    bool IsNeedHardBeginState() const { return isNeedHardBeginState; }
    // The children found when the component woke, in hierarchy order.
    std::size_t AnimatedChildrenCount() const { return animatedChildren.size(); }

protected:
    BaseAnimatedWithDuration() = default;

    // Collects the children when isNeedToAnimateChildren is set.
    void Awake() override;
    // The begin-state hold runs late in the frame so that nothing moved in Update wins.
    void LateUpdate() override;

    bool isNeedHardBeginState = false;

private:
    // A child found at wake; the handle tells whether its component still exists.
    struct AnimatedChild {
        Engine::Ref<Engine::Object> life;
        ISelfAnimatedWithDuration* animated = nullptr;
    };
    std::vector<AnimatedChild> animatedChildren;
};
