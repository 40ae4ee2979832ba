/*
 * Resolves a transform to its target component and hands each request to the shared TweenManager,
 * which steps the tweens of one target in the order they were added.
 */
#include "animation/TransformTargetExtension.h"

#include "animation/TweenManager.h"

namespace Tween {

TransformTarget* TransformTargetExtension::GetTweenTarget(Engine::Transform* transform) {
    if (!transform) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return TweenTarget::GetInstance<TransformTarget>(transform->GetGameObject());
}

// Running a second tween does not replace the first; both stay on the target until they finish,
// fail or are stopped.
void TransformTargetExtension::RunTween(Engine::Transform* transform, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(GetTweenTarget(transform), std::move(tween), timeMode);
}

void TransformTargetExtension::StopTween(Engine::Transform* transform, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(transform), tween);
}

// With two tweens of the same tag, a second call is needed to stop the other.
void TransformTargetExtension::StopTween(Engine::Transform* transform, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(transform), tag);
}

void TransformTargetExtension::StopAllTweens(Engine::Transform* transform) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(transform));
}

} // namespace Tween
