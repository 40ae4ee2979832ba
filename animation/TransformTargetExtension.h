// Running and stopping tweens on a transform without handling target components: each call
// finds the object's TransformTarget, adding one when there is none (stopping included).
#pragma once

#include <memory>

#include "animation/BaseTween.h"
#include "animation/TimeMode.h"
#include "animation/TransformTarget.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Tween calls for a transform, through the TransformTarget on its object. Each throws
// Engine::NullReferenceException for a null transform.
class TransformTargetExtension {
public:
    TransformTargetExtension() = delete;

    static TransformTarget* GetTweenTarget(Engine::Transform* transform);
    static void RunTween(Engine::Transform* transform, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::Transform* transform, const BaseTween* tween);
    static void StopTween(Engine::Transform* transform, int tag);
    static void StopAllTweens(Engine::Transform* transform);
};

} // namespace Tween
