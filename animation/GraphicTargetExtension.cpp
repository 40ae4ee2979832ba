/*
 * Maps a UI graphic to its target component and forwards the request to the shared TweenManager,
 * which does the starting, stepping and stopping.
 */
#include "animation/GraphicTargetExtension.h"

#include "animation/TweenManager.h"

namespace Tween {

GraphicTarget* GraphicTargetExtension::GetTweenTarget(Engine::Graphic* graphic) {
    if (!graphic) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return TweenTarget::GetInstance<GraphicTarget>(graphic->GetGameObject());
}

// A null tween makes AddTween throw ArgumentNullException, but by then the target has already been
// found or added.
void GraphicTargetExtension::RunTween(Engine::Graphic* graphic, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(GetTweenTarget(graphic), std::move(tween), timeMode);
}

// Matches by pointer, so a tween wrapped in another one is not found.
void GraphicTargetExtension::StopTween(Engine::Graphic* graphic, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(graphic), tween);
}

void GraphicTargetExtension::StopTween(Engine::Graphic* graphic, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(graphic), tag);
}

void GraphicTargetExtension::StopAllTweens(Engine::Graphic* graphic) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(graphic));
}

} // namespace Tween
