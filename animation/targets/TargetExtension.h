// The shared body of the tween extensions: running and stopping tweens on a component (a
// transform, a sprite, a graphic, a renderer, ...) through the target component of one kind
// on its object, added there on first use (stopping included).
#pragma once

#include <memory>

#include "animation/targets/TweenTarget.h"
#include "animation/tweens/BaseTween.h"
#include "animation/tweens/TimeMode.h"
#include "animation/tweens/TweenManager.h"

namespace Tween {

// Tween calls for a TSubject, through the first TTarget on its object (a new one when there
// is none). Each throws Engine::NullReferenceException for a null subject. Each extension
// derives from it under its own name.
template <class TTarget, class TSubject>
class TargetExtension {
public:
    TargetExtension() = delete;

    static TTarget* GetTweenTarget(TSubject* subject) {
        if (!subject) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
        return TweenTarget::GetInstance<TTarget>(subject->GetGameObject());
    }
    static void RunTween(TSubject* subject, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default) {
        TweenManager::Instance().AddTween(GetTweenTarget(subject), std::move(tween), timeMode);
    }
    static void StopTween(TSubject* subject, const BaseTween* tween) {
        TweenManager::Instance().RemoveTween(GetTweenTarget(subject), tween);
    }
    static void StopTween(TSubject* subject, int tag) { TweenManager::Instance().RemoveTween(GetTweenTarget(subject), tag); }
    static void StopAllTweens(TSubject* subject) { TweenManager::Instance().RemoveTarget(GetTweenTarget(subject)); }
};

} // namespace Tween
