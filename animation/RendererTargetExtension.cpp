/*
 * Resolves a renderer to its target component and lets the shared TweenManager do the work, so
 * errors from a tween's Start or Stop come out of these calls.
 */
#include "animation/RendererTargetExtension.h"

#include "animation/TweenManager.h"

namespace Tween {

RendererTarget* RendererTargetExtension::GetTweenTarget(Engine::Renderer* renderer) {
    if (!renderer) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return TweenTarget::GetInstance<RendererTarget>(renderer->GetGameObject());
}

void RendererTargetExtension::RunTween(Engine::Renderer* renderer, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(GetTweenTarget(renderer), std::move(tween), timeMode);
}

// Does nothing further when the tween is not running on this target, for example because it has
// already finished.
void RendererTargetExtension::StopTween(Engine::Renderer* renderer, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(renderer), tween);
}

void RendererTargetExtension::StopTween(Engine::Renderer* renderer, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(renderer), tag);
}

// Every tween gets its Stop call even if one throws; the first error is rethrown afterwards.
void RendererTargetExtension::StopAllTweens(Engine::Renderer* renderer) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(renderer));
}

} // namespace Tween
