/*
 * Looks up the target component for a sliced sprite and forwards to the shared TweenManager, whose
 * lists are kept per target component.
 */
#include "animation/SlicedSpriteTargetExtension.h"

#include "animation/TweenManager.h"

namespace Tween {

SlicedSpriteTarget* SlicedSpriteTargetExtension::GetTweenTarget(Engine::SpriteRenderer* sprite) {
    if (!sprite) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return TweenTarget::GetInstance<SlicedSpriteTarget>(sprite->GetGameObject());
}

// TimeMode::Default is resolved to scaled or unscaled time when the tween is added, so changing
// the manager's default later leaves running tweens as they are.
void SlicedSpriteTargetExtension::RunTween(Engine::SpriteRenderer* sprite, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(GetTweenTarget(sprite), std::move(tween), timeMode);
}

void SlicedSpriteTargetExtension::StopTween(Engine::SpriteRenderer* sprite, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(sprite), tween);
}

void SlicedSpriteTargetExtension::StopTween(Engine::SpriteRenderer* sprite, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(sprite), tag);
}

// Tweens held by a different target component on the same object keep running.
void SlicedSpriteTargetExtension::StopAllTweens(Engine::SpriteRenderer* sprite) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(sprite));
}

} // namespace Tween
