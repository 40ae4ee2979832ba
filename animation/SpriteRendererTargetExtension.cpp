/*
 * Connects a sprite renderer to the shared TweenManager by way of its target component; the
 * manager owns the running tweens and their order.
 */
#include "animation/SpriteRendererTargetExtension.h"

#include "animation/TweenManager.h"

namespace Tween {

SpriteRendererTarget* SpriteRendererTargetExtension::GetTweenTarget(Engine::SpriteRenderer* sprite) {
    if (!sprite) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return TweenTarget::GetInstance<SpriteRendererTarget>(sprite->GetGameObject());
}

// When called from inside a tween's step, the new tween is already reached by the same manager
// update, because the walk includes appended entries.
void SpriteRendererTargetExtension::RunTween(Engine::SpriteRenderer* sprite, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(GetTweenTarget(sprite), std::move(tween), timeMode);
}

// A tween may stop itself from its own step: the manager keeps it alive until the outermost
// operation ends.
void SpriteRendererTargetExtension::StopTween(Engine::SpriteRenderer* sprite, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(sprite), tween);
}

void SpriteRendererTargetExtension::StopTween(Engine::SpriteRenderer* sprite, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(sprite), tag);
}

void SpriteRendererTargetExtension::StopAllTweens(Engine::SpriteRenderer* sprite) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(sprite));
}

} // namespace Tween
