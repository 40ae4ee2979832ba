/*
 * Turns a sprite renderer into its target component and passes that to the single TweenManager,
 * which keeps a list of running tweens per target. Nothing is stored here.
 */
#include "animation/BaseSpriteTargetExtension.h"

#include "animation/TweenManager.h"

namespace Tween {

BaseSpriteTarget* BaseSpriteTargetExtension::GetTweenTarget(Engine::SpriteRenderer* sprite) {
    if (!sprite) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return TweenTarget::GetInstance<BaseSpriteTarget>(sprite->GetGameObject());
}

// The tween is started inside this call, so an exception from its Start reaches the caller after
// the manager has taken the tween out again.
void BaseSpriteTargetExtension::RunTween(Engine::SpriteRenderer* sprite, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(GetTweenTarget(sprite), std::move(tween), timeMode);
}

void BaseSpriteTargetExtension::StopTween(Engine::SpriteRenderer* sprite, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(sprite), tween);
}

// Stops just the first tween with this tag, in the order they were added.
void BaseSpriteTargetExtension::StopTween(Engine::SpriteRenderer* sprite, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(sprite), tag);
}

void BaseSpriteTargetExtension::StopAllTweens(Engine::SpriteRenderer* sprite) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(sprite));
}

} // namespace Tween
