/*
 * Grows or shrinks an element between a start scale, the scale it had at wake and an end scale.
 * Awake has to record the wake scale before AnimateIn can aim for it. Both animations pass their
 * curve, goal and callback to CurveTo and run the resulting sequence on the element's own
 * transform.
 */
#include "animation/animated/ScalingAnimatedWithDuration.h"

#include <memory>
#include <utility>

#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/scene/Transform.h"

namespace {

std::shared_ptr<Tween::Sequence> CurveTo(const std::shared_ptr<Engine::AnimationCurve>& curve, const Engine::Vector3& scale,
                                         float duration, std::function<void()> onCompleted) {
    auto action = std::make_shared<Tween::ScaleTo>(scale, duration, Tween::Axes::All);
    // The goal is reached only if the curve ends at 1; one that ends at 0 brings the scale back to
    // where the tween began. The callback follows in either case.
    return std::make_shared<Tween::Sequence>(std::make_shared<Tween::EaseCurve>(curve, std::move(action)),
                                             std::make_shared<Tween::InvokeAction<>>(std::move(onCompleted)));
}

} // namespace

void ScalingAnimatedWithDuration::Awake() {
    BaseAnimatedWithDuration::Awake();
    defaultElementScale = GetTransform()->LocalScale();
}

void ScalingAnimatedWithDuration::AnimateIn(float duration, std::function<void()> onCompleted) {
    BaseAnimatedWithDuration::AnimateIn(duration, nullptr);
    // Written before the tween starts, so the element grows from this value and not from its
    // current scale.
    GetTransform()->SetLocalScale(scaleInStartValue);
    Tween::TransformTargetExtension::RunTween(GetTransform(), CurveTo(inCurve, defaultElementScale, duration, std::move(onCompleted)),
                                              Tween::TimeMode::Default);
}

void ScalingAnimatedWithDuration::AnimateOut(float duration, std::function<void()> onCompleted) {
    BaseAnimatedWithDuration::AnimateOut(duration, nullptr);
    // No scale is set first here, unlike in AnimateIn, so an element that is still partly scaled
    // does not jump.
    Tween::TransformTargetExtension::RunTween(GetTransform(), CurveTo(outCurve, scaleOutEndValue, duration, std::move(onCompleted)),
                                              Tween::TimeMode::Default);
}

void ScalingAnimatedWithDuration::SetBeginStateImmediate(bool isNeedHardSaveBeginState) {
    BaseAnimatedWithDuration::SetBeginStateImmediate(isNeedHardSaveBeginState);
    GetTransform()->SetLocalScale(scaleInStartValue);
}
