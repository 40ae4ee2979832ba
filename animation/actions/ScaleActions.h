// Actions on the target's local scale: by a delta (added, not multiplied) or to an end
// scale, masked by axis.
#pragma once

#include "animation/tweens/ActionMasks.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Vector3.h"

namespace Tween {

// Adds a delta to the selected axes of the scale.
class ScaleBy : public TweenInterval {
public:
    // The mask selects every axis whose delta is not 0 in these three.
    ScaleBy(const Engine::Vector3& dScale, float duration);
    ScaleBy(float dx, float dy, float dz, float duration);
    ScaleBy(float dx, float dy, float duration);
    // One delta for all three axes, with the given mask.
    ScaleBy(float dScale, float duration, Axes axes);

    void Start(ITarget* target) override;
    void Update(float f) override;

private:
    // Its step reads the start value and the delta straight from here.
    friend class TweenManager;

protected:
    ScaleBy(const Engine::Vector3& delta, float duration, Axes axes) : TweenInterval(duration), _delta(delta), _axes(axes) {}

    Engine::Vector3 _startValue;
    Engine::Vector3 _delta;
    Axes _axes;
};

// Moves the selected axes of the scale to an end scale.
class ScaleTo : public ScaleBy {
public:
    ScaleTo(const Engine::Vector3& scale, float duration, Axes axes = Axes::All);
    ScaleTo(float x, float y, float z, float duration, Axes axes = Axes::All);
    // x and y only.
    ScaleTo(float x, float y, float duration);
    // One end value for all three axes.
    ScaleTo(float scale, float duration, Axes axes = Axes::All);

    void Start(ITarget* target) override;

private:
    Engine::Vector3 _endValue;
};

} // namespace Tween
