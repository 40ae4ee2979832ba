// The target component that TransformTargetExtension puts on an object: the plain transform
// target, without a colour source.
#pragma once

#include "animation/targets/TweenTarget.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Animates the transform of its object; colour and dimensions are not supported.
class TransformTarget : public TweenTarget {
public:
    TransformTarget() = default;

    Engine::Transform* Target() const { return CachedTransform(); }
};

} // namespace Tween
