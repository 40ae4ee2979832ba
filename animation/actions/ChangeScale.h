// One-call makers of the common scale actions: by a delta or to an end scale, on all axes,
// on one axis or on x and y.
#pragma once

#include <memory>

#include "animation/tweens/ActionMasks.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Vector3.h"

namespace Tween {

// Static factory of ScaleBy and ScaleTo actions.
class ChangeScale {
public:
    ChangeScale() = delete;

    static std::shared_ptr<TweenInterval> By(const Engine::Vector3& delta, float duration);
    static std::shared_ptr<TweenInterval> By(float dx, float dy, float dz, float duration);
    static std::shared_ptr<TweenInterval> ByX(float value, float duration);
    static std::shared_ptr<TweenInterval> ByY(float value, float duration);
    static std::shared_ptr<TweenInterval> ByZ(float value, float duration);
    static std::shared_ptr<TweenInterval> ByXY(float dx, float dy, float duration);

    static std::shared_ptr<TweenInterval> To(const Engine::Vector3& scale, float duration, Axes axes = Axes::All);
    static std::shared_ptr<TweenInterval> To(float x, float y, float z, float duration, Axes axes = Axes::All);
    static std::shared_ptr<TweenInterval> ToX(float value, float duration);
    static std::shared_ptr<TweenInterval> ToY(float value, float duration);
    static std::shared_ptr<TweenInterval> ToZ(float value, float duration);
    static std::shared_ptr<TweenInterval> ToXY(float x, float y, float duration);
};

} // namespace Tween
