// One-call makers of the common turn actions: by an angle or to end angles (always along
// the shortest arc), on all axes or on one. Space defaults to self.
#pragma once

#include <memory>

#include "animation/tweens/ActionMasks.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Static factory of RotationBy and RotationTo actions.
class ChangeRotation {
public:
    ChangeRotation() = delete;

    static std::shared_ptr<TweenInterval> By(const Engine::Vector3& delta, float duration, Engine::Space space = Engine::Space::Self);
    static std::shared_ptr<TweenInterval> By(float dx, float dy, float dz, float duration, Engine::Space space = Engine::Space::Self);
    static std::shared_ptr<TweenInterval> ByX(float value, float duration, Engine::Space space = Engine::Space::Self);
    static std::shared_ptr<TweenInterval> ByY(float value, float duration, Engine::Space space = Engine::Space::Self);
    static std::shared_ptr<TweenInterval> ByZ(float value, float duration, Engine::Space space = Engine::Space::Self);

    static std::shared_ptr<TweenInterval> To(const Engine::Vector3& angle, float duration,
                                             Engine::Space space = Engine::Space::Self, Axes axes = Axes::All);
    static std::shared_ptr<TweenInterval> To(float x, float y, float z, float duration,
                                             Engine::Space space = Engine::Space::Self, Axes axes = Axes::All);
    static std::shared_ptr<TweenInterval> ToX(float value, float duration, Engine::Space space = Engine::Space::Self);
    static std::shared_ptr<TweenInterval> ToY(float value, float duration, Engine::Space space = Engine::Space::Self);
    static std::shared_ptr<TweenInterval> ToZ(float value, float duration, Engine::Space space = Engine::Space::Self);
};

} // namespace Tween
