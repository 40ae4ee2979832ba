// Running and stopping tweens on a transform without handling target components: each call
// finds the object's TransformTarget, adding one when there is none (stopping included).
#pragma once

#include "animation/targets/TargetExtension.h"
#include "animation/targets/TransformTarget.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Tween calls for a transform, through the TransformTarget on its object. Each throws
// Engine::NullReferenceException for a null transform.
class TransformTargetExtension : public TargetExtension<TransformTarget, Engine::Transform> {
public:
    TransformTargetExtension() = delete;
};

} // namespace Tween
