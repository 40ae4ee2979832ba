/*
 * Gives any component access to the shared TweenManager through a tween target on its object.
 * Components of one object can therefore end up sharing one target and its tweens.
 */
#include "animation/SceneComponentTargetExtension.h"

#include "animation/TweenManager.h"

namespace Tween {

TweenTarget* SceneComponentTargetExtension::GetTweenTarget(Engine::Component* component) {
    if (!component) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    return TweenTarget::GetInstance<TweenTarget>(component->GetGameObject());
}

void SceneComponentTargetExtension::RunTween(Engine::Component* component, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(GetTweenTarget(component), std::move(tween), timeMode);
}

void SceneComponentTargetExtension::StopTween(Engine::Component* component, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(component), tween);
}

// The tag is searched among all tweens of that target, including those started through another
// component that resolves to it.
void SceneComponentTargetExtension::StopTween(Engine::Component* component, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(component), tag);
}

// Likewise stops tweens that were started through other components sharing the target.
void SceneComponentTargetExtension::StopAllTweens(Engine::Component* component) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(component));
}

} // namespace Tween
