/*
 * Resolves a control to the GraphicTarget beside its target graphic and hands that target to the
 * shared TweenManager, so starting and stopping a tween meet on the same component.
 */
#include "animation/targets/TweenTargetSelectableExtension.h"

#include "animation/tweens/TweenManager.h"
#include "engine/core/Format.h"

namespace Tween {

GraphicTarget* TweenTargetSelectableExtension::GetTweenTarget(Engine::Selectable* selectable) {
    if (!selectable) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    Engine::Graphic* graphic = selectable->TargetGraphic();
    // The message names the control's own object, since there is no graphic to name.
    if (!graphic)
        throw Engine::NullReferenceException(
            Engine::Format("Selectable on game object {0} has no target graphic to tween", selectable->GetGameObject()->Name()));
    // An existing component is reused, so repeated calls for one control reach the same target
    // while its graphic stays the same.
    return TweenTarget::GetInstance<GraphicTarget>(graphic->GetGameObject());
}

void TweenTargetSelectableExtension::RunTween(Engine::Selectable* selectable, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    // If the lookup throws, AddTween is never entered and the tween is not registered.
    TweenManager::Instance().AddTween(GetTweenTarget(selectable), std::move(tween), timeMode);
}

void TweenTargetSelectableExtension::StopTween(Engine::Selectable* selectable, const BaseTween* tween) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(selectable), tween);
}

void TweenTargetSelectableExtension::StopTween(Engine::Selectable* selectable, int tag) {
    TweenManager::Instance().RemoveTween(GetTweenTarget(selectable), tag);
}

void TweenTargetSelectableExtension::StopAllTweens(Engine::Selectable* selectable) {
    TweenManager::Instance().RemoveTarget(GetTweenTarget(selectable));
}

} // namespace Tween
