// Running and stopping tweens on a UI control: the tweens go to the GraphicTarget on the
// object of the control's target graphic, which may be another object than the control's.
#pragma once

#include <memory>

#include "animation/targets/GraphicTarget.h"
#include "animation/tweens/BaseTween.h"
#include "animation/tweens/TimeMode.h"
#include "engine/ui/Selectable.h"

namespace Tween {

// Tween calls for a selectable control, through the GraphicTarget of its target graphic
// (added there on first use, stopping included). Each throws Engine::NullReferenceException
// for a null control or a control without a target graphic.
class TweenTargetSelectableExtension {
public:
    TweenTargetSelectableExtension() = delete;

    static void RunTween(Engine::Selectable* selectable, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    static void StopTween(Engine::Selectable* selectable, const BaseTween* tween);
    static void StopTween(Engine::Selectable* selectable, int tag);
    static void StopAllTweens(Engine::Selectable* selectable);

private:
    static GraphicTarget* GetTweenTarget(Engine::Selectable* selectable);
};

} // namespace Tween
